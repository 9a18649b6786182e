/*
 * Keeps the child window's configuration and the program's frame title, icons and about text, and
 * carries the program's window calls over to the GUI thread through call_on_gui, where they read
 * and change the frame and the canvas. The granted configuration, the configured flag, the title
 * and the icons are touched only inside those GUI-thread calls. The about text and the test sizes
 * have their own mutexes, so they may be set from any thread. reset_window_state brings all of it
 * back to the start-up state; until the first SETWINDOWCONFIG, GETWINDOWCONFIG builds its answer
 * from the current screen size.
 */
#include "platform/gui/window.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <mutex>
#include <optional>

#include "platform/gui/canvas.h"
#include "platform/gui/frame_window.h"
#include "platform/gui/gui_thread.h"
#include "platform/gui/program_text.h"
#include "platform/gui/window_state.h"

namespace platform {
namespace detail {
namespace {

// GUI thread only.
windowconfig granted;
// While false, granted is ignored and the screen-based configuration is built afresh on each read,
// so a changed screen size shows through.
bool configured = false;

// Set by tests (test_hooks.h).
std::mutex test_sizes_mutex;
// When set, screen_size and available_screen_area return it instead of the primary screen's
// geometry.
std::optional<QSize> test_screen_size;    // guarded by test_sizes_mutex
std::optional<QSize> canvas_size_limit;   // guarded by test_sizes_mutex

// Without a test limit, 32767 by 32767: the largest value an int16_t field can hold.
QSize largest_canvas() {
    std::lock_guard lock(test_sizes_mutex);
    return canvas_size_limit.value_or(QSize(32767, 32767));
}

std::mutex about_mutex;
std::string about;

// Set by the program (GUI thread only).
std::optional<QString> frame_title;
QIcon frame_icon;
QIcon child_icon;

// A null list, or pixels Qt cannot read, gives a null QIcon, which leaves the window with its
// default icon.
QIcon icon_of(const char* const* xpm) {
    if (xpm == nullptr) return {};
    const QPixmap picture(xpm);
    return picture.isNull() ? QIcon() : QIcon(picture);
}

// The title ends at its first NUL or at its trailing blanks.
std::string title_of(const windowconfig& config) {
    std::string_view title = config.title.view();
    // Example: "Plot  " followed by a NUL and more bytes gives "Plot".
    title = title.substr(0, title.find('\0'));
    while (!title.empty() && title.back() == ' ') title.remove_suffix(1);
    return std::string(title);
}

windowconfig start_configuration() {
    const QSize screen = screen_size();
    windowconfig config;
    // Clamped to 32767 before the narrowing casts, so a very large screen cannot wrap to a
    // negative size.
    config.numxpixels = static_cast<std::int16_t>(std::min(screen.width(), 32767));
    config.numypixels = static_cast<std::int16_t>(std::min(screen.height(), 32767));
    // Text cells are 8 by 16 pixels: a 1920 by 1080 screen gives 240 columns and 67 rows.
    config.numtextcols = static_cast<std::int16_t>(config.numxpixels / 8);
    config.numtextrows = static_cast<std::int16_t>(config.numypixels / 16);
    config.numcolors = 256;
    // Cell width in the upper 16 bits, cell height in the lower.
    config.fontsize = (8 << 16) | 16;  // text cell 8 x 16
    config.bitsperpixel = 24;
    config.numvideopages = 1;
    return config;
}

// One field: -1 takes the platform's value; anything else is granted when it is acceptable.
template <typename T>
bool grant(T& field, T platform_value, bool acceptable) {
    // A -1 still counts as granted as asked, even though the platform chose the value.
    if (field == -1) {
        field = platform_value;
        return true;
    }
    // A refused value is replaced, not kept, and makes the whole SETWINDOWCONFIG return false.
    if (!acceptable) {
        field = platform_value;
        return false;
    }
    return true;
}

}  // namespace

QSize screen_size() {
    {
        std::lock_guard lock(test_sizes_mutex);
        if (test_screen_size) return *test_screen_size;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 800 by 600.
    return screen ? screen->geometry().size() : QSize(800, 600);
}

QSize available_screen_size() {
    return available_screen_area().size();
}

QRect available_screen_area() {
    {
        std::lock_guard lock(test_sizes_mutex);
        if (test_screen_size) return QRect(QPoint(0, 0), *test_screen_size);
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

void reset_window_state() {
    granted = start_configuration();
    configured = false;
    frame_title.reset();
    frame_icon = QIcon();
    child_icon = QIcon();
    std::lock_guard lock(about_mutex);
    about.clear();
}

std::string about_text() {
    std::lock_guard lock(about_mutex);
    return about;
}

std::optional<QString> program_frame_title() {
    return frame_title;
}

QIcon program_frame_icon() {
    return frame_icon;
}

QIcon program_child_icon() {
    return child_icon;
}

}  // namespace detail

using namespace detail;

bool SETWINDOWCONFIG(windowconfig& config) {
    return call_on_gui([&] {
        // Colours and font size fall back to what was granted before, but the canvas size falls
        // back to the screen's (below), not to an earlier grant.
        const windowconfig defaults = configured ? granted : start_configuration();
        const windowconfig screen = start_configuration();
        bool as_asked = true;
        // Canvas sizes up to the 16-bit limit are granted; the view scrolls over them.
        const QSize largest = largest_canvas();
        // A -1 or refused pixel size gets the screen size, cut to the canvas limit.
        const auto screen_width = static_cast<std::int16_t>(std::min<int>(screen.numxpixels, largest.width()));
        const auto screen_height = static_cast<std::int16_t>(std::min<int>(screen.numypixels, largest.height()));
        as_asked &= grant(config.numxpixels, screen_width,
                          config.numxpixels > 0 && config.numxpixels <= largest.width());
        as_asked &= grant(config.numypixels, screen_height,
                          config.numypixels > 0 && config.numypixels <= largest.height());
        // Must come after the pixel grants, because the default columns and rows are taken from
        // the pixel size just granted: 1000 pixels wide gives 125 columns.
        as_asked &= grant(config.numtextcols, static_cast<std::int16_t>(config.numxpixels / 8),
                          config.numtextcols > 0);
        as_asked &= grant(config.numtextrows, static_cast<std::int16_t>(config.numypixels / 16),
                          config.numtextrows > 0);
        as_asked &= grant(config.numcolors, defaults.numcolors,
                          config.numcolors > 0 && config.numcolors <= 256);
        as_asked &= grant(config.fontsize, defaults.fontsize, config.fontsize > 0);
        // Always overwritten with the platform's values, whatever the program passed, and not
        // counted in as_asked.
        config.bitsperpixel = defaults.bitsperpixel;
        config.numvideopages = defaults.numvideopages;
        // The whole record is kept, including the title and the other extended fields, so that
        // GETWINDOWCONFIG hands it back.
        granted = config;
        configured = true;

        // The canvas is resized even when no frame exists yet; the view and the title follow only
        // once it does.
        Canvas::instance().resize(QSize(config.numxpixels, config.numypixels));
        if (FrameWindow* window = frame()) {
            window->canvas_widget()->fit_to_canvas();
            window->set_child_title(to_qstring(title_of(config)));
        }
        return as_asked;
    });
}

bool GETWINDOWCONFIG(windowconfig& config) {
    config = call_on_gui([] { return configured ? granted : start_configuration(); });
    return true;
}

int GETWSIZEQQ(int unit, int request, qwinfo& info) {
    return call_on_gui([&] {
        FrameWindow* window = frame();
        // Returns 1 before the frame exists or for any other request.
        if (window == nullptr || (request != QWIN_SIZEMAX && request != QWIN_SIZECURR)) return 1;
        // The frame, or with any other unit the child window inside it.
        const bool of_frame = unit == QWIN_FRAMEWINDOW;
        QWidget* widget = of_frame ? static_cast<QWidget*>(window) : window->child();
        const QSize largest =
            of_frame ? window->largest_client_size() : window->area()->viewport()->size();
        if (request == QWIN_SIZEMAX) {
            // The braces follow qwinfo's field order (type, x, y, h, w), so height comes before
            // width.
            info = {QWIN_SET, 0, 0, static_cast<std::int16_t>(largest.height()),
                    static_cast<std::int16_t>(largest.width())};
            return 0;
        }
        if (widget->isMinimized()) {
            // A minimised window goes on below to report its position and size.
            info.type = QWIN_MIN;
        } else if (of_frame ? window->maximised() : widget->isMaximized()) {
            // A maximised window reports the largest size at 0,0, not its actual geometry.
            info = {QWIN_MAX, 0, 0, static_cast<std::int16_t>(largest.height()),
                    static_cast<std::int16_t>(largest.width())};
            return 0;
        } else {
            info.type = QWIN_SET;
        }
        // The frame's position includes its window decorations; the child's position is relative
        // to its parent.
        const QPoint at = of_frame ? window->frameGeometry().topLeft() : widget->pos();
        info.x = static_cast<std::int16_t>(at.x());
        info.y = static_cast<std::int16_t>(at.y());
        info.w = static_cast<std::int16_t>(widget->width());
        info.h = static_cast<std::int16_t>(widget->height());
        return 0;
    });
}

int SETWSIZEQQ(int unit, const qwinfo& info) {
    return call_on_gui([&] {
        FrameWindow* window = frame();
        if (window == nullptr) return 1;
        const bool of_frame = unit == QWIN_FRAMEWINDOW;
        QWidget* widget = of_frame ? static_cast<QWidget*>(window) : window->child();
        const auto restore = [&] { of_frame ? window->restore() : widget->showNormal(); };
        switch (info.type) {
        case QWIN_MIN: widget->showMinimized(); return 0;
        case QWIN_MAX: of_frame ? window->maximise() : widget->showMaximized(); return 0;
        case QWIN_RESTORE: restore(); return 0;
        case QWIN_SET:
            // Restored first, so the position and size given are applied to a normal window.
            restore();
            widget->move(info.x, info.y);
            // A zero or negative size is raised to 1 pixel.
            widget->resize(std::max<int>(info.w, 1), std::max<int>(info.h, 1));
            return 0;
        default: return 1;
        }
    });
}

int ABOUTBOXQQ(std::string_view text) {
    // Guarded only by the mutex, not by the GUI thread, so it may be called from any thread;
    // about_text reads it under the same lock.
    std::lock_guard lock(about_mutex);
    about = std::string(text);
    return 0;
}

void focus_frame_window() {
    call_on_gui([] {
        FrameWindow* window = frame();
        if (window == nullptr) return;
        window->raise();
        window->activateWindow();
        window->area()->setActiveSubWindow(window->child());
        window->canvas_widget()->setFocus(Qt::OtherFocusReason);
    });
}

void set_frame_title(std::string_view title) {
    call_on_gui([&] {
        // Stored even before the frame exists, so that program_frame_title can apply it when the
        // frame is created.
        frame_title = to_qstring(title);
        if (FrameWindow* window = frame()) window->setWindowTitle(*frame_title);
    });
}

void set_frame_icon(const char* const* xpm) {
    call_on_gui([&] {
        frame_icon = icon_of(xpm);
        if (FrameWindow* window = frame()) window->setWindowIcon(frame_icon);
    });
}

void set_child_icon(const char* const* xpm) {
    call_on_gui([&] {
        child_icon = icon_of(xpm);
        if (FrameWindow* window = frame()) window->child()->setWindowIcon(child_icon);
    });
}

QWidget* GETHWNDQQ(int /*unit*/) {
    // The unit is ignored: every unit gets the frame, or null before the frame exists.
    return call_on_gui([] { return frame_window_or_null(); });
}

namespace test_hooks {

// std::nullopt goes back to the real screen.
void set_screen_size(std::optional<QSize> size) {
    std::lock_guard lock(detail::test_sizes_mutex);
    detail::test_screen_size = size;
}

void set_canvas_size_limit(std::optional<QSize> limit) {
    std::lock_guard lock(detail::test_sizes_mutex);
    detail::canvas_size_limit = limit;
}

}  // namespace test_hooks
}  // namespace platform
