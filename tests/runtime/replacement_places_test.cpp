// Where a safe replacement can write: names as long as the file system takes, a folder the user
// may not write, another user's file in a shared sticky folder, a link to no file, and a folder
// whose clean-up could not list it at first.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/replacement_temporaries.h"
#include "platform/runtime/safe_replacement.h"
#include "platform/runtime/units.h"
#include "tests/runtime/ended_process.h"
#include "tests/runtime/other_user.h"
#include "tests/runtime/temp_folder.h"

namespace fs = std::filesystem;
using platform::OpenMode;

namespace {

std::vector<std::string> entries(const fs::path& folder = ".") {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Replaces `name` with one record through a unit; the close's status, or the open's when it
// failed, and the reason given.
std::pair<int, std::string> replace_with_record(const std::string& name, const std::string& record,
                                                OpenMode mode = OpenMode::SafeReplace) {
    int status = -99;
    platform::open_unit(5, name, mode, &status);
    if (status == 0) platform::write_record(5, record, &status);
    if (status == 0) platform::close_unit(5, &status);
    std::pair<int, std::string> result{status, platform::last_failure_reason()};
    platform::close_unit(5);
    return result;
}

const std::pair<int, std::string> kDone{0, ""};

// Replaces `name` with the record "new", through a unit or with all the bytes at once: "" when
// done, otherwise the reason given (or what stands for it when none was given).
std::string outcome_of_replacing(const std::string& name, bool through_unit) {
    if (through_unit) {
        const auto [status, reason] = replace_with_record(name, "new");
        return status != 0 && reason.empty() ? "status " + std::to_string(status) : reason;
    }
    const platform::FileOutcome outcome = platform::replace_file_with_bytes(name, "new\r\n");
    return !outcome.done && outcome.reason.empty() ? "failed without a reason" : outcome.reason;
}

// Temporaries left anywhere under the current folder.
long temporaries_left() {
    long found = 0;
    for (const auto& entry : fs::recursive_directory_iterator("."))
        found += platform::replacement_temporary_writer(entry.path().filename().native()) != 0;
    return found;
}

}  // namespace

// A temporary's name is longer than its target's: for a long name it is cut short, so any name
// the file system takes can be replaced, also a temporary's own (a replacement of a file kept
// aside under a temporary name, as a project save does).
TEST(SafeReplacement, NamesAsLongAsTheFileSystemTakesAreWritten) {
    struct Case {
        const char* what;
        std::string name;
    };
    const std::string long_temporary =
        platform::replacement_temporary(std::string(216, 't')).filename().string();
    std::string accented;
    while (accented.size() < 254) accented += "\xC3\xA9";  // é, two bytes
    accented += "n";
    const Case cases[] = {
        {"235 characters", std::string(231, 'a') + ".bmp"},
        {"236 characters", std::string(232, 'b') + ".bmp"},
        {"255 characters", std::string(251, 'c') + ".dat"},
        {"255 bytes of two-byte characters", accented},
        {"a temporary's name", long_temporary},
    };
    for (const OpenMode mode : {OpenMode::SafeReplace, OpenMode::SafeReplaceUnsynced}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            TempFolder folder;
            EXPECT_EQ(replace_with_record(c.name, "first"), kDone);
            EXPECT_EQ(replace_with_record(c.name, "second", mode), kDone);
            EXPECT_EQ(TempFolder::read(c.name), "second\r\n");
            EXPECT_EQ(entries(), std::vector<std::string>{c.name});
            EXPECT_EQ(platform::replace_file_with_bytes(c.name, "third").reason, "");
            EXPECT_EQ(TempFolder::read(c.name), "third");
        }
    }
}

// Without the folder's permission no temporary can be made beside the file; a file the user may
// write is then written in place, as editors do. Whatever else stops the write still does.
TEST(SafeReplacement, AWritableFileInAFolderTheUserMayNotWriteIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
    struct Case {
        const char* what;
        fs::perms file_mode;  // fs::perms::none: no file
        bool through_unit;    // a unit, or the one call with all the bytes
        std::string reason;   // "" when written
        const char* contents_after;  // nullptr: no file
    };
    const fs::perms everyone_writes = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                                      fs::perms::others_write;
    const fs::perms only_owner_writes = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
    const Case cases[] = {
        {"writable, through a unit", everyone_writes, true, "", "new\r\n"},
        {"writable, all the bytes at once", everyone_writes, false, "", "new\r\n"},
        {"not the user's to write", only_owner_writes, true, "Permission denied", "old, and longer\r\n"},
        {"not the user's to write, all the bytes", only_owner_writes, false, "Permission denied",
         "old, and longer\r\n"},
        {"no file to write", fs::perms::none, true, "Permission denied", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        fs::create_directory("locked");
        fs::permissions("locked", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::replace);
        if (c.file_mode != fs::perms::none) {
            TempFolder::write("locked/OUT.DAT", "old, and longer\r\n");
            fs::permissions("locked/OUT.DAT", c.file_mode, fs::perm_options::replace);
        }
        const std::optional<std::string> reason =
            text_seen_by_other_user([&] { return outcome_of_replacing("locked/OUT.DAT", c.through_unit); });
        ASSERT_TRUE(reason.has_value()) << "the other user's check passed back nothing";
        EXPECT_EQ(*reason, c.reason);
        if (c.contents_after) {
            EXPECT_EQ(TempFolder::read("locked/OUT.DAT"), c.contents_after);
            EXPECT_EQ(fs::status("locked/OUT.DAT").permissions(), c.file_mode);
        }
        EXPECT_EQ(entries("locked").size(), c.contents_after ? 1u : 0u);
    }
}

// In a shared folder with the sticky bit (as /tmp) a new file can be made, but only the owner of
// a file, or of the folder, may rename over it: another user's file that the user may write is
// written in place there, under the same rules as in a folder the user may not write. A file
// that the rename may replace is replaced as anywhere else.
TEST(SafeReplacement, AnotherUsersFileInASharedStickyFolderIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
    struct Case {
        const char* what;
        uid_t folder_owner;
        uid_t file_owner;
        fs::perms file_mode;
        std::string reason;  // "" when written
        bool in_place;       // the old file itself holds what was written
    };
    const fs::perms everyone_writes = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                      fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    const fs::perms only_owner_writes =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    const Case cases[] = {
        {"another user's file the user may write", 0, 0, everyone_writes, "", true},
        {"another user's file the user may not write", 0, 0, only_owner_writes, "Permission denied", false},
        {"the user's own file", 0, kNobody, only_owner_writes, "", false},
        {"another user's file in the user's own folder", kNobody, 0, everyone_writes, "", false},
    };
    for (const bool through_unit : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (through_unit ? ", through a unit" : ", all the bytes at once"));
            TempFolder folder;
            fs::create_directory("shared");
            TempFolder::write("shared/OUT.DAT", "old, and longer\r\n");
            ASSERT_EQ(::chown("shared/OUT.DAT", c.file_owner, c.file_owner), 0);
            fs::permissions("shared/OUT.DAT", c.file_mode, fs::perm_options::replace);
            ASSERT_EQ(::chown("shared", c.folder_owner, c.folder_owner), 0);
            fs::permissions("shared", fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
            struct stat before {};
            ASSERT_EQ(::stat("shared/OUT.DAT", &before), 0);

            const std::optional<std::string> reason =
                text_seen_by_other_user([&] { return outcome_of_replacing("shared/OUT.DAT", through_unit); });
            ASSERT_TRUE(reason.has_value()) << "the other user's check passed back nothing";
            EXPECT_EQ(*reason, c.reason);
            const bool written = c.reason.empty();
            EXPECT_EQ(TempFolder::read("shared/OUT.DAT"), written ? "new\r\n" : "old, and longer\r\n");
            struct stat after {};
            ASSERT_EQ(::stat("shared/OUT.DAT", &after), 0);
            // A rename leaves a new file in the old one's place; written in place, the file stays.
            EXPECT_EQ(after.st_ino == before.st_ino, c.in_place || !written);
            EXPECT_EQ(after.st_uid, c.in_place || !written ? c.file_owner : kNobody);
            EXPECT_EQ(entries("shared"), std::vector<std::string>{"OUT.DAT"});
        }
    }
}

// Written in place, the file is changed only by what is written to it: a replacement opened and
// abandoned leaves it as it was, as the check whether a file may be replaced does; closed
// without a record written, it is empty as a new file would be. So in either place that leaves
// no room for a rename: a folder the user may not write, and a shared sticky one.
TEST(SafeReplacement, AFileWrittenInPlaceChangesOnlyByWhatIsWritten) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
    const fs::perms locked = fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec;
    const fs::perms shared = fs::perms::all | fs::perms::sticky_bit;
    for (const fs::perms folder_mode : {locked, shared}) {
        SCOPED_TRACE(folder_mode == locked ? "a folder the user may not write" : "a shared sticky folder");
        TempFolder folder;
        fs::create_directory("folder");
        TempFolder::write("folder/ABANDONED.DAT", "old\r\n");
        TempFolder::write("folder/EMPTIED.DAT", "old\r\n");
        for (const char* name : {"folder/ABANDONED.DAT", "folder/EMPTIED.DAT"})
            fs::permissions(name, fs::perms::all, fs::perm_options::replace);
        fs::permissions("folder", folder_mode, fs::perm_options::replace);
        const std::optional<std::string> seen = text_seen_by_other_user([] {
            const platform::FileOutcome check =
                platform::try_opening("folder/ABANDONED.DAT", OpenMode::SafeReplace);
            if (!check.done) return "check: " + check.reason;
            int status = -99;
            platform::open_unit(5, "folder/EMPTIED.DAT", OpenMode::SafeReplace, &status);
            if (status == 0) platform::close_unit(5, &status);
            return status == 0 ? std::string() : "unit: " + platform::last_failure_reason();
        });
        ASSERT_TRUE(seen.has_value()) << "the other user's check passed back nothing";
        EXPECT_EQ(*seen, "");
        EXPECT_EQ(TempFolder::read("folder/ABANDONED.DAT"), "old\r\n");
        EXPECT_TRUE(fs::exists("folder/EMPTIED.DAT"));
        EXPECT_EQ(TempFolder::read("folder/EMPTIED.DAT"), "");
        EXPECT_EQ(entries("folder").size(), 2u);
    }
}

// A link to no file is followed, as editors do: the file is made where the link points and the
// link stays. Where the link cannot lead to a file, the system's reason is given and the link
// stays as it was.
TEST(SafeReplacement, ALinkToNoFileLeadsToTheFileItNames) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> links;  // name, what it points to
        std::string reason;                                      // "" when written
        const char* written;                                     // the file made
    };
    const Case cases[] = {
        {"a link into a folder", {{"OUT.DAT", "real/out.dat"}}, "", "real/out.dat"},
        {"a link to a link", {{"OUT.DAT", "SECOND"}, {"SECOND", "real/out.dat"}}, "", "real/out.dat"},
        {"a link from a folder", {{"OUT.DAT", "real/link"}, {"real/link", "../made.dat"}}, "", "made.dat"},
        {"an absolute link", {{"OUT.DAT", "ABSOLUTE"}}, "", "real/absolute.dat"},
        {"a link into a missing folder", {{"OUT.DAT", "none/out.dat"}}, "No such file or directory", nullptr},
        {"a link to itself", {{"OUT.DAT", "OUT.DAT"}}, "Too many levels of symbolic links", nullptr},
    };
    for (const bool through_unit : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            TempFolder folder;
            fs::create_directory("real");
            for (const auto& [name, points_to] : c.links) {
                const std::string to = std::string(points_to) == "ABSOLUTE"
                                           ? (folder.path() / "real/absolute.dat").string()
                                           : std::string(points_to);
                fs::create_symlink(to, name);
            }
            const std::string reason = through_unit
                                           ? replace_with_record("out.dat", "new").second
                                           : platform::replace_file_with_bytes("out.dat", "new\r\n").reason;
            EXPECT_EQ(reason, c.reason);
            EXPECT_TRUE(fs::is_symlink("OUT.DAT")) << "the link was replaced";
            if (c.written) {
                EXPECT_EQ(TempFolder::read(c.written), "new\r\n");
            }
            EXPECT_EQ(temporaries_left(), 0);
        }
    }
}

// The clean-up looks through a folder once per process, but only once it could list it: a
// folder it could not list at first is looked through at a later replacement there.
TEST(SafeReplacement, AFolderNotListedAtFirstIsCleanedUpLater) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
    TempFolder folder;
    fs::create_directory("shared");
    ASSERT_EQ(::chown("shared", kNobody, kNobody), 0);
    const std::string abandoned =
        ".OUT.DAT~unfinished." + std::to_string(ended_process()) + ".0." + std::string(platform::this_machine_tag());
    TempFolder::write("shared/" + abandoned, "cut");
    const std::optional<bool> held = holds_for_other_user([] {
        const fs::perms may_not_list = fs::perms::owner_write | fs::perms::owner_exec;
        fs::permissions("shared", may_not_list, fs::perm_options::replace);
        const bool first = replace_with_record("shared/OUT.DAT", "first") == kDone;
        fs::permissions("shared", fs::perms::owner_all, fs::perm_options::replace);
        return first && replace_with_record("shared/OUT.DAT", "second") == kDone;
    });
    ASSERT_TRUE(held.has_value());
    EXPECT_TRUE(*held) << "a replacement failed";
    EXPECT_EQ(TempFolder::read("shared/OUT.DAT"), "second\r\n");
    EXPECT_EQ(entries("shared"), std::vector<std::string>{"OUT.DAT"});
}
