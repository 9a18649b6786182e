// The decimal comma of a typed extrapolation interval.
#include <gtest/gtest.h>

#include <string>

#include "vektrum/graph/scaling/comma_to_point.h"

namespace vektrum {
namespace {

using Text = platform::FixedText<256>;

// Builds a 256-character fixed text from the typed string, applies COMMA_TO_POINT in place and
// returns the whole view, which holds the typed characters followed by blank padding up to 256.
std::string converted(const std::string& typed) {
    Text text(typed);
    COMMA_TO_POINT(text);
    return std::string(text.view());
}

// Appends blanks up to 256 characters, matching what the view of a Text holds after the typed
// characters.
std::string padded(const std::string& text) { return text + std::string(256 - text.size(), ' '); }

TEST(CommaToPoint, ReplacesEveryCommaUpToTheLastNonBlank) {
    struct Case {
        std::string typed, expected;
    };
    // A comma becomes a point wherever it lies up to the last non-blank n. A lone comma with n = 1
    // stays, but "  ," (n = 3) and "2," (n = 2) are converted. A tab or a NUL counts as non-blank.
    const Case cases[] = {
        {"2.5", "2.5"},
        {"word", "word"},
        {"2,5", "2.5"},
        {"1,234,5", "1.234.5"},
        {",", ","},          // a lone comma in position 1 stays
        {"  ,", "  ."},      // n = 3
        {"2,", "2."},        // n = 2
        {"1,5\t", "1.5\t"},  // a tab is no blank
        {std::string("1,5\0", 4), std::string("1.5\0", 4)},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(converted(c.typed), padded(c.expected));
        // A second pass finds no comma left, or only the lone one that stays, so it changes
        // nothing.
        EXPECT_EQ(converted(converted(c.typed)), padded(c.expected)) << "again changes nothing";
    }
}

TEST(CommaToPoint, FullTextsOfCommas) {
    // Every one of the 256 characters is a comma, so n = 256 and all of them turn into points.
    EXPECT_EQ(converted(std::string(256, ',')), std::string(256, '.'));
    // The only comma sits in the last slot, position 256, and is still converted.
    EXPECT_EQ(converted(std::string(255, 'x') + ","), std::string(255, 'x') + ".");
}

}  // namespace
}  // namespace vektrum
