/*
 * Connects the programs to what lies outside the window: file dialogs, opening documents and the
 * beep each go to a test hook when one is set, and otherwise do their work on the GUI thread
 * through call_on_gui. The three hooks are shared between threads behind one mutex; each caller
 * copies its hook out under that mutex and then calls the copy without holding it. A file dialog
 * checks the session before it opens and again after it closes, so an answer given after the
 * program ended is not acted on. SingleInstanceLock holds an exclusive flock on a lock file for as
 * long as the object lives.
 */
#include "platform/gui/desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

#include "platform/gui/frame_window.h"
#include "platform/gui/gui_thread.h"
#include "platform/gui/program_text.h"
#include "platform/gui/session.h"
#include "platform/gui/test_hooks.h"
#include "platform/runtime/units.h"

namespace platform {
namespace {

std::mutex hooks_mutex;
test_hooks::FileDialogHandler file_dialog_handler;
std::function<bool(const std::string&)> open_document_handler;
std::function<void(int, int)> beep_handler;

// The copy is taken under hooks_mutex, so the caller can test and call the handler without the
// lock while another thread sets a new one.
template <typename T>
T copy_of(const T& value) {
    std::lock_guard lock(hooks_mutex);
    return value;
}

// Builds Qt's name-filter text: each filter becomes "label (patterns)" with the ';' separators
// turned into spaces, and the filters are joined by ";;". For example, {"Bitmap Files",
// "*.bmp;*.dib"} and {"All", "*.*"} give "Bitmap Files (*.bmp *.dib);;All (*.*)".
QString filter_text(const std::vector<FileFilter>& filters) {
    QStringList parts;
    for (const FileFilter& filter : filters) {
        QString patterns = QString::fromStdString(filter.pattern);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        parts << detail::to_qstring(filter.label) + QStringLiteral(" (") + patterns +
                     QLatin1Char(')');
    }
    return parts.join(QStringLiteral(";;"));
}

// The extension is added only when one is given and the name has none: "pic" with "bmp" gives
// "pic.bmp", while "pic.png" stays as it is. This runs after both the test handler and the real
// dialog, so both paths end with the same rule.
std::string with_default_extension(const std::string& file, const std::string& extension) {
    if (extension.empty() || !QFileInfo(QString::fromStdString(file)).suffix().isEmpty()) return file;
    return file + "." + extension;
}

std::optional<std::string> run_file_dialog(test_hooks::FileDialogKind kind,
                                           const FileDialogRequest& request) {
    detail::Session& session = detail::Session::instance();
    session.throw_if_ended();
    std::optional<std::string> chosen;
    if (auto handler = copy_of(file_dialog_handler)) {
        // The test handler is called on the GUI thread too, so it runs in the same thread as a
        // real dialog would.
        chosen = detail::call_on_gui([&] { return handler(kind, request); });  // as a real one
    } else {
        chosen = detail::call_on_gui([&]() -> std::optional<std::string> {
            QFileDialog dialog(detail::frame_window_or_null(), detail::to_qstring(request.title));
            dialog.setWindowModality(Qt::ApplicationModal);
            // A relative initial folder is resolved through resolve_name, the same way the
            // programs' other file names are.
            const QString folder = request.initial_folder.empty()
                                       ? QDir::currentPath()
                                       : QString::fromStdString(resolve_name(request.initial_folder).string());
            dialog.setDirectory(folder);
            if (!request.file_name.empty()) dialog.selectFile(QString::fromStdString(request.file_name));
            if (!request.filters.empty()) dialog.setNameFilter(filter_text(request.filters));
            if (!request.default_extension.empty())
                dialog.setDefaultSuffix(QString::fromStdString(request.default_extension));
            // A typed name that does not exist is returned; the programs ask their own questions.
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
            dialog.setAcceptMode(kind == test_hooks::FileDialogKind::save ? QFileDialog::AcceptSave
                                                                          : QFileDialog::AcceptOpen);
            // Cancel, or an accept that yields no file, gives nothing; otherwise the first
            // selected path is returned.
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
            return dialog.selectedFiles().first().toStdString();
        });
    }
    // The program may have ended while the modal dialog was open; this second check keeps its
    // answer from being used.
    session.throw_if_ended();
    if (chosen) *chosen = with_default_extension(*chosen, request.default_extension);
    return chosen;
}

}  // namespace

std::optional<std::string> open_file_dialog(const FileDialogRequest& request) {
    return run_file_dialog(test_hooks::FileDialogKind::open, request);
}

std::optional<std::string> save_file_dialog(const FileDialogRequest& request) {
    return run_file_dialog(test_hooks::FileDialogKind::save, request);
}

bool open_document(std::string_view target) {
    const std::string text(target);
    if (auto handler = copy_of(open_document_handler)) return handler(text);
    const QString given = QString::fromStdString(text).trimmed();
    QUrl url(given);
    // Web and mail addresses go as they are; everything else names a file or folder.
    const QString scheme = url.scheme().toLower();
    if (!(scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "file"))
        url = QUrl::fromLocalFile(QFileInfo(QString::fromStdString(resolve_name(text).string())).absoluteFilePath());
    // The result is QDesktopServices::openUrl's answer, taken on the GUI thread.
    return detail::call_on_gui([&] { return QDesktopServices::openUrl(url); });
}

void Beep(int frequency_hz, int duration_ms) {
    if (auto handler = copy_of(beep_handler)) {
        handler(frequency_hz, duration_ms);
        return;
    }
    // Without a hook, frequency and duration go unused: the real path only sounds the desktop's
    // beep.
    detail::call_on_gui([] { QApplication::beep(); });
}

namespace {

// The lock file, created when missing. flock needs no write access, so a lock file this user
// may only read (another user's, or on a read-only disk) still locks; taken for "no lock", it
// would let a second instance run beside the first.
int open_lock_file(const std::string& path) {
    // The file is opened read-write and created with mode 0644 when missing. Only when that fails
    // with EACCES or EROFS is it opened again read-only; any other error returns -1 as it is.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0 || (errno != EACCES && errno != EROFS)) return fd;
    // Without blocking: a pipe in the file's place must not hold up the start.
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

SingleInstanceLock::SingleInstanceLock(std::string_view lock_file) {
    const int fd = open_lock_file(resolve_name(lock_file).string());
    if (fd < 0) return;
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting. held_elsewhere_ is set
    // only for EWOULDBLOCK, so any other flock failure leaves both acquired() and held_elsewhere()
    // false, and the program runs without the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        held_elsewhere_ = errno == EWOULDBLOCK;
        ::close(fd);
        return;
    }
    // The descriptor is kept only after the lock is taken; the destructor closes it, and closing
    // releases the lock.
    fd_ = fd;
}

SingleInstanceLock::~SingleInstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

namespace test_hooks {

// Each setter swaps its hook under hooks_mutex; an empty function turns the hook off, because
// callers test the copy before calling it.
void set_file_dialog_handler(FileDialogHandler handler) {
    std::lock_guard lock(hooks_mutex);
    file_dialog_handler = std::move(handler);
}

void set_open_document_handler(std::function<bool(const std::string&)> handler) {
    std::lock_guard lock(hooks_mutex);
    open_document_handler = std::move(handler);
}

void set_beep_handler(std::function<void(int, int)> handler) {
    std::lock_guard lock(hooks_mutex);
    beep_handler = std::move(handler);
}

}  // namespace test_hooks
}  // namespace platform
