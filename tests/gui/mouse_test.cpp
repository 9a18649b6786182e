// Mouse buttons as the programs see them: only the left and right buttons are events, and the key
// state follows the buttons and keys held.
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <array>
#include <vector>

#include "tests/gui/gui_fixture.h"

namespace {

using namespace platform;
using gui_test::IdleProgram;

using Mouse = IdleProgram;

// A mouse event as the window system sends it, with any button.
void send_raw(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers keys, int x, int y) {
    // ASSERT_NE returns only from this helper, so a missing canvas fails the test but the caller
    // goes on.
    QWidget* canvas = test_hooks::canvas_widget();
    ASSERT_NE(canvas, nullptr);
    const QPointF at(x, y);
    // The global position is mapped from the canvas point, so both positions agree as in a real
    // event.
    QMouseEvent event(type, at, canvas->mapToGlobal(at), button, held, keys);
    // sendEvent delivers at once without the event loop, so the callbacks have already run when
    // the caller reads what they recorded.
    QCoreApplication::sendEvent(canvas, &event);
}

constexpr auto press = QEvent::MouseButtonPress;
constexpr auto release = QEvent::MouseButtonRelease;
constexpr auto double_click = QEvent::MouseButtonDblClick;
constexpr auto move = QEvent::MouseMove;
constexpr Qt::MouseButton left = Qt::LeftButton, right = Qt::RightButton, middle = Qt::MiddleButton,
                          extra = Qt::XButton1, none = Qt::NoButton;

TEST_F(Mouse, WhileTheLeftIsHeldOtherButtonsAreIgnoredAndTheKeyStateFollows) {
    std::vector<std::array<int, 4>> seen;
    // Only left, right and move events are registered on unit 0; each one is recorded as event,
    // key state, x and y.
    REGISTERMOUSEEVENT(0, MOUSE_LBUTTONDOWN | MOUSE_LBUTTONUP | MOUSE_LBUTTONDBLCLK | MOUSE_RBUTTONDOWN |
                              MOUSE_RBUTTONUP | MOUSE_RBUTTONDBLCLK | MOUSE_MOVE,
                       [&](int, int event, int keystate, int x, int y) { seen.push_back({event, keystate, x, y}); });
    struct Step {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons held;  // after the event, as the window system reports it
        Qt::KeyboardModifiers keys;
        std::vector<std::array<int, 4>> expected;  // what the program receives
    };
    const Qt::KeyboardModifiers no_keys;
    // The key state expected here adds 1 for left, 2 for right, 4 for Shift and 8 for Control:
    // left with Shift and Control gives 1+4+8 = 13. Middle and extra buttons add nothing, so the
    // move with left|middle held reports 1.
    const Step steps[] = {
        {press, left, left, no_keys, {{MOUSE_LBUTTONDOWN, 1, 10, 10}}},
        {press, middle, left | middle, no_keys, {}},
        {move, none, left | middle, no_keys, {{MOUSE_MOVE, 1, 10, 10}}},
        {release, middle, left, no_keys, {}},
        {double_click, middle, left | middle, no_keys, {}},
        {release, middle, left, no_keys, {}},
        {press, extra, left | extra, no_keys, {}},
        {release, extra, left, no_keys, {}},
        {press, right, left | right, no_keys, {{MOUSE_RBUTTONDOWN, 3, 10, 10}}},
        {release, right, left, no_keys, {{MOUSE_RBUTTONUP, 1, 10, 10}}},
        {move, none, left, Qt::ShiftModifier, {{MOUSE_MOVE, 5, 10, 10}}},
        {move, none, left, Qt::ControlModifier, {{MOUSE_MOVE, 9, 10, 10}}},
        {move, none, left, Qt::ShiftModifier | Qt::ControlModifier, {{MOUSE_MOVE, 13, 10, 10}}},
        {release, left, none, no_keys, {{MOUSE_LBUTTONUP, 0, 10, 10}}},
        {double_click, right, right, Qt::ShiftModifier, {{MOUSE_RBUTTONDBLCLK, 6, 10, 10}}},
    };
    int n = 0;
    for (const Step& step : steps) {
        // Each step is checked against only its own events; an empty list means the event produced
        // none.
        seen.clear();
        send_raw(step.type, step.button, step.held, step.keys, 10, 10);
        EXPECT_EQ(seen, step.expected) << "step " << n;
        ++n;
    }
}

TEST_F(Mouse, AMiddleReleaseDoesNotEndAWaitForTheLeftRelease) {
    // Sentinels that only a completed wait overwrites.
    int release_event = 0, release_keystate = -1, release_x = -1;
    REGISTERMOUSEEVENT(0, MOUSE_LBUTTONDOWN, [&](int, int event, int, int, int) {
        if (event != MOUSE_LBUTTONDOWN) return;
        // While the callback waits, the middle button is pressed and let go, then the left.
        QTimer::singleShot(10, [] { send_raw(press, middle, left | middle, {}, 20, 20); });
        QTimer::singleShot(20, [] { send_raw(release, middle, left, {}, 25, 25); });
        QTimer::singleShot(40, [] { send_raw(release, left, none, {}, 40, 41); });
        int keystate = -1, x = -1, y = -1;
        // The middle release at (25, 25) arrives first; an x of 40 shows that only the left
        // release ended the wait.
        release_event = WAITONMOUSEEVENT(MOUSE_LBUTTONUP, keystate, x, y);
        release_keystate = keystate;
        release_x = x;
    });
    // The callback, including its wait, has finished by the time this returns, so the checks read
    // final values.
    send_raw(press, left, left, {}, 10, 10);
    EXPECT_EQ(release_event, MOUSE_LBUTTONUP);
    EXPECT_EQ(release_x, 40);
    // 0 because no button is held once the left is let go.
    EXPECT_EQ(release_keystate, 0);
}

}  // namespace
