// Outside the window: single instance, file dialogs' default extension, documents.
#include <QTemporaryDir>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "tests/gui/gui_fixture.h"
#include "tests/runtime/other_user.h"

namespace {

using namespace platform;
using gui_test::IdleProgram;
namespace fs = std::filesystem;

// Another process holding the lock of a lock file until the holder is destroyed or killed.
class LockHolder {
public:
    explicit LockHolder(const std::string& lock_file) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {  // only calls that are safe after a fork
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT, 0644);
            const char locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            if (::write(ready[1], &locked, 1) != 1) ::_exit(1);
            char ignored;
            while (::read(release[0], &ignored, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char locked = 0;
        locked_ = ::read(ready[0], &locked, 1) == 1 && locked;
        ::close(ready[0]);
    }
    ~LockHolder() {
        ::close(release_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool locked() const { return locked_; }
    // As kill -9 would: the process cannot release anything, its file stays behind.
    void kill_hard() const { ::kill(pid_, SIGKILL); }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

TEST(SingleInstance, ASecondLockOnTheSameFileFailsUntilTheFirstGoes) {
    QTemporaryDir folder;
    const std::string lock_file = folder.filePath("instance.lock").toStdString();
    {
        SingleInstanceLock first(lock_file);
        ASSERT_TRUE(first.acquired());
        SingleInstanceLock second(lock_file);
        EXPECT_FALSE(second.acquired());
        EXPECT_TRUE(second.held_elsewhere());
    }
    SingleInstanceLock again(lock_file);
    EXPECT_TRUE(again.acquired());
}

// Only a lock that another process holds means that an instance runs; a lock file that
// cannot be created lets the program start without the lock.
TEST(SingleInstance, OnlyALockHeldByAnotherProcessMeansRunning) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<LockHolder>(const std::string& lock_file)> before;
        bool acquired;
        bool held_elsewhere;
    };
    const std::vector<Case> cases = {
        {"held by another process",
         [](const std::string& lock_file) {
             auto holder = std::make_unique<LockHolder>(lock_file);
             EXPECT_TRUE(holder->locked());
             return holder;
         },
         false, true},
        {"left behind by a process killed with -9",
         [](const std::string& lock_file) {
             LockHolder holder(lock_file);
             EXPECT_TRUE(holder.locked());
             holder.kill_hard();
             return std::unique_ptr<LockHolder>();
         },
         true, false},
        {"a folder in the lock file's place",
         [](const std::string& lock_file) {
             fs::create_directory(lock_file);
             return std::unique_ptr<LockHolder>();
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const std::string lock_file = folder.filePath("instance.lock").toStdString();
        const std::unique_ptr<LockHolder> holder = c.before(lock_file);
        SingleInstanceLock lock(lock_file);
        EXPECT_EQ(lock.acquired(), c.acquired);
        EXPECT_EQ(lock.held_elsewhere(), c.held_elsewhere);
    }
}

// What a lock said, compared and printed as one pair.
struct LockSeen {
    bool acquired;
    bool held_elsewhere;
    bool operator==(const LockSeen&) const = default;
};
void PrintTo(const LockSeen& seen, std::ostream* out) {
    *out << std::boolalpha << "{acquired " << seen.acquired << ", held elsewhere " << seen.held_elsewhere << "}";
}

// A lock file the user may read but not write (another user's) still says whether an instance
// runs: a second one must not start beside it. Root writes any file, so as root the lock is
// taken as another user.
TEST(SingleInstance, ALockFileTheUserCannotWriteStillLocks) {
    struct Case {
        const char* what;
        bool held_by_another_process;
        bool acquired;
        bool held_elsewhere;
    };
    const Case cases[] = {
        {"held by another process", true, false, true},
        {"held by no one", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        fs::permissions(folder.path().toStdString(), fs::perms::all);
        const std::string lock_file = folder.filePath("instance.lock").toStdString();
        std::unique_ptr<LockHolder> holder;
        if (c.held_by_another_process) {
            holder = std::make_unique<LockHolder>(lock_file);
            ASSERT_TRUE(holder->locked());
        } else {
            std::ofstream{lock_file};
        }
        fs::permissions(lock_file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                        fs::perm_options::replace);
        const std::function<LockSeen()> take_lock = [&] {
            SingleInstanceLock lock(lock_file);
            return LockSeen{lock.acquired(), lock.held_elsewhere()};
        };
        const std::optional<LockSeen> seen = seen_as_unprivileged_user(take_lock);
        ASSERT_TRUE(seen.has_value()) << "the lock taken as another user told nothing";
        EXPECT_EQ(*seen, (LockSeen{c.acquired, c.held_elsewhere}));
    }
}

// A start folder the user may not write in: no lock file, and no instance running either. Root
// writes in any folder, so as root the check runs as another user.
TEST(SingleInstance, AReadOnlyFolderIsNoRunningInstance) {
    QTemporaryDir folder;
    const fs::path start_folder = fs::path(folder.path().toStdString()) / "start";
    fs::create_directory(start_folder);
    fs::permissions(folder.path().toStdString(), fs::perms::all);
    fs::permissions(start_folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    const std::string lock_file = (start_folder / "instance.lock").string();
    const auto starts_without_lock = [&] {
        SingleInstanceLock lock(lock_file);
        return !lock.acquired() && !lock.held_elsewhere() && !fs::exists(lock_file);
    };
    const std::optional<bool> as_other_user = holds_for_other_user(starts_without_lock);
    EXPECT_TRUE(as_other_user ? *as_other_user : starts_without_lock());
}

using Desktop = IdleProgram;

TEST_F(Desktop, FileDialogsAddTheDefaultExtensionAndReportCancel) {
    FileDialogRequest request;
    request.title = "Save project";
    request.initial_folder = "/tmp";
    request.filters = {{"Bitmap Files", "*.bmp"}};
    request.default_extension = "bmp";
    driver.answers().save_file("/tmp/project").save_file("/tmp/photo.BMP").open_file(std::nullopt);
    EXPECT_EQ(save_file_dialog(request), "/tmp/project.bmp");
    EXPECT_EQ(save_file_dialog(request), "/tmp/photo.BMP");
    EXPECT_EQ(open_file_dialog(request), std::nullopt);
    ASSERT_EQ(driver.answers().file_dialogs().size(), 3u);
    EXPECT_EQ(driver.answers().file_dialogs()[0].initial_folder, "/tmp");
}

TEST_F(Desktop, DocumentsAndBeepsGoToTheDesktop) {
    EXPECT_TRUE(open_document("Help.pdf"));
    EXPECT_TRUE(open_document("mailto:someone@example.org"));
    Beep(400, 100);
    EXPECT_EQ(driver.answers().documents_opened(),
              (std::vector<std::string>{"Help.pdf", "mailto:someone@example.org"}));
    EXPECT_EQ(driver.answers().beeps(), 1);
}

}  // namespace
