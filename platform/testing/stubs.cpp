// Temporary stand-ins while the driver is written.
#include "platform/testing/program_driver.h"

namespace platform::testing {

// With an empty State nothing is stored, and the constructor installs no hooks.
class ScriptedAnswers::State {};
ScriptedAnswers::ScriptedAnswers() = default;
ScriptedAnswers::~ScriptedAnswers() = default;
// Each builder drops its expectation and returns *this so calls still chain. No modal is ever
// matched, and pending() stays 0.
ScriptedAnswers& ScriptedAnswers::message_box(std::string, int) { return *this; }
ScriptedAnswers& ScriptedAnswers::dialog(int, std::function<void(DialogDriver&)>) { return *this; }
ScriptedAnswers& ScriptedAnswers::open_file(std::optional<std::string>) { return *this; }
ScriptedAnswers& ScriptedAnswers::save_file(std::optional<std::string>) { return *this; }
ScriptedAnswers& ScriptedAnswers::print(std::optional<std::string>) { return *this; }
// Every query reports nothing shown: empty lists and no beeps.
std::vector<MessageBoxShown> ScriptedAnswers::message_boxes() const { return {}; }
std::vector<FileDialogRequest> ScriptedAnswers::file_dialogs() const { return {}; }
std::vector<std::string> ScriptedAnswers::documents_opened() const { return {}; }
int ScriptedAnswers::beeps() const { return 0; }
int ScriptedAnswers::pending() const { return 0; }

// The journal holds no records; records(), of() and texts() are always empty, and clear() has
// nothing to drop.
struct DrawingJournal::Store {};
DrawingJournal::DrawingJournal() = default;
DrawingJournal::~DrawingJournal() = default;
std::vector<DrawingRecord> DrawingJournal::records() const { return {}; }
std::vector<DrawingRecord> DrawingJournal::of(std::string_view) const { return {}; }
std::vector<std::string> DrawingJournal::texts() const { return {}; }
void DrawingJournal::clear() {}

ProgramDriver::ProgramDriver() = default;
ProgramDriver::~ProgramDriver() = default;
// start() runs neither the hook nor the main program, so ended() stays false and exit_status() 0.
void ProgramDriver::start(StartupHook, MainProgram) {}
// Waits return false at once without processing any events.
bool ProgramDriver::run_until(const std::function<bool()>&, int) { return false; }
void ProgramDriver::pump(int) {}
bool ProgramDriver::wait_for_end(int) { return false; }
bool ProgramDriver::ended() const { return false; }
int ProgramDriver::exit_status() const { return 0; }
std::vector<MenuInfo> ProgramDriver::menu_bar() const { return {}; }
bool ProgramDriver::click_menu(int, int) { return false; }
void ProgramDriver::mouse(int, int, int, int) {}
// The canvas is a null QImage, and pixel() answers -1 for every point.
QImage ProgramDriver::canvas() const { return {}; }
std::int32_t ProgramDriver::pixel(int, int) const { return -1; }
bool ProgramDriver::grab_window(const std::string&) const { return false; }
bool ProgramDriver::status_bar_visible() const { return false; }

}  // namespace platform::testing
