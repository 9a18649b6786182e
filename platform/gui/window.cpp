#include "platform/gui/window.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <algorithm>
#include <mutex>

#include "platform/gui/canvas.h"
#include "platform/gui/frame_window.h"
#include "platform/gui/gui_thread.h"
#include "platform/gui/window_state.h"

namespace platform {
namespace detail {
namespace {

// GUI thread only.
windowconfig granted;
bool configured = false;

std::mutex about_mutex;
std::string about;

// The title ends at its first NUL or at its trailing blanks.
std::string title_of(const windowconfig& config) {
    std::string_view title = config.title.view();
    title = title.substr(0, title.find('\0'));
    while (!title.empty() && title.back() == ' ') title.remove_suffix(1);
    return std::string(title);
}

windowconfig start_configuration() {
    const QSize screen = screen_size();
    windowconfig config;
    config.numxpixels = static_cast<std::int16_t>(std::min(screen.width(), 32767));
    config.numypixels = static_cast<std::int16_t>(std::min(screen.height(), 32767));
    config.numtextcols = static_cast<std::int16_t>(config.numxpixels / 8);
    config.numtextrows = static_cast<std::int16_t>(config.numypixels / 16);
    config.numcolors = 256;
    config.fontsize = (8 << 16) | 16;  // text cell 8 x 16
    config.bitsperpixel = 24;
    config.numvideopages = 1;
    return config;
}

// One field: -1 takes the platform's value; anything else is granted when it is acceptable.
template <typename T>
bool grant(T& field, T platform_value, bool acceptable) {
    if (field == -1) {
        field = platform_value;
        return true;
    }
    if (!acceptable) {
        field = platform_value;
        return false;
    }
    return true;
}

}  // namespace

QSize screen_size() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}

void reset_window_state() {
    granted = start_configuration();
    configured = false;
    std::lock_guard lock(about_mutex);
    about.clear();
}

std::string about_text() {
    std::lock_guard lock(about_mutex);
    return about;
}

}  // namespace detail

using namespace detail;

bool SETWINDOWCONFIG(windowconfig& config) {
    return call_on_gui([&] {
        const windowconfig defaults = configured ? granted : start_configuration();
        const windowconfig screen = start_configuration();
        bool as_asked = true;
        // Canvas sizes up to the 16-bit limit are granted; the view scrolls over them.
        as_asked &= grant(config.numxpixels, screen.numxpixels, config.numxpixels > 0);
        as_asked &= grant(config.numypixels, screen.numypixels, config.numypixels > 0);
        as_asked &= grant(config.numtextcols, static_cast<std::int16_t>(config.numxpixels / 8),
                          config.numtextcols > 0);
        as_asked &= grant(config.numtextrows, static_cast<std::int16_t>(config.numypixels / 16),
                          config.numtextrows > 0);
        as_asked &= grant(config.numcolors, defaults.numcolors,
                          config.numcolors > 0 && config.numcolors <= 256);
        as_asked &= grant(config.fontsize, defaults.fontsize, config.fontsize > 0);
        config.bitsperpixel = defaults.bitsperpixel;
        config.numvideopages = defaults.numvideopages;
        granted = config;
        configured = true;

        Canvas::instance().resize(QSize(config.numxpixels, config.numypixels));
        if (FrameWindow* window = frame()) {
            window->canvas_widget()->fit_to_canvas();
            window->set_child_title(QString::fromStdString(title_of(config)));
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
        if (window == nullptr || (request != QWIN_SIZEMAX && request != QWIN_SIZECURR)) return 1;
        // The frame, or with any other unit the child window inside it.
        const bool of_frame = unit == QWIN_FRAMEWINDOW;
        QWidget* widget = of_frame ? static_cast<QWidget*>(window) : window->child();
        QSize largest;
        if (of_frame) {
            const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
            const QSize decoration = window->frameGeometry().size() - window->geometry().size();
            largest = available.size() - decoration;
        } else {
            largest = window->area()->viewport()->size();
        }
        if (request == QWIN_SIZEMAX) {
            info = {QWIN_SET, 0, 0, static_cast<std::int16_t>(largest.height()),
                    static_cast<std::int16_t>(largest.width())};
            return 0;
        }
        if (widget->isMinimized()) {
            info.type = QWIN_MIN;
        } else if (widget->isMaximized()) {
            info = {QWIN_MAX, 0, 0, static_cast<std::int16_t>(largest.height()),
                    static_cast<std::int16_t>(largest.width())};
            return 0;
        } else {
            info.type = QWIN_SET;
        }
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
        QWidget* widget = unit == QWIN_FRAMEWINDOW ? static_cast<QWidget*>(window) : window->child();
        switch (info.type) {
        case QWIN_MIN: widget->showMinimized(); return 0;
        case QWIN_MAX: widget->showMaximized(); return 0;
        case QWIN_RESTORE: widget->showNormal(); return 0;
        case QWIN_SET:
            widget->showNormal();
            widget->move(info.x, info.y);
            widget->resize(std::max<int>(info.w, 1), std::max<int>(info.h, 1));
            return 0;
        default: return 1;
        }
    });
}

int ABOUTBOXQQ(std::string_view text) {
    std::lock_guard lock(about_mutex);
    about = std::string(text);
    return 0;
}

QWidget* GETHWNDQQ(int /*unit*/) {
    return call_on_gui([] { return frame_window_or_null(); });
}

}  // namespace platform
