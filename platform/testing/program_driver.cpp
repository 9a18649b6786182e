#include "platform/testing/program_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QScreen>
#include <QWheelEvent>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cctype>
#include <mutex>
#include <optional>
#include <set>

namespace platform::testing {
namespace {

void clear_environment() {
    test_hooks::set_screen_size(std::nullopt);
    test_hooks::set_canvas_size_limit(std::nullopt);
    test_hooks::set_font_refusal(nullptr);
}

std::string lower_case(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

struct ProgramDriver::FontRefusals {
    std::mutex mutex;
    std::set<std::string> faces;  // lower case
    std::set<int> heights;
};

ProgramDriver::ProgramDriver() : font_refusals_(std::make_shared<FontRefusals>()) {
    test_hooks::ensure_application();
    clear_environment();
    test_hooks::stop_program();  // a fresh window state, whatever ran before in this process
}

ProgramDriver::~ProgramDriver() {
    test_hooks::stop_program();
    clear_environment();
}

void ProgramDriver::set_screen_size(int width, int height) {
    screen_size_ = QSize(width, height);
    test_hooks::set_screen_size(screen_size_);
}

void ProgramDriver::set_canvas_size_limit(int width, int height) {
    test_hooks::set_canvas_size_limit(QSize(width, height));
}

namespace {

void install_font_refusal(const std::shared_ptr<ProgramDriver::FontRefusals>& refusals) {
    test_hooks::set_font_refusal([refusals](const std::string& face, int height) {
        std::lock_guard lock(refusals->mutex);
        return refusals->faces.contains(lower_case(face)) || refusals->heights.contains(height);
    });
}

}  // namespace

void ProgramDriver::refuse_font_face(std::string face) {
    {
        std::lock_guard lock(font_refusals_->mutex);
        font_refusals_->faces.insert(lower_case(std::move(face)));
    }
    install_font_refusal(font_refusals_);
}

void ProgramDriver::refuse_font_height(int height) {
    {
        std::lock_guard lock(font_refusals_->mutex);
        font_refusals_->heights.insert(height);
    }
    install_font_refusal(font_refusals_);
}

void ProgramDriver::start(StartupHook initial_settings, MainProgram main_program) {
    test_hooks::start_program(std::move(initial_settings), std::move(main_program));
}

bool ProgramDriver::run_until(const std::function<bool()>& condition, int timeout_ms) {
    QElapsedTimer clock;
    clock.start();
    QTimer tick;  // wakes the loop when the program thread changes state without an event
    tick.start(5);
    while (!condition()) {
        if (clock.elapsed() > timeout_ms) {
            ADD_FAILURE() << "Condition not reached within " << timeout_ms << " ms";
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

void ProgramDriver::pump(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.start(5);
    while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

bool ProgramDriver::wait_for_end(int timeout_ms) {
    return run_until([] { return test_hooks::program_ended() && !test_hooks::program_thread_running(); },
                     timeout_ms);
}

bool ProgramDriver::ended() const {
    return test_hooks::program_ended();
}

int ProgramDriver::exit_status() const {
    return test_hooks::exit_status();
}

std::vector<MenuInfo> ProgramDriver::menu_bar() const {
    return test_hooks::menu_bar();
}

bool ProgramDriver::click_menu(int menu, int item) {
    return test_hooks::click_menu_item(menu, item);
}

void ProgramDriver::mouse(int event, int keystate, int x, int y) {
    test_hooks::send_mouse_event(event, keystate, x, y);
}

void ProgramDriver::wheel(int x, int y, int notches) {
    QWidget* canvas = test_hooks::canvas_widget();
    if (canvas == nullptr) return;
    // Qt passes only the window system's own wheel events on to the parents of a widget that
    // does not take them; this one is passed on here the same way.
    QPointF at(x, y);
    const QPointF global = canvas->mapToGlobal(at);
    for (QWidget* widget = canvas; widget != nullptr; widget = widget->parentWidget()) {
        QWheelEvent event(at, global, QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        if (QApplication::sendEvent(widget, &event) && event.isAccepted()) break;
        if (widget->isWindow() || widget->testAttribute(Qt::WA_NoMousePropagation)) break;
        at += widget->pos();
    }
    pump(20);
}

QRect ProgramDriver::visible_canvas() const {
    QWidget* canvas = test_hooks::canvas_widget();
    if (canvas == nullptr || !canvas->isVisible()) return {};
    // Clipped by every widget that holds the canvas, up to the frame ...
    QWidget* window = canvas->window();
    QRect shown = canvas->rect();
    for (QWidget* holder = canvas->parentWidget(); holder != nullptr; holder = holder->parentWidget()) {
        shown = QRect(canvas->mapTo(holder, shown.topLeft()), shown.size()) & holder->rect();
        shown.moveTopLeft(canvas->mapFrom(holder, shown.topLeft()));
    }
    // ... and by the screen.
    const QRect screen = screen_size_ ? QRect(QPoint(0, 0), *screen_size_) : window->screen()->geometry();
    const QRect on_screen(canvas->mapToGlobal(shown.topLeft()), shown.size());
    const QRect seen = on_screen & screen;
    return QRect(canvas->mapFromGlobal(seen.topLeft()), seen.size());
}

QImage ProgramDriver::canvas() const {
    return test_hooks::canvas_image();
}

std::int32_t ProgramDriver::pixel(int x, int y) const {
    const QImage image = canvas();
    if (!image.valid(x, y)) return -1;
    const QRgb rgb = image.pixel(x, y);
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

bool ProgramDriver::grab_window(const std::string& png_file) const {
    QWidget* frame = test_hooks::frame_window();
    return frame != nullptr && frame->grab().save(QString::fromStdString(png_file), "PNG");
}

bool ProgramDriver::status_bar_visible() const {
    return test_hooks::status_bar_visible();
}

}  // namespace platform::testing
