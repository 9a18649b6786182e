#pragma once
// Tessara run in-process in a working folder of its own that holds the program's assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/host.h"
#include "platform/testing/program_driver.h"
#include "tessara/digitizing_state.h"
#include "tessara/shell/menus.h"
#include "tessara/resources/resources.h"
#include "tessara/shell/tessara.h"
#include "tessara/shell/toolbar.h"
#include "tests/working_folder.h"

namespace tessara::testing {

using platform::testing::DrawingRecord;
using platform::testing::ProgramDriver;

// The about box of the standalone start (English or Portuguese).
constexpr const char* kEnglishAbout = "This software extracts data from a";
constexpr const char* kPortugueseAbout = "Este programa extrai dados de um";

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::vector<DrawingRecord> records_of(const std::vector<DrawingRecord>& records,
                                             std::string_view primitive) {
    std::vector<DrawingRecord> result;
    for (const auto& r : records)
        if (r.primitive == primitive) result.push_back(r);
    return result;
}

// A line of the journal: its two points and its colour.
struct Line {
    std::vector<int> points;  // x1, y1, x2, y2
    std::int32_t rgb;
    bool operator==(const Line&) const = default;
};

inline void PrintTo(const Line& line, std::ostream* out) {
    *out << "(";
    for (int v : line.points) *out << v << " ";
    *out << std::hex << "0x" << line.rgb << std::dec << ")";
}

inline std::vector<Line> lines_of(const std::vector<DrawingRecord>& records) {
    std::vector<Line> lines;
    for (const auto& r : records_of(records, "LINETO")) lines.push_back({r.args, r.rgb});
    return lines;
}

// The logo screen of the standalone edition in the journal: Logo.bmp at (310, 200), and the
// program's name drawn in white with its grey shadow.
using TextDraws = std::vector<std::pair<std::vector<int>, std::int32_t>>;
inline const TextDraws kLogoNameDraws{{{100, 410}, 0xFFFFFF}, {{102, 412}, 0x505050}};

inline bool logo_picture_drawn(ProgramDriver& driver) {
    for (const auto& r : driver.journal().of("LOADIMAGE"))
        if (r.text.ends_with("\\TB\\Logo.bmp") && r.args[0] == 310 && r.args[1] == 200)
            return true;
    return false;
}

inline TextDraws program_name_draws(ProgramDriver& driver) {
    TextDraws draws;
    for (const auto& r : driver.journal().of("OUTGTEXT"))
        if (r.text == "Pixtrel Graph Digitizer") draws.push_back({r.args, r.rgb});
    return draws;
}

// A project of six marks: upright axes, x 0 to 10 over (100, 800)-(500, 800), y logarithmic
// 10 to 1000 over (100, 800)-(100, 400); point 1 at (300, 700) is (5, 10^1.5), point 2 at
// (420, 480) is (8, 10^2.6).
constexpr const char* kSixMarks =
    " 0.0 10.0 10.0 1000.0 6 F T\r\n"
    " 100 800\r\n"
    " 500 800\r\n"
    " 100 800\r\n"
    " 100 400\r\n"
    " 300 700\r\n"
    " 420 480\r\n";

// Upright axes: x 0 at (100, 800) to 10 at (500, 800); y 0 at (100, 800) to 100 at (100, 400).
// One pixel is 0.025 along x and 0.25 along y. Four marks, both scales linear.
inline void set_straight_axes() {
    DigitizingState& s = DIGITIZING_STATE;
    const int xs[] = {100, 500, 100, 100};
    const int ys[] = {800, 800, 800, 400};
    for (int k = 1; k <= 4; ++k) {
        s.MARK_X(k) = xs[k - 1];
        s.MARK_Y(k) = ys[k - 1];
    }
    s.XMIN = 0.0f;
    s.XMAX = 10.0f;
    s.YMIN = 0.0f;
    s.YMAX = 100.0f;
    s.LOG_X = false;
    s.LOG_Y = false;
    s.MARK_COUNT = 4;
}

class TessaraProgram : public ::testing::Test {
protected:
    TessaraProgram() {
        reset_digitizing_state();
        reset_buttons();
        namespace fs = std::filesystem;
        const fs::path assets = TESSARA_ASSETS_DIR;
        fs::copy(assets / "TB", folder_.path() / "TB", fs::copy_options::recursive);
        for (const char* name : {"Help.pdf", "Ajuda.pdf", "Steps.htm", "Home.htm", "Points.bmp"})
            fs::copy_file(assets / name, folder_.path() / name);
    }

    void start() { driver_.start(INITIALSETTINGS, QUICKWIN_TOOLBAR_MODERNA); }

    // Standalone start-up with its about box answered, up to the idle loop.
    void start_standalone(const char* about = kEnglishAbout) {
        driver_.answers().message_box(about, platform::MB_RESULT_OK);
        start();
        ASSERT_TRUE(wait_until_idle());
    }

    // A hosted edition's start-up up to the idle loop, its own Step 1 cancelled in dialog 114.
    void start_hosted() {
        driver_.answers().dialog(IDD_BITMAP, [](platform::testing::DialogDriver& dlg) {
            dlg.press(platform::IDCANCEL);
        });
        start();
        ASSERT_TRUE(wait_until_idle());
    }

    // The edition of this marker file, written beside the program first ("" for the
    // standalone edition).
    void start_edition(const char* marker) {
        if (*marker) {
            folder_.write(marker, "");
            start_hosted();
        } else {
            start_standalone();
        }
    }

    // File and Preferences enabled, no command running, nothing modal pending.
    bool wait_until_idle() {
        return driver_.run_until([&] {
            const auto bar = driver_.menu_bar();
            return bar.size() == 3 && bar[0].enabled && bar[1].enabled &&
                   DIGITIZING_STATE.BUSY_FLAG == kIdle && driver_.answers().pending() == 0;
        });
    }

    // The text of menu `menu` at `position` (0: the title).
    std::string menu_text(int menu, int position) const {
        const auto bar = driver_.menu_bar();
        if (static_cast<int>(bar.size()) < menu) return "<no menu>";
        const auto& m = bar[static_cast<std::size_t>(menu - 1)];
        if (position == 0) return m.title;
        if (static_cast<int>(m.items.size()) < position) return "<no item>";
        return m.items[static_cast<std::size_t>(position - 1)].text;
    }

    bool menu_enabled(int menu) const {
        const auto bar = driver_.menu_bar();
        return static_cast<int>(bar.size()) >= menu &&
               bar[static_cast<std::size_t>(menu - 1)].enabled;
    }

    std::string file(const std::string& name) const { return read_file(folder_.path() / name); }
    bool exists(const std::string& name) const {
        return std::filesystem::exists(folder_.path() / name);
    }

    WorkingFolder folder_;  // outlives the program
    ProgramDriver driver_;
};

}  // namespace tessara::testing
