/*
 * Checks for the curve builder's completion through the marker file avs on unit 18: one call
 * clears an old marker before a build, the other reads one integer from it afterwards and then
 * deletes it.
 */
#include "vektrum/graph/scaling/completion_marker.h"

#include <cstdint>

#include "platform/runtime/list_io.h"
#include "platform/runtime/system.h"
#include "platform/runtime/units.h"

namespace vektrum {

namespace {

constexpr int kMarkerUnit = 18;
constexpr const char* kMarker = "avs";

}  // namespace

void delete_completion_marker() {
    int status = 0;
    platform::open_unit(kMarkerUnit, kMarker, platform::OpenMode::OpenOrCreate, &status);
    if (status != 0) return;
    platform::close_unit(kMarkerUnit);
    platform::DELFILESQQ(kMarker);
}

bool curve_builder_completed() {
    int status = 0;
    platform::open_unit(kMarkerUnit, kMarker, platform::OpenMode::OpenOrCreate, &status);
    if (status != 0) return false;
    std::int32_t value = 0;
    int read_status = 0;
    // A marker with no readable integer, such as the empty file the open just created, counts as
    // not completed.
    platform::read_list(kMarkerUnit, {&value}, &read_status);
    platform::close_unit(kMarkerUnit);
    platform::DELFILESQQ(kMarker);
    return read_status == 0;
}

}  // namespace vektrum
