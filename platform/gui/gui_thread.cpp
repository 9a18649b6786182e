#include "platform/gui/gui_thread.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/gui/test_hooks.h"
#include "platform/gui/thread_handover.h"

namespace platform::detail {
namespace {

// QApplication keeps references to argc and argv for its whole life.
int application_argc = 1;
char application_name[] = "graph-suite";
char* application_argv[] = {application_name, nullptr};

// A caller waiting for its call to have run on the GUI thread.
class CallerWait {
public:
    void release() {
        // Notified under the lock: the caller may return and destroy this as soon as it wakes.
        std::lock_guard lock(mutex_);
        done_ = true;
        ran_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        ran_.wait(lock, [this] { return done_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable ran_;
    bool done_ = false;
};

// Calls handed to the GUI thread that have not run yet (nor been dropped), so that a test can
// wait until what the program queued there has happened.
std::atomic<int> calls_queued{0};

// A call travelling through the GUI thread's event queue. Posted events and their delivery are
// Qt's, which the race checker cannot see into; the event's own address marks the hand-over.
class GuiCallEvent : public QEvent {
public:
    static QEvent::Type kind() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    GuiCallEvent(std::function<void()> call, CallerWait* caller)
        : QEvent(kind()), call_(std::move(call)), caller_(caller) {
        ++calls_queued;
    }
    // An event dropped before it ran still lets its caller go.
    ~GuiCallEvent() override {
        release_caller();
        if (!ran_) --calls_queued;
    }
    GuiCallEvent(const GuiCallEvent&) = delete;
    GuiCallEvent& operator=(const GuiCallEvent&) = delete;

    void run() {
        if (call_) call_();
        ran_ = true;
        --calls_queued;  // before the caller goes on, which may ask at once
        release_caller();
    }

private:
    void release_caller() {
        if (caller_ == nullptr) return;
        caller_->release();
        caller_ = nullptr;
    }

    std::function<void()> call_;
    CallerWait* caller_;
    bool ran_ = false;
};

// Lives in the GUI thread and runs the calls handed to it.
class GuiCallReceiver : public QObject {
public:
    using QObject::QObject;

    bool event(QEvent* event) override {
        handover_acquire(event);  // before the event is read at all
        if (event->type() != GuiCallEvent::kind()) return QObject::event(event);
        static_cast<GuiCallEvent*>(event)->run();
        return true;
    }
};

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
    if (context == nullptr) context = new GuiCallReceiver(QCoreApplication::instance());
}

bool on_gui_thread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

QObject* gui_context() {
    return context;
}

void hand_to_gui(std::function<void()> call, bool wait) {
    CallerWait caller;
    auto* event = new GuiCallEvent(std::move(call), wait ? &caller : nullptr);
    handover_release(event);  // the event is complete: from here on only Qt and the receiver touch it
    QCoreApplication::postEvent(context, event);
    if (wait) caller.wait();
}

}  // namespace platform::detail

namespace platform::test_hooks {

bool gui_calls_queued() {
    return platform::detail::calls_queued.load() > 0;
}

}  // namespace platform::test_hooks
