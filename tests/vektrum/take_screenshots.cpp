// Takes the README's pictures of Vektrum in the current folder: the start window and the
// Settings dialog over it. Under Xvfb, from a copy of the example:
//
//   cp -R examples/exponential-fit /tmp/vk && cd /tmp/vk
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb
//       <build>/tests/vektrum/vektrum_screenshots <repository>/docs     (one command line)
//
// writes vektrum-start.png and vektrum-settings.png into the folder given.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <iostream>
#include <string>

#include "platform/gui/dialogs.h"
#include "platform/testing/program_driver.h"
#include "vektrum/graph/graph_menu.h"
#include "vektrum/graph/plot_main.h"
#include "vektrum/resources/resources.h"

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    platform::testing::ProgramDriver driver;
    driver.start(nullptr, vektrum::PLOT_MAIN);
    bool done = driver.run_until([&] { return !driver.journal().texts().empty(); });
    driver.pump(1500);  // let the frame settle at its size
    done = done && driver.grab_window(folder + "/vektrum-start.png");

    bool shot = false;
    driver.answers().dialog(vektrum::IDD_SETTINGS, [&](platform::testing::DialogDriver& dlg) {
        driver.pump(800);
        shot = QGuiApplication::primaryScreen()->grabWindow(0).save(
            QString::fromStdString(folder + "/vektrum-settings.png"));
        dlg.press(platform::IDCANCEL);
    });
    done = done && driver.click_menu(vektrum::kGraphMenu, 1) && shot;
    if (!done) std::cerr << "vektrum_screenshots: no picture\n";
    return done ? 0 : 1;
}
