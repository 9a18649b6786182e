// Takes the README's pictures of Vektrum in the current folder: the start window, the Settings
// dialog over it, the example's graph extrapolated from 0 to 1000 in the 800 x 600 window and
// the whole 2401 x 1801 superzoom canvas. Under Xvfb, from a copy of the example:
//
//   cp -R examples/exponential-fit /tmp/vk && cd /tmp/vk
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb
//       <build>/tests/vektrum/vektrum_screenshots <repository>/docs     (one command line)
//
// writes vektrum-start.png, vektrum-settings.png, vektrum-graph.png and vektrum-superzoom.png
// into the folder given.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <iostream>
#include <string>

#include "platform/gui/dialogs.h"
#include "platform/testing/program_driver.h"
#include "vektrum/graph/frame/graph_menu.h"
#include "vektrum/graph/frame/plot_main.h"
#include "vektrum/resources/caption_dialog.h"
#include "vektrum/resources/resources.h"

namespace {

using platform::testing::DialogDriver;
using platform::testing::ProgramDriver;

// Every drawing ends in the Caption dialog; the pictures show the graph without it.
void cancel_caption(ProgramDriver& driver) {
    driver.answers().dialog(vektrum::IDD_CAPTION,
                            [](DialogDriver& dlg) { dlg.press(platform::IDCANCEL); });
}

// Settings with error bars, bands, grid, coloured lines and extrapolation from 0 to 1000 with
// 500 points.
void answer_graph_dialogs(ProgramDriver& driver) {
    driver.answers().dialog(vektrum::IDD_SETTINGS, [](DialogDriver& dlg) {
        for (int box : {vektrum::IDC_ERROR_BAR, vektrum::IDC_BANDS, vektrum::IDC_GRID,
                        vektrum::IDC_EXTRAPOLATE, vektrum::IDC_COLOUR_LINES})
            dlg.set_checked(box, true);
        dlg.press(platform::IDOK);
    });
    driver.answers().dialog(vektrum::IDD_EXTRAPOLATION, [](DialogDriver& dlg) {
        dlg.set_text(vektrum::IDC_NEW_INITIAL_X, "0");
        dlg.set_text(vektrum::IDC_NEW_FINAL_X, "1000");
        dlg.set_text(vektrum::IDC_POINT_COUNT, "500");
        dlg.press(platform::IDOK);
    });
    cancel_caption(driver);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    ProgramDriver driver;
    driver.set_screen_size(1024, 768);  // the plot window is then 800 x 600
    driver.start(nullptr, vektrum::PLOT_MAIN);
    bool done = driver.run_until([&] { return !driver.journal().texts().empty(); });
    driver.pump(1500);  // let the frame settle at its size
    done = done && driver.grab_window(folder + "/vektrum-start.png");

    bool shot = false;
    driver.answers().dialog(vektrum::IDD_SETTINGS, [&](DialogDriver& dlg) {
        driver.pump(800);
        shot = QGuiApplication::primaryScreen()->grabWindow(0).save(
            QString::fromStdString(folder + "/vektrum-settings.png"));
        dlg.press(platform::IDCANCEL);
    });
    done = done && driver.click_menu(vektrum::kGraphMenu, 1) && shot;

    answer_graph_dialogs(driver);
    done = done && driver.click_menu(vektrum::kGraphMenu, 1);
    driver.pump(1000);  // let the window show what was drawn
    done = done && driver.grab_window(folder + "/vektrum-graph.png");

    cancel_caption(driver);
    done = done && driver.click_menu(vektrum::kGraphMenu, 3);
    driver.pump(500);
    done = done && driver.canvas().save(QString::fromStdString(folder + "/vektrum-superzoom.png"));
    if (!done) std::cerr << "vektrum_screenshots: no picture\n";
    return done ? 0 : 1;
}
