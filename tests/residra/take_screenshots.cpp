// Takes the README's pictures of both views of the program in the current folder, each the
// whole frame window grabbed through the test driver (the program itself has no such command).
// Under Xvfb:
//
//   cd examples/exponential-fit
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb
//       ../../build/tests/residra/residra_screenshots ../../docs     (one command line)
//
// writes residra-normal.png and residra-enlarged.png into the folder given.
#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/testing/program_driver.h"
#include "residra/residra.h"
#include "residra/residuals_menu.h"

namespace {

int finished_drawings(const platform::testing::DrawingJournal& journal) {
    constexpr std::string_view kLastText = "  Red line: average error = ";
    const auto texts = journal.texts();
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const std::string& t) {
        return t.compare(0, kLastText.size(), kLastText) == 0;
    }));
}

bool grab_after_drawing(platform::testing::ProgramDriver& driver, int drawing,
                        const std::string& file) {
    if (!driver.run_until([&] { return finished_drawings(driver.journal()) >= drawing; }))
        return false;
    driver.pump(1000);  // let the window show what was drawn
    return driver.grab_window(file);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    platform::testing::ProgramDriver driver;
    driver.start(residra::INITIALSETTINGS, residra::RESIDRA);
    bool done = grab_after_drawing(driver, 1, folder + "/residra-normal.png");
    done = done && driver.click_menu(residra::kResidualsMenu, residra::kZoomItem) &&
           grab_after_drawing(driver, 2, folder + "/residra-enlarged.png");
    if (!done) std::cerr << "residra_screenshots: no picture (is RES_Y.DAT here?)\n";
    return done ? 0 : 1;
}
