// The file-system steps of a writer that puts files in place itself: none ever replaces what
// stands under the name it makes, a link included, on file systems without renames that refuse
// to replace or without second names too, and a step stopped at any system call leaves the file
// whole under one of its names.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/file_call_hook.h"
#include "platform/runtime/file_steps.h"
#include "platform/runtime/replacement_temporaries.h"
#include "temp_folder.h"
#include "tests/runtime/other_user.h"

namespace {

namespace fs = std::filesystem;
using platform::FileCall;
using platform::Folder;

// The hook for one test, taken away at its end whatever happens.
class HookedCalls {
public:
    // Installs the hook for the scope of one test. Copying is deleted, so the hook is taken away
    // exactly once, when this object ends.
    explicit HookedCalls(platform::FileCallHook hook) { platform::set_file_call_hook(std::move(hook)); }
    ~HookedCalls() { platform::set_file_call_hook(nullptr); }
    HookedCalls(const HookedCalls&) = delete;
    HookedCalls& operator=(const HookedCalls&) = delete;
};

// What a file system refuses, call by call, as it would: with this error.
using Refusals = std::map<FileCall, int>;

// Returns the error the simulated file system gives for `call`, or 0, which lets the call go
// through.
int refused_by(const Refusals& refusals, FileCall call) {
    const auto refusal = refusals.find(call);
    return refusal == refusals.end() ? 0 : refusal->second;
}

// EXPECT rather than ASSERT, so a folder that fails to open is still returned and the test goes on
// to report more failures.
Folder opened(const fs::path& path) {
    Folder folder;
    EXPECT_EQ(Folder::open(path, folder), 0);
    return folder;
}

// A regular file's bytes, or for a link where it points: what a name holds.
std::string held_by(const fs::path& name) {
    // A link is described by its target without being followed, so a link and a file holding the
    // same text are told apart.
    if (fs::is_symlink(name)) return "link to " + fs::read_symlink(name).string();
    return TempFolder::read(name);
}

// For a link, `what` is where it points, and the link may dangle; otherwise `what` becomes the
// file's content.
void stand_under(const fs::path& name, bool as_link, const std::string& what) {
    if (as_link)
        fs::create_symlink(what, name);
    else
        TempFolder::write(name, what);
}

// The file systems these steps meet: renames that refuse to replace, or not; second names,
// or not.
struct FileSystem {
    const char* what;
    Refusals refusals;
    // True for a file system without second names.
    bool links_refused() const { return refusals.contains(FileCall::link); }
};

// Three named systems come first. Then come links refused with each of three errors, renames that
// refuse to replace refused with each of four errors, and both refused with each pair. That gives
// 3 + 3 + 4 + 4 × 3 = 22 file systems.
std::vector<FileSystem> file_systems() {
    std::vector<FileSystem> systems{
        {"all there", {}},
        {"a FUSE vfat mount", {{FileCall::rename_noreplace, EINVAL}, {FileCall::link, EPERM}, {FileCall::copy_mode, ENOSYS}}},
        {"a kernel vfat mount", {{FileCall::link, EPERM}, {FileCall::copy_mode, EPERM}, {FileCall::copy_times, EPERM}}}};
    const int rename_refusals[] = {EINVAL, EPERM, ENOSYS, ENOTSUP};
    const int link_refusals[] = {EPERM, EMLINK, ENOTSUP};
    for (const int error : link_refusals) systems.push_back({"links refused", {{FileCall::link, error}}});
    for (const int rename_error : rename_refusals) {
        systems.push_back({"renameat2 refused", {{FileCall::rename_noreplace, rename_error}}});
        for (const int link_error : link_refusals)
            systems.push_back({"renameat2 and links refused", {{FileCall::rename_noreplace, rename_error}, {FileCall::link, link_error}}});
    }
    return systems;
}

std::string described(const FileSystem& system) {
    std::string text = system.what;
    // Each refusal is shown as the call's value in FileCall and the error's number.
    for (const auto& [call, error] : system.refusals)
        text += " [" + std::to_string(static_cast<int>(call)) + "]=" + std::to_string(error);
    return text;
}

TEST(FileSteps, RenamesWithoutReplacingOnEveryFileSystem) {
    for (const FileSystem& system : file_systems()) {
        for (const bool link_stands : {false, true}) {
            SCOPED_TRACE(described(system) + (link_stands ? ", a link stands" : ", a file stands"));
            TempFolder temp;
            const Folder folder = opened(temp.path());
            std::vector<FileCall> seen;
            // Every call the steps make is recorded in order, and refused when this file system
            // refuses it.
            HookedCalls hooked([&](FileCall call, std::string_view) {
                seen.push_back(call);
                return refused_by(system.refusals, call);
            });
            TempFolder::write(temp.path() / "new", "new");
            // "taken" holds either a file or a dangling link to "nowhere". The rename must refuse
            // both with EEXIST and leave both names as they were.
            stand_under(temp.path() / "taken", link_stands, "nowhere");
            EXPECT_EQ(folder.rename_without_replacing("new", "taken"), EEXIST);
            EXPECT_EQ(held_by(temp.path() / "new"), "new");
            EXPECT_EQ(held_by(temp.path() / "taken"), link_stands ? "link to nowhere" : "nowhere");
            // Where nothing stands, the rename is done and the old name is gone.
            EXPECT_EQ(folder.rename_without_replacing("new", "free"), 0);
            EXPECT_EQ(held_by(temp.path() / "free"), "new");
            EXPECT_FALSE(folder.stands("new"));
            // The way the file system leaves was the one taken.
            const bool checked = std::find(seen.begin(), seen.end(), FileCall::check_free) != seen.end();
            EXPECT_EQ(checked, system.refusals.contains(FileCall::rename_noreplace) && system.links_refused());
        }
    }
}

// link_or_copy gives a second name where links work and a copy where they do not, and each file
// system here takes one of the two paths.
TEST(FileSteps, GivesASecondNameOrACopyOnEveryFileSystem) {
    for (const FileSystem& system : file_systems()) {
        SCOPED_TRACE(described(system));
        TempFolder temp;
        const Folder folder = opened(temp.path());
        HookedCalls hooked([&](FileCall call, std::string_view) { return refused_by(system.refusals, call); });
        TempFolder::write(temp.path() / "file", "bytes");
        ASSERT_EQ(::chmod((temp.path() / "file").c_str(), 0640), 0);
        // utimensat takes the access time first and the modification time second. The modification
        // time carries 500 nanoseconds, so a copy that drops the nanoseconds shows up.
        const struct timespec old_times[2] = {{1000000000, 0}, {1000000000, 500}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (temp.path() / "file").c_str(), old_times, 0), 0);
        fs::create_symlink("file", temp.path() / "link");
        // In both passes the taken name, a file or a link, is refused with EEXIST and left as it
        // was. It is removed before the next pass and before the final checks.
        for (const bool link_stands : {false, true}) {
            stand_under(temp.path() / "taken", link_stands, "someone's");
            EXPECT_EQ(folder.link_or_copy("file", "taken"), EEXIST);
            EXPECT_EQ(held_by(temp.path() / "taken"), link_stands ? "link to someone's" : "someone's");
            fs::remove(temp.path() / "taken");
        }
        ASSERT_EQ(folder.link_or_copy("file", "file2"), 0);
        // A second name for "link" is another link pointing to "file", not a copy of what it
        // points to.
        ASSERT_EQ(folder.link_or_copy("link", "link2"), 0);
        EXPECT_EQ(held_by(temp.path() / "file2"), "bytes");
        EXPECT_EQ(held_by(temp.path() / "link2"), "link to file");
        struct stat original {}, second {};
        ASSERT_EQ(::stat((temp.path() / "file").c_str(), &original), 0);
        ASSERT_EQ(::stat((temp.path() / "file2").c_str(), &second), 0);
        // The two names share an inode only where links work; otherwise file2 is a copy.
        EXPECT_EQ(original.st_ino == second.st_ino, !system.links_refused());
        // The mode and the times are compared only where the file system lets the copy set them.
        if (!system.refusals.contains(FileCall::copy_mode)) {
            EXPECT_EQ(second.st_mode & 07777, 0640u);
        }
        if (!system.refusals.contains(FileCall::copy_times)) {
            EXPECT_EQ(second.st_mtim.tv_sec, original.st_mtim.tv_sec);
            EXPECT_EQ(second.st_mtim.tv_nsec, original.st_mtim.tv_nsec);
        }
        // Nothing but the names asked for.
        std::vector<std::string> names;
        // Listing the folder shows that no temporary from a copy is left beside the four names.
        for (const auto& entry : fs::directory_iterator(temp.path())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"file", "file2", "link", "link2"}));
    }
}

// A refusal for want of permission is not taken for a file system without the call: a sticky
// folder keeps another user's file where it is, whichever way is tried, and says so.
TEST(FileSteps, ARefusalForWantOfPermissionComesBack) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a file of another user";
    TempFolder temp;
    // Mode 01777 lets anyone create files, but the sticky bit lets only a file's owner or the
    // folder's owner rename or remove it.
    ASSERT_EQ(::chmod(temp.path().c_str(), 01777), 0);
    TempFolder::write(temp.path() / "root's", "bytes");
    const Folder folder = opened(temp.path());
    // Run as an unprivileged user, the rename of root's file fails with EPERM. The same error
    // marks an unsupported rename in the file systems above, so here it must come back rather than
    // send the step another way.
    const std::optional<int> renamed =
        seen_as_unprivileged_user<int>([&] { return folder.rename_without_replacing("root's", "free"); });
    EXPECT_EQ(renamed, EPERM);
    EXPECT_EQ(held_by(temp.path() / "root's"), "bytes");
    EXPECT_FALSE(folder.stands("free"));
    // A second name of another user's file is refused too; a copy is the user's own to make.
    const std::optional<int> copied =
        seen_as_unprivileged_user<int>([&] { return folder.link_or_copy("root's", "free"); });
    // The copy succeeds and belongs to the user who made it, kNobody.
    EXPECT_EQ(copied, 0);
    struct stat copy {};
    // lstat inspects the name itself, so a link left there would not pass as the copy.
    ASSERT_EQ(::lstat((temp.path() / "free").c_str(), &copy), 0);
    EXPECT_EQ(copy.st_uid, kNobody);
    EXPECT_EQ(held_by(temp.path() / "free"), "bytes");
}

// A system call where the hook stops the step, as a kill would.
struct Killed {};

// A step stopped at each of its system calls, on a file system that refuses some: the file
// stands whole under one of its names, the new name never holds another file, and nothing else
// stands but temporaries of this process, which the next writer removes once it is gone.
TEST(FileSteps, AStepStoppedAtAnySystemCallLeavesTheFileWhole) {
    // One step to stop: whether its file is a link, whether the step takes away the file's first
    // name, and the call under test.
    struct Step {
        const char* what;
        bool of_a_link;  // the file is a link
        bool renamed;    // the file loses its first name
        std::function<int(const Folder&, const std::string& file, const std::string& to)> take;
    };
    const Step steps[] = {
        {"rename", false, true, [](const Folder& f, const std::string& a, const std::string& b) { return f.rename_without_replacing(a, b); }},
        {"second name", false, false, [](const Folder& f, const std::string& a, const std::string& b) { return f.link_or_copy(a, b); }},
        {"second name of a link", true, false, [](const Folder& f, const std::string& a, const std::string& b) { return f.link_or_copy(a, b); }},
    };
    // Five file systems, each refusing a different set of calls, so every fallback way a step can
    // take is stopped at each of its calls.
    const Refusals ways[] = {
        {{FileCall::rename_noreplace, EINVAL}},
        {{FileCall::rename_noreplace, EPERM}, {FileCall::link, EPERM}},
        {{FileCall::link, ENOTSUP}},
        {{FileCall::link, EMLINK}, {FileCall::rename_noreplace, ENOSYS}},
        {{FileCall::rename_noreplace, EINVAL}, {FileCall::link, EPERM}, {FileCall::copy_mode, ENOSYS}},
    };
    for (const Step& step : steps) {
        for (const Refusals& refusals : ways) {
            for (const bool taken : {false, true}) {
                // Counts the calls of a whole step, then stops one at each.
                int calls = -1;
                for (int stop_at = 0; calls < 0 || stop_at < calls; ++stop_at) {
                    SCOPED_TRACE(std::string(step.what) + described({"", refusals}) + (taken ? ", taken" : ", free") +
                                 ", stopped at call " + std::to_string(stop_at));
                    TempFolder temp;
                    const Folder folder = opened(temp.path());
                    // The file to be renamed is a temporary, as a writer's new file is.
                    const std::string file =
                        step.renamed ? platform::replacement_temporary("to").filename().string() : std::string("file");
                    stand_under(temp.path() / file, step.of_a_link, "bytes");
                    // What the whole file looks like under any name: its bytes, or for a link, its
                    // target.
                    const std::string whole = held_by(temp.path() / file);
                    if (taken) TempFolder::write(temp.path() / "to", "someone's");
                    int made = 0;
                    // Fixed before the hook is made, so the hook knows whether this pass counts or
                    // stops.
                    const bool counting = calls < 0;
                    HookedCalls hooked([&](FileCall call, std::string_view) {
                        // Thrown before `made` grows and before the call is made, so the stopped
                        // call and everything after it never happen.
                        if (!counting && made == stop_at) throw Killed{};
                        ++made;
                        return refused_by(refusals, call);
                    });
                    try {
                        const int error = step.take(folder, file, "to");
                        // A stopping pass that gets here made fewer calls than the counting pass
                        // did.
                        ASSERT_TRUE(counting) << "not stopped";
                        EXPECT_EQ(error, taken ? EEXIST : 0);
                        // Only the counting pass reaches this line and sets `calls`.
                        calls = made;
                    } catch (const Killed&) {
                        ASSERT_FALSE(counting);
                    }
                    bool whole_somewhere = false;
                    // Every name left must be the file, "to", or a temporary written by this
                    // process. "to" may hold only someone else's file or the whole file.
                    for (const auto& entry : fs::directory_iterator(temp.path())) {
                        const std::string name = entry.path().filename();
                        const std::string held = held_by(entry.path());
                        if (name == "to") {
                            EXPECT_EQ(held, taken ? "someone's" : whole);
                        } else if (name != file) {
                            EXPECT_EQ(platform::replacement_temporary_writer(name), ::getpid()) << name;
                        }
                        // The file counts as whole where its own name or "to" holds exactly what
                        // it held at the start.
                        whole_somewhere = whole_somewhere || ((name == file || name == "to") && held == whole);
                    }
                    EXPECT_TRUE(whole_somewhere);
                    // A step that only adds a name must leave the original name holding the file
                    // at every stop.
                    if (!step.renamed) {
                        EXPECT_EQ(held_by(temp.path() / file), whole);
                    }
                }
            }
        }
    }
}

TEST(FileSteps, AFolderTakesOnlyPlainNamesAndMakesNoCallForAnother) {
    TempFolder temp;
    TempFolder::write(temp.path() / "file", "bytes");
    const Folder folder = opened(temp.path());
    using Step = std::function<int(std::string_view name)>;
    // Turns a step that answers with a bool into an error number, taking errno when the step
    // failed.
    const auto error_of = [](bool done) { return done ? 0 : errno; };
    const std::pair<const char*, Step> steps[] = {
        {"stands", [&](std::string_view n) { return error_of(folder.stands(n)); }},
        {"remove", [&](std::string_view n) { return folder.remove(n); }},
        {"open", [&](std::string_view n) { return error_of(folder.open_regular(n, O_RDONLY).is_open()); }},
        {"still names", [&](std::string_view n) { return error_of(folder.still_names(n, folder.fd())); }},
        {"temporary", [&](std::string_view n) { platform::TemporaryFile made; return folder.make_temporary_file(n, made); }},
        {"rename from", [&](std::string_view n) { return folder.rename_without_replacing(n, "free"); }},
        {"rename to", [&](std::string_view n) { return folder.rename_without_replacing("file", n); }},
        {"replace from", [&](std::string_view n) { return folder.rename_replacing(n, "free"); }},
        {"replace to", [&](std::string_view n) { return folder.rename_replacing("file", n); }},
        {"copy from", [&](std::string_view n) { return folder.link_or_copy(n, "free"); }},
        {"copy to", [&](std::string_view n) { return folder.link_or_copy("file", n); }},
    };
    // Names that are not one plain entry of the folder. They are empty, a dot, two dots,
    // containing a slash, absolute, leading upward, holding an embedded NUL byte (the view keeps
    // all three bytes) and ending in a slash.
    const std::string_view names[] = {"", ".", "..", "a/b", "/abs", "../x", std::string_view("x\0y", 3), "file/"};
    // One byte longer than NAME_MAX.
    const std::string too_long(NAME_MAX + 1, 'n');
    int calls = 0;
    // Counts every system call the steps make and lets each one go through.
    HookedCalls hooked([&](FileCall, std::string_view) { return ++calls, 0; });
    for (const auto& [what, step] : steps) {
        for (const std::string_view name : names) {
            SCOPED_TRACE(std::string(what) + " \"" + std::string(name) + "\"");
            EXPECT_EQ(step(name), EINVAL);
        }
        SCOPED_TRACE(std::string(what) + " a name longer than the longest");
        EXPECT_EQ(step(too_long), EINVAL);
    }
    // Every one of these names is refused before any system call is made.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(held_by(temp.path() / "file"), "bytes");
    // The longest plain name is taken.
    EXPECT_EQ(folder.rename_without_replacing("file", std::string(NAME_MAX, 'n')), 0);
    EXPECT_GT(calls, 0);
}

// Only a regular file is read or opened: a link, a folder or a pipe under the name is refused
// without being followed, read or waited on.
TEST(FileSteps, OnlyARegularFileIsReadOrOpened) {
    TempFolder temp;
    TempFolder::write(temp.path() / "file", "bytes");
    fs::create_symlink("file", temp.path() / "link");
    fs::create_directory(temp.path() / "folder");
    ASSERT_EQ(::mkfifo((temp.path() / "pipe").c_str(), 0600), 0);
    const Folder folder = opened(temp.path());
    // A link is refused with ELOOP without being followed. A folder or a pipe is refused with
    // EINVAL, so the pipe is never waited on, and a missing name gives ENOENT.
    const std::pair<const char*, int> cases[] = {
        {"file", 0}, {"link", ELOOP}, {"folder", EINVAL}, {"pipe", EINVAL}, {"missing", ENOENT}};
    for (const auto& [name, error] : cases) {
        SCOPED_TRACE(name);
        std::string read;
        // Reset so that any errno seen after a failed open is the open's own.
        errno = 0;
        const platform::OwnedDescriptor reading = folder.open_regular(name, O_RDONLY);
        // Reads through the descriptor in chunks, appending each one. Without a descriptor, the
        // open's errno stands as the result.
        const int read_error = reading.is_open() ? platform::read_chunks(reading.get(), [&](std::string_view chunk) {
            read += chunk;
            return 0;
        })
                                                 : errno;
        EXPECT_EQ(read_error, error);
        EXPECT_EQ(read, error == 0 ? "bytes" : "");
        // Opening for reading and writing is refused in the same way, without blocking on the
        // pipe.
        for (const int flags : {O_RDONLY, O_RDWR}) {
            errno = 0;
            const platform::OwnedDescriptor fd = folder.open_regular(name, flags);
            EXPECT_EQ(fd.is_open(), error == 0);
            if (error != 0) {
                EXPECT_EQ(errno, error);
            }
        }
    }
    const platform::OwnedDescriptor fd = folder.open_regular("file", O_RDONLY);
    // still_names tells whether the name now refers to the file behind the descriptor, and a link
    // to that file does not count.
    EXPECT_TRUE(folder.still_names("file", fd.get()));
    EXPECT_FALSE(folder.still_names("link", fd.get()));
    ASSERT_EQ(folder.rename_replacing("file", "moved"), 0);
    // After the rename, the old name no longer names the open file and the new name does.
    EXPECT_FALSE(folder.still_names("file", fd.get()));
    EXPECT_TRUE(folder.still_names("moved", fd.get()));
    EXPECT_EQ(folder.remove("moved"), 0);
    // Removing a name that is already gone also gives 0.
    EXPECT_EQ(folder.remove("moved"), 0);
    EXPECT_FALSE(folder.stands("moved"));
    // "link" now dangles, since "file" was renamed and removed. stands still counts it, so the
    // link is not followed.
    EXPECT_TRUE(folder.stands("link"));
    EXPECT_EQ(folder.sync(), 0);
}

TEST(FileSteps, NothingStandingUnderTheNewNameIsEverReplaced) {
    struct Case {
        const char* what;
        std::function<int(const platform::Folder&, std::string_view from, std::string_view to)> step;
    };
    const Case cases[] = {
        {"rename", [](const platform::Folder& f, std::string_view a, std::string_view b) { return f.rename_without_replacing(a, b); }},
        {"second name", [](const platform::Folder& f, std::string_view a, std::string_view b) { return f.link_or_copy(a, b); }},
    };
    for (const Case& c : cases) {
        for (const bool link_stands : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (link_stands ? ", a link stands" : ", a file stands"));
            TempFolder folder;
            TempFolder::write(folder.path() / "new", "new");
            if (link_stands)
                fs::create_symlink("nowhere", folder.path() / "taken");
            else
                TempFolder::write(folder.path() / "taken", "someone's");
            platform::Folder held;
            ASSERT_EQ(platform::Folder::open(folder.path(), held), 0);
            // Both steps refuse a taken name, whether a file or a dangling link, with EEXIST.
            EXPECT_EQ(c.step(held, "new", "taken"), EEXIST);
            EXPECT_EQ(TempFolder::read(folder.path() / "new"), "new");
            if (link_stands)
                EXPECT_EQ(fs::read_symlink(folder.path() / "taken"), "nowhere");
            else
                EXPECT_EQ(TempFolder::read(folder.path() / "taken"), "someone's");
            // Where nothing stands, the step is done.
            EXPECT_EQ(c.step(held, "new", "free"), 0);
            EXPECT_EQ(TempFolder::read(folder.path() / "free"), "new");
        }
    }
}

// A second name is the same file; a link gets a second name of the link itself.
TEST(FileSteps, ASecondNameIsTheSameFileAndALinkStaysALink) {
    TempFolder folder;
    TempFolder::write(folder.path() / "file", "bytes");
    fs::create_symlink("file", folder.path() / "link");
    platform::Folder held;
    ASSERT_EQ(platform::Folder::open(folder.path(), held), 0);
    ASSERT_EQ(held.link_or_copy("file", "file2"), 0);
    ASSERT_EQ(held.link_or_copy("link", "link2"), 0);
    struct stat a {}, b {};
    ASSERT_EQ(::stat((folder.path() / "file").c_str(), &a), 0);
    ASSERT_EQ(::stat((folder.path() / "file2").c_str(), &b), 0);
    // The second name shares the inode, so it is the same file, not a copy.
    EXPECT_EQ(a.st_ino, b.st_ino);
    EXPECT_TRUE(fs::is_symlink(folder.path() / "link2"));
    EXPECT_EQ(fs::read_symlink(folder.path() / "link2"), "file");
    // A missing source gives ENOENT and makes no new name.
    EXPECT_EQ(held.link_or_copy("missing", "missing2"), ENOENT);
    platform::Folder missing;
    EXPECT_EQ(platform::Folder::open(folder.path() / "missing", missing), ENOENT);
    EXPECT_EQ(held.sync(), 0);
    platform::TemporaryFile made;
    // make_temporary_file puts the temporary in the target's folder, under a name that gives this
    // process as its writer.
    ASSERT_EQ(platform::make_temporary_file(folder.path() / "target", made), 0);
    EXPECT_EQ(made.name.parent_path(), folder.path());
    EXPECT_EQ(platform::replacement_temporary_writer(made.name.filename().native()), ::getpid());
}

}  // namespace
