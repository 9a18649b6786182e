#pragma once
// A started standalone program with a small picture loaded and a clock the test sets, for the
// paths that a click in the work area takes.
#include <QImage>

#include <algorithm>
#include <string>

#include "platform/gui/dialogs.h"
#include "platform/runtime/system.h"
#include "tessara/digitizing/click_paths.h"
#include "tessara/digitizing/status_panel.h"
#include "tests/tessara/tessara_fixture.h"

namespace tessara::testing {

constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kFilled = 3;  // GFILLINTERIOR
constexpr int kBorder = 2;  // GBORDER

class WorkAreaClicks : public TessaraProgram {
protected:
    void SetUp() override {
        reset_scale_box();
        platform::set_elapsed_clock([this] { return now_; });
        start_standalone();
        QImage picture(40, 30, QImage::Format_RGB888);
        picture.fill(Qt::white);
        picture_ = (folder_.path() / "figure.bmp").string();
        ASSERT_TRUE(picture.save(QString::fromStdString(picture_), "BMP"));
        DigitizingState& s = DIGITIZING_STATE;
        s.BITMAP_PATH = picture_;
        s.BITMAP_LOADED = 1;
        s.LANGUAGE_CODE = kEnglish;
        s.POINT_COLOR = 0x0000FF;
        s.MARK_COUNT = 0;
        s.LAST_CLICK_TIME = 0.0f;
        driver_.journal().clear();
    }
    void TearDown() override { platform::set_elapsed_clock(nullptr); }

    // Upright axes: x 0 at (100, 800) to 10 at (500, 800), y 0 at (100, 800) to 100 at
    // (100, 400): 0.025 and 0.25 per pixel. The clock stands 10 s after the last click.
    void calibrate() {
        set_straight_axes();
        DIGITIZING_STATE.LAST_CLICK_TIME = 0.0f;
        now_ = 10.0;
    }

    // A left click through the click path, a second after the previous event.
    void click(int x, int y) {
        now_ += 1.0;
        click_path(x, y);
    }
    void click_at(double time, int x, int y) {
        now_ = time;
        click_path(x, y);
    }

    // The next modal is this message box, answered with OK (or Yes / No).
    void expect_message(const std::string& text, int answer = platform::MB_RESULT_OK) {
        driver_.answers().message_box(text, answer);
    }

    bool drew(std::string_view primitive, const std::vector<int>& args) {
        const auto records = driver_.journal().of(primitive);
        return std::any_of(records.begin(), records.end(),
                           [&](const DrawingRecord& r) { return r.args == args; });
    }

    // Commands run through the dispatcher, told by the pressed icon it draws on their button.
    std::vector<int> commands_run() {
        std::vector<int> commands;
        for (const auto& r : driver_.journal().of("LOADIMAGE"))
            for (int k = 1; k <= 7; ++k)
                if (r.text.ends_with("Fig" + std::to_string(k) + "_color.bmp")) commands.push_back(k);
        return commands;
    }

    double now_ = 0.0;
    std::string picture_;
};

}  // namespace tessara::testing
