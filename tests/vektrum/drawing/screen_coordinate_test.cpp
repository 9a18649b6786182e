// Pixel coordinates handed to the platform: held at the 16-bit range, never wrapped.
#include <gtest/gtest.h>

#include <cstdint>

#include "vektrum/graph/drawing/screen_coordinate.h"

namespace vektrum {
namespace {

TEST(ScreenCoordinate, HeldAtTheSixteenBitRange) {
    struct Case {
        std::int64_t value;
        std::int16_t pixel;
    };
    const Case cases[] = {
        {0, 0},          {-75, -75},         {3010, 3010},         {32767, 32767},
        {32768, 32767},  {40000, 32767},     {65541, 32767},       {-32768, -32768},
        {-32769, -32768}, {-4000000000, -32768},
    };
    for (const Case& c : cases) EXPECT_EQ(screen_coordinate(c.value), c.pixel) << c.value;
}

}  // namespace
}  // namespace vektrum
