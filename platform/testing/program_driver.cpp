/*
 * Drives a program under test through test_hooks: it starts the program, runs the Qt event loop
 * until a condition holds while the program keeps moving, sends menu, mouse and wheel input, and
 * reads back the canvas, journal, pauses and window state. Construction and destruction both stop
 * any program and reset the screen size, canvas limit and font refusal, so each driver begins and
 * leaves with those overrides cleared. describe() gathers the driver's view into one line that the
 * failure messages of run_until and click_menu carry.
 */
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
#include <sstream>

#include "platform/testing/progress_wait.h"

namespace platform::testing {
namespace {

void clear_environment() {
    test_hooks::set_screen_size(std::nullopt);
    test_hooks::set_canvas_size_limit(std::nullopt);
    test_hooks::set_font_refusal(nullptr);
}

// A journal record in one line: its primitive, arguments and text.
std::string describe_record(const DrawingRecord& record) {
    // LINETO with arguments 10 and 20 and no text gives "LINETO(10, 20)"; a text follows in
    // quotes.
    std::ostringstream line;
    line << record.primitive << "(";
    for (std::size_t i = 0; i < record.args.size(); ++i) line << (i ? ", " : "") << record.args[i];
    line << ")";
    if (!record.text.empty()) line << " \"" << record.text << "\"";
    return line.str();
}

// Why the bar does not offer the item (as click_menu_item refuses it).
std::string why_not_offered(const std::vector<MenuInfo>& bar, int menu, int item) {
    // Menus and items count from 1, and the checks run in order: menu range, item range, greyed
    // menu, separator, greyed item; a third menu on a bar of two gives "the bar has 2 menus". The
    // last line covers an item that passes every check.
    if (menu < 1 || menu > static_cast<int>(bar.size()))
        return "the bar has " + std::to_string(bar.size()) + " menus";
    const MenuInfo& m = bar[static_cast<std::size_t>(menu - 1)];
    if (item < 1 || item > static_cast<int>(m.items.size()))
        return "menu \"" + m.title + "\" has " + std::to_string(m.items.size()) + " items";
    const MenuItemInfo& i = m.items[static_cast<std::size_t>(item - 1)];
    if (!m.enabled) return "menu \"" + m.title + "\" is greyed";
    if (i.separator) return "it is a separator";
    if (!i.enabled) return "\"" + i.text + "\" is greyed";
    return "\"" + i.text + "\" is offered, yet did not run";
}

std::string lower_case(std::string text) {
    // Cast to unsigned char because std::tolower on a negative char, as bytes above 127 are where
    // char is signed, is undefined.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

struct ProgramDriver::FontRefusals {
    std::mutex mutex;
    // Kept in lower case, as the callback lowers each face asked for, so faces match in any case.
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
        // A font is refused when its face matches case-insensitively or its height is listed;
        // either alone is enough.
        return refusals->faces.contains(lower_case(face)) || refusals->heights.contains(height);
    });
}

}  // namespace

void ProgramDriver::refuse_font_face(std::string face) {
    {
        std::lock_guard lock(font_refusals_->mutex);
        font_refusals_->faces.insert(lower_case(std::move(face)));
    }
    // Installed only once a refusal is added, so a driver with none leaves the hook as
    // clear_environment set it; installing again reuses the same store, so earlier refusals stay.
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

bool ProgramDriver::run_until(const std::function<bool()>& condition, const std::string& step) {
    WaitStep wait;
    wait.step = step;
    // The wait goes on while any of the three counts changes: program-thread work, journal records
    // or pauses.
    wait.marks = [this] {
        return std::vector<std::int64_t>{program_thread_work(),
                                         static_cast<std::int64_t>(journal_.size()),
                                         static_cast<std::int64_t>(pauses_.pauses().size())};
    };
    wait.describe = [this] { return describe(); };
    return wait_while_moving(condition, wait);
}

void ProgramDriver::pump(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    // A 5 ms timer runs for the whole pump so the event loop gets regular events while the clock
    // is checked.
    tick.start(5);
    // Once at least: what was queued before the call is delivered, however late the test thread
    // gets to run.
    do {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    } while (clock.elapsed() < milliseconds);
}

bool ProgramDriver::wait_for_end() {
    // Both are needed: the flag may be set while the program thread still runs its last steps.
    return run_until(
        [] { return test_hooks::program_ended() && !test_hooks::program_thread_running(); },
        "the program's end");
}

bool ProgramDriver::ended() const {
    return test_hooks::program_ended();
}

int ProgramDriver::exit_status() const {
    return test_hooks::exit_status();
}

std::string ProgramDriver::describe() const {
    std::ostringstream seen;
    if (ended())
        seen << "the program has ended with status " << exit_status();
    else
        seen << "the program runs";
    seen << (test_hooks::program_thread_running() ? ", its thread runs"
                                                  : ", its thread has stopped");
    seen << "; menu commands "
         << (menu_commands_held() ? "held (start-up not done)" : "run at once");
    const QWidget* modal = QApplication::activeModalWidget();
    const std::string title = modal ? "\"" + modal->windowTitle().toStdString() + "\"" : "none";
    seen << "; open modal: " << title
         << "; scripted answers pending: " << answers_.pending();
    const std::vector<DrawingRecord> records = journal_.records();
    seen << "; drawing journal: " << records.size() << " records";
    if (!records.empty()) seen << ", the last " << describe_record(records.back());
    seen << "; pauses: " << pauses_.pauses().size();
    return seen.str();
}

std::vector<MenuInfo> ProgramDriver::menu_bar() const {
    return test_hooks::menu_bar();
}

::testing::AssertionResult ProgramDriver::click_menu(int menu, int item) {
    // Read before the click, which may run a command that changes the menus, so the reason speaks
    // of the bar that was offered.
    const std::vector<MenuInfo> bar = menu_bar();
    if (test_hooks::click_menu_item(menu, item)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "item " << item << " of menu " << menu
                                         << " cannot be chosen: "
                                         << why_not_offered(bar, menu, item) << "; " << describe();
}

bool ProgramDriver::menu_commands_held() const {
    return test_hooks::menu_callbacks_held();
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
        // One notch is an angle delta of 120, Qt's measure for a standard wheel step: -2 notches
        // send a vertical delta of -240. A new event is built for each widget so its accepted
        // state starts afresh.
        QWheelEvent event(at, global, QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // The walk stops at the first widget that accepts, at a window, or at a widget that
        // forbids propagation; otherwise the position is moved into the parent's coordinates by
        // the widget's offset.
        if (QApplication::sendEvent(widget, &event) && event.isAccepted()) break;
        if (widget->isWindow() || widget->testAttribute(Qt::WA_NoMousePropagation)) break;
        at += widget->pos();
    }
    // Lets the program's reaction to the wheel be delivered before the test goes on.
    pump(20);
}

QRect ProgramDriver::visible_canvas() const {
    QWidget* canvas = test_hooks::canvas_widget();
    if (canvas == nullptr || !canvas->isVisible()) return {};
    // Clipped by every widget that holds the canvas, up to the frame ...
    QWidget* window = canvas->window();
    QRect shown = canvas->rect();
    for (QWidget* holder = canvas->parentWidget(); holder != nullptr; holder = holder->parentWidget()) {
        // Each holder clips in its own coordinates and the result is moved back to the canvas's: a
        // canvas 400 wide at x -30 in a 200-wide viewport keeps canvas x 30 to 229.
        shown = QRect(canvas->mapTo(holder, shown.topLeft()), shown.size()) & holder->rect();
        shown.moveTopLeft(canvas->mapFrom(holder, shown.topLeft()));
    }
    // ... and by the screen.
    const QRect screen = screen_size_ ? QRect(QPoint(0, 0), *screen_size_) : window->screen()->geometry();
    const QRect on_screen(canvas->mapToGlobal(shown.topLeft()), shown.size());
    const QRect seen = on_screen & screen;
    // The result is in canvas coordinates, and empty when there is no canvas or it is hidden.
    return QRect(canvas->mapFromGlobal(seen.topLeft()), seen.size());
}

QImage ProgramDriver::canvas() const {
    return test_hooks::canvas_image();
}

std::int32_t ProgramDriver::pixel(int x, int y) const {
    const QImage image = canvas();
    if (!image.valid(x, y)) return -1;
    const QRgb rgb = image.pixel(x, y);
    // Packs red in the low byte, green in the next, blue in the third: pure red gives 255, pure
    // blue 0xFF0000. No colour sets the top bit, so -1 for a point outside the image cannot be
    // mistaken for one.
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

bool ProgramDriver::grab_window(const std::string& png_file) const {
    QWidget* frame = test_hooks::frame_window();
    // False when there is no frame window or the PNG cannot be saved.
    return frame != nullptr && frame->grab().save(QString::fromStdString(png_file), "PNG");
}

bool ProgramDriver::status_bar_visible() const {
    return test_hooks::status_bar_visible();
}

}  // namespace platform::testing
