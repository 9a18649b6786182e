/*
 * Tells the edition by which marker bitmaps open as existing files, probing each with unit 1.
 */
#include "tessara/shell/editions.h"

#include "platform/runtime/units.h"

namespace tessara {

namespace {
constexpr int kMarkerUnit = 1;
}

bool marker_present(std::string_view name) {
    int status = 0;
    platform::open_unit(kMarkerUnit, name, platform::OpenMode::Existing, &status);
    int close_status = 0;
    // Closed however the open went; only the open's status decides the result.
    platform::close_unit(kMarkerUnit, &close_status);
    return status == 0;
}

Edition current_edition() {
    const bool suite_marker = marker_present("KVN3.bmp");
    const bool tesslo_marker = marker_present("Tesslo.bmp");
    // Both markers are probed before either is used; KVN3.bmp wins when both are present.
    if (suite_marker) return Edition::suite;
    return tesslo_marker ? Edition::tesslo : Edition::standalone;
}

}  // namespace tessara
