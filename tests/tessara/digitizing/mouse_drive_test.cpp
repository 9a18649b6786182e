// The work area driven through the window's mouse events: a calibration, points, a drag, the
// popup and the scale box left behind by two marks dropped together.
#include "platform/gui/mouse.h"
#include "tessara/digitizing/axis_value_dialogs.h"
#include "tessara/shell/mouse_handler.h"
#include "work_area_fixture.h"

namespace tessara::testing {
namespace {

using platform::MOUSE_LBUTTONDOWN;
using platform::MOUSE_MOVE;
using platform::MOUSE_RBUTTONDOWN;
using platform::testing::DialogDriver;

class MouseDrive : public WorkAreaClicks {
protected:
    void SetUp() override {
        reset_hover_flags();
        WorkAreaClicks::SetUp();
        now_ = 10.0;
    }

    void event(double time, int kind, int key_state, int x, int y) {
        now_ = time;
        driver_.mouse(kind, key_state, x, y);
    }

    void answer(int dialog, std::string low, std::string high = {}) {
        driver_.answers().dialog(dialog, [low, high](DialogDriver& d) {
            d.set_text(IDC_LOW_VALUE, low);
            if (!high.empty()) d.set_text(IDC_HIGH_VALUE, high);
            d.press(platform::IDOK);
        });
        driver_.answers().message_box("Click on OK.");
    }
};

TEST_F(MouseDrive, CalibrationPointsDragAndPopupThroughTheWindowsEvents) {
    const DigitizingState& s = DIGITIZING_STATE;
    answer(IDD_XMIN, "0");
    event(11, MOUSE_LBUTTONDOWN, kLeft, 100, 800);
    answer(IDD_X_LIMITS, "0", "10");
    event(12, MOUSE_LBUTTONDOWN, kLeft, 500, 800);
    answer(IDD_YMIN, "0");
    event(13, MOUSE_LBUTTONDOWN, kLeft, 100, 800);
    answer(IDD_Y_LIMITS, "0", "100");
    event(14, MOUSE_LBUTTONDOWN, kLeft, 100, 400);
    ASSERT_EQ(s.MARK_COUNT, 4);
    EXPECT_TRUE(scale_box_shown());

    event(15, MOUSE_LBUTTONDOWN, kLeft, 300, 600);
    EXPECT_EQ(s.MARK_COUNT, 5);
    EXPECT_FLOAT_EQ(s.VALUE_X(5), 5.0f);
    EXPECT_FLOAT_EQ(s.VALUE_Y(5), 50.0f);

    // Shift or Ctrl with the button: no mark; a plain move: none either.
    event(16, MOUSE_LBUTTONDOWN, kLeft + 4, 400, 500);
    event(17, MOUSE_LBUTTONDOWN, kLeft + 8, 400, 500);
    event(18, MOUSE_MOVE, 0, 400, 500);
    EXPECT_EQ(s.MARK_COUNT, 5);

    // A drag: a mark whenever a quarter second has passed since the last one.
    event(20.0, MOUSE_LBUTTONDOWN, kLeft, 400, 500);
    event(20.1, MOUSE_MOVE, kLeft, 410, 500);
    event(20.25, MOUSE_MOVE, kLeft, 420, 500);
    event(20.3, MOUSE_MOVE, kLeft, 430, 500);
    EXPECT_EQ(s.MARK_COUNT, 7);
    EXPECT_EQ(s.MARK_X(7), 420);

    // The popup: opened by the right button, closed by a left click beside it, no mark.
    event(30, MOUSE_RBUTTONDOWN, kRight, 600, 300);
    EXPECT_EQ(s.POPUP_STATE, -1);
    event(31, MOUSE_LBUTTONDOWN, kLeft, 800, 300);
    EXPECT_EQ(s.POPUP_STATE, 0);
    EXPECT_EQ(s.MARK_COUNT, 7);
    event(32, MOUSE_LBUTTONDOWN, kLeft, 800, 300);
    EXPECT_EQ(s.MARK_COUNT, 8);
}

TEST_F(MouseDrive, AScaleBoxLeftByTwoDroppedMarksGoesAtTheNextMove) {
    calibrate();
    event(11, MOUSE_MOVE, 0, 600, 600);  // the scale box step draws it at four marks
    ASSERT_TRUE(scale_box_shown());
    driver_.answers().message_box("Very close two points were detected", platform::MB_RESULT_YES);
    event(12, MOUSE_LBUTTONDOWN, kLeft, 101, 401);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 3);
    EXPECT_TRUE(scale_box_shown());  // the event ended before the step
    driver_.journal().clear();
    event(13, MOUSE_MOVE, 0, 600, 600);
    EXPECT_FALSE(scale_box_shown());
    EXPECT_TRUE(drew("RECTANGLE", {kFilled, 595, 32, 751, 52}));
}

}  // namespace
}  // namespace tessara::testing
