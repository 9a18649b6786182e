#include "platform/gui/gui_thread.h"

#include <QApplication>
#include <QThread>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform::detail {
namespace {

// QApplication keeps references to argc and argv for its whole life.
int application_argc = 1;
char application_name[] = "graph-suite";
char* application_argv[] = {application_name, nullptr};

QObject* context = nullptr;

}  // namespace

void ensure_application() {
    if (QCoreApplication::instance() == nullptr) {
        new QApplication(application_argc, application_argv);  // lives until the process ends
        // The frame's title names the program, as its executable is called.
        std::error_code error;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) QCoreApplication::setApplicationName(QString::fromStdString(exe.filename().string()));
        QApplication::setQuitOnLastWindowClosed(false);
    }
    if (context == nullptr) context = new QObject(QCoreApplication::instance());
}

bool on_gui_thread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

QObject* gui_context() {
    return context;
}

}  // namespace platform::detail
