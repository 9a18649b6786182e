// Files that cannot be read or written as asked: what is refused, what the fatal report says,
// and that a failed write never leaves a cut file in place of a whole one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/list_io.h"
#include "platform/runtime/program_exit.h"
#include "platform/runtime/replacement_temporaries.h"
#include "platform/runtime/units.h"
#include "tests/runtime/ended_process.h"
#include "tests/runtime/file_size_limit.h"
#include "tests/runtime/other_user.h"
#include "tests/runtime/temp_folder.h"

namespace fs = std::filesystem;
using platform::OpenMode;

namespace {

// The outcome of one intercepted run: the status given to the exit hook and the last text given to
// the fatal report sink. A status still at -99 shows that the action returned without ending the
// program, so the tests' comparisons with 1 then fail.
struct ProgramEnd {
    int status = -99;  // -99: the program did not end
    std::string report;
};

// Runs `action` with the program's end intercepted: the exit status and the fatal report.
ProgramEnd run_to_end(const std::function<void()>& action) {
    ProgramEnd end;
    // The sink gets two strings and keeps only the second, the report's text. It writes into `end`
    // by reference, which is why it is taken away before this function returns.
    platform::set_fatal_report_sink([&](const std::string&, const std::string& text) { end.report = text; });
    // The hook turns the program's end into a thrown ProgramExit, so the test process goes on. The
    // catch below takes the status from it, and whatever follows the ending call in `action` is
    // skipped.
    platform::set_exit_hook([](int status) { throw platform::ProgramExit{status}; });
    try {
        action();
    } catch (const platform::ProgramExit& exit) {
        end.status = exit.status;
    }
    // Both hooks are taken away after the action. A later end in this process is then not turned
    // into an exception, and the sink no longer writes into an `end` that is gone.
    platform::set_exit_hook(nullptr);
    platform::set_fatal_report_sink(nullptr);
    return end;
}

// Reports are checked by the parts they must contain, not by their whole wording.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Lists the names in the current folder, where the tests' relative names resolve. They are sorted
// so that a comparison with an expected list does not depend on the order the directory yields
// them.
std::vector<std::string> entries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The kinds of non-regular things put under a file's name.
enum class Kind { NamedPipe, Folder, DeviceLink };

// An ASSERT_EQ inside this void function returns only from make, not from the calling test. The
// folder's creation is not checked. The device link is a symbolic link to /dev/null, so the name
// resolves to a character device rather than to a regular file.
void make(Kind kind, const char* name) {
    switch (kind) {
        case Kind::NamedPipe: ASSERT_EQ(::mkfifo(name, 0666), 0); break;
        case Kind::Folder: fs::create_directory(name); break;
        case Kind::DeviceLink: fs::create_symlink("/dev/null", name); break;
    }
}

}  // namespace

// Each case is opened twice. With a status pointer, a refusal comes back as a status. Without one,
// it ends the program with status 1 and a report that names the unit, the file and the reason.
TEST(FileFailures, FilesThatAreNotRegularAreRefusedWithoutBlocking) {
    struct Case {
        const char* what;
        Kind kind;
        OpenMode mode;
        int status;
        const char* reason;  // in the fatal report
    } cases[] = {
        {"pipe to read", Kind::NamedPipe, OpenMode::Existing, platform::kStatusOpenFailed, "not a regular file"},
        {"pipe kept or created", Kind::NamedPipe, OpenMode::OpenOrCreate, platform::kStatusOpenFailed,
         "not a regular file"},
        {"pipe replaced (a write would block)", Kind::NamedPipe, OpenMode::Replace, platform::kStatusOpenFailed,
         "not a regular file"},
        {"pipe replaced safely", Kind::NamedPipe, OpenMode::SafeReplace, platform::kStatusOpenFailed,
         "not a regular file"},
        {"folder to read", Kind::Folder, OpenMode::Existing, platform::kStatusOpenFailed, "Is a directory"},
        {"folder replaced", Kind::Folder, OpenMode::Replace, platform::kStatusOpenFailed, "Is a directory"},
        {"folder replaced safely", Kind::Folder, OpenMode::SafeReplace, platform::kStatusOpenFailed,
         "Is a directory"},
        {"device to read", Kind::DeviceLink, OpenMode::Existing, platform::kStatusOpenFailed, "not a regular file"},
        {"device written", Kind::DeviceLink, OpenMode::Replace, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // The file is made as "INPUT.DAT" while the cases open "input.dat", and the report is
        // expected to carry the upper-case name that stands on disk.
        make(c.kind, "INPUT.DAT");
        int status = -99;
        platform::open_unit(3, "input.dat", c.mode, &status);
        EXPECT_EQ(status, c.status);
        platform::close_unit(3, &status);  // never read: a pipe opened by mistake would block
        // A case that opened without failure has no fatal report to check, as with the link to
        // /dev/null, which is written to.
        if (c.status == 0) continue;

        // The second open always uses Existing, whatever the case's mode. With no status pointer
        // the refusal reaches the exit hook, and the reason expected is the same one the case's
        // own mode gave.
        const ProgramEnd end = run_to_end([] { platform::open_unit(3, "input.dat", OpenMode::Existing); });
        EXPECT_EQ(end.status, 1);
        EXPECT_TRUE(contains(end.report, "unit 3")) << end.report;
        EXPECT_TRUE(contains(end.report, "INPUT.DAT")) << end.report;
        EXPECT_TRUE(contains(end.report, c.reason)) << end.report;
    }
}

TEST(FileFailures, RecordsLongerThanOneMebibyteAreReadErrors) {
    // The assertion pins the longest accepted record to 1 MiB, so the report text checked further
    // down matches it.
    const std::size_t longest = platform::kMaxRecordLength;
    ASSERT_EQ(longest, 1024u * 1024u);
    TempFolder folder;
    // The file holds five records. They are "short" with CR LF, one of exactly the longest length
    // with CR LF, one a byte longer with LF alone, "after", and one three times the longest with
    // no line end. The steps expect that last one to be refused as too long, not taken as a record
    // cut at the end of the file.
    TempFolder::write("DADOS.DAD", "short\r\n" + std::string(longest, 'x') + "\r\n" +
                                       std::string(longest + 1, 'y') + "\n" + "after\n" +
                                       std::string(3 * longest, 'z'));  // no line end at all
    // One expected read: its status and, when that status is 0, the record's length.
    struct Step {
        int status;
        std::size_t length;
    } steps[] = {
        {0, 5},
        {0, longest},  // the longest record, CR LF not counted
        {platform::kStatusRecordTooLong, 0},
        {0, 5},  // the read goes on after the refused record
        {platform::kStatusRecordTooLong, 0},
        {platform::kStatusEndOfFile, 0},
    };
    platform::open_unit(2, "dados.dad", OpenMode::Existing);
    for (const Step& step : steps) {
        // The record starts as "old", so a length of 5 or of the longest shows that it was
        // overwritten. After a refused read its content is not checked.
        std::string record = "old";
        int status = -99;
        platform::read_record(2, record, &status);
        EXPECT_EQ(status, step.status);
        if (step.status == 0) {
            EXPECT_EQ(record.size(), step.length);
        }
    }
    platform::close_unit(2);

    // Without status pointers, the third record's refusal ends the program. read_record takes
    // record 1, the first read_list takes record 2 into `word`, and the second read_list reaches
    // record 3, which the report must name with the 1 MiB reason.
    const ProgramEnd end = run_to_end([] {
        platform::open_unit(2, "DADOS.DAD", OpenMode::Existing);
        std::string first;
        platform::read_record(2, first);
        std::string word;
        platform::read_list(2, {&word});
        platform::read_list(2, {&word});
    });
    EXPECT_EQ(end.status, 1);
    EXPECT_TRUE(contains(end.report, "longer than 1 MiB")) << end.report;
    EXPECT_TRUE(contains(end.report, "record 3")) << end.report;
}

// Each case runs in its own fresh folder. It must end the program with status 1 and a report
// holding every listed word: the step, the system's reason and, where given, the unit, the name
// and the record.
TEST(FileFailures, FatalReportNamesTheSystemsReasonAndTheRecord) {
    struct Case {
        const char* what;
        std::function<void()> action;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"missing file", [] { platform::open_unit(7, "Missing.dat", OpenMode::Existing); },
         {"open", "No such file or directory", "unit 7", "Missing.dat"}},
        {"folder missing for a new file", [] { platform::open_unit(7, "nowhere/NEW.DAT", OpenMode::New); },
         {"open", "No such file or directory", "nowhere/NEW.DAT"}},
        {"disk full while writing",
         [] {
             // A link to /dev/full makes every write to FULL.TXT fail with ENOSPC. The unit is
             // opened as "full.txt", and the report is expected to carry the upper-case name.
             fs::create_symlink("/dev/full", "FULL.TXT");
             platform::open_unit(8, "full.txt", OpenMode::Replace);
             // A 100000-byte record cannot all stay in a buffer, so the failure comes during
             // write_record and is reported as "write failed", not as a close.
             platform::write_record(8, std::string(100000, 'v'));  // more than a buffer holds
         },
         {"write failed", "No space left on device", "unit 8", "FULL.TXT"}},
        {"disk full when closing",
         [] {
             fs::create_symlink("/dev/full", "FULL.TXT");
             platform::open_unit(8, "full.txt", OpenMode::Replace);
             // Five bytes stay buffered, so nothing reaches the device until close_unit flushes
             // them, and the failure is reported as "close failed".
             platform::write_record(8, "short");
             platform::close_unit(8);
         },
         {"close failed", "No space left on device", "unit 8", "FULL.TXT"}},
        {"value in the third record",
         [] {
             TempFolder::write("DADOS.DAD", "1\r\n2\r\nthree\r\n");
             platform::open_unit(12, "DADOS.DAD", OpenMode::Existing);
             std::int32_t n = 0;
             // Each read_list of one integer takes a whole record: "1", then "2", then "three".
             // The last cannot be read as an integer and ends the program naming record 3.
             platform::read_list(12, {&n});
             platform::read_list(12, {&n});
             platform::read_list(12, {&n});
         },
         {"value cannot be read", "unit 12", "DADOS.DAD", "record 3"}},
        {"value read after an unread record",
         [] {
             TempFolder::write("DADOS.DAD", "1\r\nx\r\n");
             platform::open_unit(12, "DADOS.DAD", OpenMode::Existing);
             std::string record;
             // The record read here is pushed back, so the first read_list below reads "1" again
             // and the second fails on "x". The report names record 2, so the pushed-back record
             // is not counted twice.
             platform::read_record(12, record);
             platform::unread_record(12);
             std::int32_t n = 0;
             platform::read_list(12, {&n});
             platform::read_list(12, {&n});
         },
         {"value cannot be read", "record 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // Each case builds its own files inside the run, and the words are checked by containment,
        // in any order.
        const ProgramEnd end = run_to_end(c.action);
        EXPECT_EQ(end.status, 1);
        for (const std::string& word : c.words) EXPECT_TRUE(contains(end.report, word)) << end.report;
    }
}

// A unit left open is closed when the program ends; when its last data cannot be written the
// end becomes a failure the user is told of.
TEST(FileFailures, AFailedFlushAtTheEndIsReportedWithStatusOne) {
    TempFolder folder;
    // The record written below stays buffered, and the flush when the program ends is the write
    // that fails.
    fs::create_symlink("/dev/full", "FULL.TXT");
    const ProgramEnd end = run_to_end([] {
        platform::open_unit(1, "FULL.TXT", OpenMode::Replace);
        platform::write_record(1, "kept");
        // EXIT is given status 0, so the status 1 expected below can only come from closing the
        // unit left open.
        platform::EXIT(0);
    });
    EXPECT_EQ(end.status, 1);
    EXPECT_TRUE(contains(end.report, "close")) << end.report;
    EXPECT_TRUE(contains(end.report, "No space left on device")) << end.report;
    EXPECT_TRUE(contains(end.report, "FULL.TXT")) << end.report;
}

// EXPECT_EXIT runs each ending in a child process with no hooks set. This checks the real exit
// code and the report on standard error, and the regular expression asks for the three parts in
// this order.
TEST(FileFailuresDeathTest, AFailedFlushAtEveryEndExitsWithOne) {
    TempFolder folder;
    fs::create_symlink("/dev/full", "FULL.TXT");
    const auto write_and_end = [](auto end) {
        platform::open_unit(1, "FULL.TXT", OpenMode::Replace);
        platform::write_record(1, "kept");
        end();
    };
    // Ending through std::exit rather than platform::EXIT still gives status 1, so a unit left
    // open is closed on a plain exit too.
    EXPECT_EXIT(write_and_end([] { std::exit(0); }), testing::ExitedWithCode(1),
                "close.*No space left on device.*FULL.TXT");
    EXPECT_EXIT(write_and_end([] { platform::EXIT(0); }), testing::ExitedWithCode(1),
                "close.*No space left on device.*FULL.TXT");
}

// Each case opens OUT.DAT in a SafeReplace mode and writes "new". It then either closes or runs
// its own `between` step, and checks the close status, what OUT.DAT holds and that no temporary
// remains. Every case runs in both the synced and the unsynced mode.
TEST(SafeReplacement, TheTargetHoldsTheOldOrTheWholeNewContent) {
    struct Case {
        const char* what;
        const char* old_contents;  // nullptr: no file before
        std::function<void(int* status)> between;  // after the writes, before the close
        int close_status;
        const char* contents_after;  // nullptr: no file after
    };
    // A record of 200 bytes is more than the 64-byte limit lets through once it is flushed, yet it
    // is held in the buffer until then.
    const std::string long_record(200, 'n');
    const std::vector<Case> cases = {
        {"replaced when closed", "old\r\n", nullptr, 0, "new\r\n"},
        {"created when missing", nullptr, nullptr, 0, "new\r\n"},
        {"a failed write keeps the old file",
         "old\r\n",
         [&](int* status) {
             // With the size limit at 64 bytes, the 100000-byte record fails with EFBIG as it is
             // written. The close then reports the failure and leaves the old file.
             FileSizeLimit limit(64);
             platform::write_record(5, std::string(100000, 'n'), status);  // beyond any buffer
             platform::close_unit(5, status);
         },
         platform::kStatusCloseFailed, "old\r\n"},
        {"a failed close keeps the old file",
         "old\r\n",
         [&](int* status) {
             // This record is written before the limit is set, so it stays in the buffer, and the
             // limit then makes the flush at the close fail.
             platform::write_record(5, long_record);  // buffered: it fails when flushed
             FileSizeLimit limit(64);
             platform::close_unit(5, status);
         },
         platform::kStatusCloseFailed, "old\r\n"},
        {"a failed rename removes the new file", nullptr,
         [](int* status) {
             // A folder now stands under the target's name, so putting the finished file in place
             // fails. The new file is removed, and the folder is the only entry left.
             fs::create_directories("OUT.DAT/inside");  // the target's name is taken meanwhile
             platform::close_unit(5, status);
         },
         platform::kStatusCloseFailed, nullptr},
        {"abandoned by close and delete", "old\r\n", [](int* status) { platform::close_unit_and_delete(5, status); },
         0, "old\r\n"},
        {"dropped when the program ends first", "old\r\n",
         [](int*) { EXPECT_EQ(platform::close_all_units(), ""); }, 0, "old\r\n"},
    };
    for (const OpenMode mode : {OpenMode::SafeReplace, OpenMode::SafeReplaceUnsynced}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(mode == OpenMode::SafeReplace ? "synced" : "unsynced");
            TempFolder folder;
            if (c.old_contents) TempFolder::write("OUT.DAT", c.old_contents);
            int status = -99;
            platform::open_unit(5, "OUT.DAT", mode, &status);
            ASSERT_EQ(status, 0);
            platform::write_record(5, "new");
            if (c.old_contents) {
                EXPECT_EQ(TempFolder::read("OUT.DAT"), c.old_contents);  // untouched until closed
            }
            // With an old file there are two entries, the target and the new file. Without one,
            // only the new file exists until the close.
            EXPECT_EQ(entries().size(), c.old_contents ? 2u : 1u);  // the new file, beside the target
            status = 0;
            // A case's `between` step takes the place of the plain close, so the step must close
            // the unit itself.
            if (c.between)
                c.between(&status);
            else
                platform::close_unit(5, &status);
            EXPECT_EQ(status, c.close_status);

            // OUT.DAT is expected to stand when the case leaves content, or in the rename case,
            // where the folder made under its name remains.
            const std::vector<std::string> expected_entries =
                c.contents_after || fs::is_directory("OUT.DAT") ? std::vector<std::string>{"OUT.DAT"}
                                                                : std::vector<std::string>{};
            EXPECT_EQ(entries(), expected_entries);  // no temporary file left behind
            if (c.contents_after) {
                EXPECT_EQ(TempFolder::read("OUT.DAT"), c.contents_after);
            }
        }
    }
}

// Whatever the size, the new content arrives whole and only at the close: below, at and beyond
// the size the stream holds before it must write, in records and in one piece.
TEST(SafeReplacement, ContentOfAnySizeArrivesWholeAndOnlyWhenClosed) {
    // A case is either records, each followed by CR LF, or one piece written without a line end.
    // With CR LF, a 65534-byte record becomes 65536 bytes and a 65535-byte record becomes 65537.
    // The sizes therefore fall on both sides of 65536 in both forms.
    struct Case {
        std::size_t record_length;
        int records;      // 0: the text goes out in one piece of record_length bytes
    };
    const std::vector<Case> cases = {
        {1, 0}, {40, 3}, {65534, 1}, {65535, 1}, {65536, 0}, {65537, 0}, {100, 2000}, {300000, 0},
    };
    for (const OpenMode mode : {OpenMode::SafeReplace, OpenMode::SafeReplaceUnsynced}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.record_length) + " x " + std::to_string(c.records));
            TempFolder folder;
            TempFolder::write("OUT.DAT", "old\r\n");
            std::string expected;
            platform::open_unit(5, "OUT.DAT", mode);
            // With `records` at 0 the loop still runs once, for the single piece.
            for (int i = 0; i < std::max(c.records, 1); ++i) {
                // Record i is filled with the letter at i mod 26 from 'a' and ends in the digit i
                // mod 10. For i = 27 that is a run of 'b' ending in '7'.
                std::string text(c.record_length, static_cast<char>('a' + i % 26));
                text.back() = static_cast<char>('0' + i % 10);  // a record out of place shows
                if (c.records == 0) {
                    // write_bytes adds nothing after the text, while write_record appends CR LF,
                    // as the expected string does.
                    platform::write_bytes(5, text);
                    expected += text;
                } else {
                    platform::write_record(5, text);
                    expected += text + "\r\n";
                }
            }
            // After all the writes, even the 300000-byte piece, the target still holds its old
            // content.
            EXPECT_EQ(TempFolder::read("OUT.DAT"), "old\r\n");
            int status = -99;
            platform::close_unit(5, &status);
            EXPECT_EQ(status, 0);
            const std::string written = TempFolder::read("OUT.DAT");
            EXPECT_EQ(written.size(), expected.size());
            EXPECT_TRUE(written == expected) << "the content differs";  // too long to show
            EXPECT_EQ(entries(), std::vector<std::string>{"OUT.DAT"});
        }
    }
}

// The unit names differ in case from the names on disk. "Predict_sup.dat" finds PREDICT_SUP.DAT,
// and "texts.txt" finds the link TEXTS.TXT, which points into "real".
TEST(SafeReplacement, KeepsTheTargetsNamePermissionsAndLink) {
    for (const OpenMode mode : {OpenMode::SafeReplace, OpenMode::SafeReplaceUnsynced}) {
        TempFolder folder;
        TempFolder::write("PREDICT_SUP.DAT", "old\r\n");
        // The old file's mode is replaced with owner read and write plus group read, and the new
        // content is expected to keep exactly this mode.
        fs::permissions("PREDICT_SUP.DAT", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                        fs::perm_options::replace);
        fs::create_directory("real");
        TempFolder::write("real/texts.txt", "old\r\n");
        fs::create_symlink("real/texts.txt", "TEXTS.TXT");

        for (const char* name : {"Predict_sup.dat", "texts.txt"}) {
            platform::open_unit(6, name, mode);
            platform::write_record(6, "new");
            platform::close_unit(6);
        }
        // The names keep their upper case, and TEXTS.TXT is still a link. Its target in "real" is
        // what got the new content.
        EXPECT_EQ(entries(), (std::vector<std::string>{"PREDICT_SUP.DAT", "TEXTS.TXT", "real"}));
        EXPECT_EQ(TempFolder::read("PREDICT_SUP.DAT"), "new\r\n");
        // Masking with perms::all leaves the set-id and sticky bits out of the comparison.
        EXPECT_EQ(fs::status("PREDICT_SUP.DAT").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        EXPECT_TRUE(fs::is_symlink("TEXTS.TXT"));
        EXPECT_EQ(TempFolder::read("real/texts.txt"), "new\r\n");
        // No temporary remains in the folder of the link's target either.
        EXPECT_EQ(std::distance(fs::directory_iterator("real"), fs::directory_iterator()), 1);  // no temporary
    }
}

// The limit is set after the open, so the open succeeds and the 100000-byte record then fails with
// EFBIG. With no status pointer, that failure ends the program, and the old DATA.TXT stays with
// nothing beside it.
TEST(SafeReplacement, AFailureWithoutStatusEndsTheProgramAndKeepsTheOldFile) {
    TempFolder folder;
    TempFolder::write("DATA.TXT", "old\r\n");
    const ProgramEnd end = run_to_end([] {
        platform::open_unit(9, "DATA.TXT", OpenMode::SafeReplace);
        FileSizeLimit limit(16);
        platform::write_record(9, std::string(100000, 'n'));
        platform::close_unit(9);
    });
    EXPECT_EQ(end.status, 1);
    EXPECT_TRUE(contains(end.report, "File too large")) << end.report;
    EXPECT_TRUE(contains(end.report, "DATA.TXT")) << end.report;
    EXPECT_EQ(TempFolder::read("DATA.TXT"), "old\r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"DATA.TXT"});
}

// last_failure_reason gives the system's message for the last failed step, and a later successful
// replacement clears it.
TEST(SafeReplacement, TheCallerGetsTheSystemsReasonOfAFailure) {
    struct Case {
        const char* what;
        std::function<int()> write;  // the status of the step that failed
        const char* reason;
    };
    // The lambda returns the first nonzero status. A failed open returns at once without writing;
    // otherwise it returns the status after the write and the close under a 64-byte limit.
    const auto write_through = [](const char* name, std::size_t size) {
        int status = 0;
        platform::open_unit(5, name, OpenMode::SafeReplace, &status);
        if (status != 0) return status;
        FileSizeLimit limit(64);
        platform::write_record(5, std::string(size, 'n'), &status);
        platform::close_unit(5, &status);
        return status;
    };
    // The full file fails at the write or the close. The folder in the way and the missing folder
    // fail already at the open.
    const std::vector<Case> cases = {
        {"a full file", [&] { return write_through("OUT.DAT", 100000); }, "File too large"},
        {"a folder in the way",
         [&] {
             fs::create_directory("OUT.DAT");
             return write_through("OUT.DAT", 10);
         },
         "Is a directory"},
        {"a missing folder", [&] { return write_through("none/OUT.DAT", 10); },
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        EXPECT_NE(c.write(), 0);
        EXPECT_EQ(platform::last_failure_reason(), c.reason);
        // A 10-byte record fits within the 64-byte limit, so this replacement succeeds.
        EXPECT_EQ(write_through("OTHER.DAT", 10), 0);
        EXPECT_EQ(platform::last_failure_reason(), "");  // a success forgets it
    }
}

namespace {

// Replaces every permission bit of `name` with `mode`.
void set_mode(const char* name, fs::perms mode) { fs::permissions(name, mode, fs::perm_options::replace); }

// Read permission for owner, group and others, with no write permission for anyone.
constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

// The status of opening `name` for replacement, and the reason given.
std::pair<int, std::string> open_for_replacement(const char* name, OpenMode mode = OpenMode::SafeReplace) {
    int status = -99;
    platform::open_unit(5, name, mode, &status);
    std::pair<int, std::string> result{status, platform::last_failure_reason()};
    platform::close_unit(5);
    return result;
}

}  // namespace

// The rename of a replacement needs only the folder's permission; the file's own must stop it,
// also for root (the tests usually run as root), as a read-only attribute would.
TEST(SafeReplacement, AWriteProtectedTargetIsKeptWhoeverWrites) {
    struct Case {
        const char* what;
        fs::perms mode;
        bool through_link;
    } cases[] = {
        {"read-only for everyone", kReadOnly, false},
        {"the group may write, its owner not", kReadOnly | fs::perms::group_write, false},
        {"a link to a read-only file", kReadOnly, true},
    };
    for (const OpenMode mode : {OpenMode::SafeReplace, OpenMode::SafeReplaceUnsynced}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            TempFolder folder;
            // Through a link, the read-only file is real.dat, and OUT.DAT is a link to it that is
            // made after the mode is set.
            const char* file = c.through_link ? "real.dat" : "OUT.DAT";
            TempFolder::write(file, "old\r\n");
            set_mode(file, c.mode);
            if (c.through_link) fs::create_symlink("real.dat", "OUT.DAT");
            const std::vector<std::string> before = entries();

            // "out.dat" finds OUT.DAT, and the open itself is refused with Permission denied,
            // before anything is written.
            EXPECT_EQ(open_for_replacement("out.dat", mode),
                      std::make_pair(platform::kStatusOpenFailed, std::string("Permission denied")));
            EXPECT_EQ(TempFolder::read(file), "old\r\n");
            // Comparing with the entries from before the open shows that no new file was left.
            EXPECT_EQ(entries(), before);
            EXPECT_EQ(fs::is_symlink("OUT.DAT"), c.through_link);
        }
    }
    // Without a status pointer, the same refusal ends the program with status 1 and leaves the
    // file as it was.
    TempFolder folder;
    TempFolder::write("NOMES", "old\r\n");
    set_mode("NOMES", kReadOnly);
    const ProgramEnd end = run_to_end([] { platform::open_unit(5, "NOMES", OpenMode::SafeReplace); });
    EXPECT_EQ(end.status, 1);
    EXPECT_TRUE(contains(end.report, "Permission denied")) << end.report;
    EXPECT_EQ(TempFolder::read("NOMES"), "old\r\n");
}

// A user may replace what the system lets that user write, and nothing else, even in a folder
// where anyone may create files.
TEST(SafeReplacement, AnotherUsersFileIsReplacedOnlyWhenItsPermissionsAllow) {
    // Only root can give a file to another user, so the test is skipped for anyone else.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    struct Case {
        const char* what;
        fs::perms mode;
        int status;
        const char* contents_after;
    } cases[] = {
        {"writable by its owner only", fs::perms::owner_read | fs::perms::owner_write | kReadOnly, platform::kStatusOpenFailed,
         "old\r\n"},
        {"writable by everyone", fs::perms::all, 0, "new\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // The folder is opened to everyone without the sticky bit, so the other user may create
        // and rename files in it.
        set_mode(".", fs::perms::all);
        TempFolder::write("OUT.DAT", "old\r\n");
        set_mode("OUT.DAT", c.mode);
        // The lambda runs as another user and reports whether the step came out as the case
        // expects. That is success for the file everyone may write, and a Permission denied reason
        // from the open for the file only its owner may write.
        const std::optional<bool> held = holds_for_other_user([&] {
            int status = -99;
            platform::open_unit(5, "OUT.DAT", OpenMode::SafeReplace, &status);
            // The reason is read before the write and the close, which are still called on the
            // unit.
            const std::string reason = platform::last_failure_reason();
            platform::write_record(5, "new", &status);
            platform::close_unit(5, &status);
            return c.status == 0 ? status == 0 : reason == "Permission denied";
        });
        ASSERT_TRUE(held.has_value());
        EXPECT_TRUE(*held);
        EXPECT_EQ(TempFolder::read("OUT.DAT"), c.contents_after);
        // Either way only OUT.DAT remains, with no new file left beside it.
        EXPECT_EQ(entries(), std::vector<std::string>{"OUT.DAT"});
    }
}

// A writer killed during a replacement leaves its temporary; the next replacement in that
// folder removes it, but never the temporary of a writer that still runs, nor a user's own
// hidden file that merely looks numbered (".data.txt.2024.05" once vanished so).
TEST(SafeReplacement, OnlyTemporariesOfWritersThatNoLongerRunAreRemoved) {
    TempFolder folder;
    // ended_process forks a child that exits at once and waits for it, so this id names a process
    // that no longer runs.
    const std::string dead = std::to_string(ended_process());
    const std::string alive = std::to_string(::getpid());
    // The parent of the test process: a writer that still runs but is not this process.
    const std::string other_alive = std::to_string(::getppid());
    const std::string here = "." + std::string(platform::this_machine_tag());
    // A tag that differs from this machine's: when this machine's tag is ".0000abcd", ".0000abce"
    // is used instead.
    const std::string elsewhere = here == ".0000abcd" ? ".0000abce" : ".0000abcd";
    struct Case {
        std::string name;
        bool removed;
    };
    // A temporary's name is a dot, the target's name, "~unfinished.", the writer's process id, a
    // number and this machine's tag. Only names that match all of this, and whose writer no longer
    // runs, are expected to be removed, whichever target they belong to.
    const Case cases[] = {
        {".OUT.DAT~unfinished." + dead + ".0" + here, true},
        {".OUT.DAT~unfinished." + dead + ".17" + here, true},
        {".OTHER.DAT~unfinished." + dead + ".0" + here, true},  // another file's, in the same folder
        {".OUT.DAT~unfinished." + alive + ".99" + here, false},
        {".OUT.DAT~unfinished." + other_alive + ".0" + here, false},
        // Another machine's writer may run, whatever the process numbers of this one say; a name
        // that says no machine may be another's too.
        {".OUT.DAT~unfinished." + dead + ".0" + elsewhere, false},
        {".OUT.DAT~unfinished." + dead + ".0", false},
        {".OUT.DAT~unfinished." + dead + ".x" + here, false},
        {"OUT.DAT~unfinished." + dead + ".0" + here, false},  // not hidden: a user's
        {".OUT.DAT." + dead + ".5", false},            // numbered like a temporary, no marker
        {".OUT.DAT.2024.05", false},
        {".data.txt." + dead + ".0", false},
    };
    std::vector<std::string> kept = {"OUT.DAT"};
    for (const Case& c : cases) {
        // Every candidate gets the content "cut", and those expected to stay are listed beside
        // OUT.DAT.
        TempFolder::write(c.name, "cut");
        if (!c.removed) kept.push_back(c.name);
    }
    TempFolder::write("OUT.DAT", "old\r\n");

    // This replacement in the folder is what removes the temporaries of writers that have ended.
    platform::open_unit(5, "OUT.DAT", OpenMode::SafeReplace);
    platform::write_record(5, "new");
    platform::close_unit(5);

    // The list is sorted to compare with entries(), which returns its names sorted.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(entries(), kept);
    EXPECT_EQ(TempFolder::read("OUT.DAT"), "new\r\n");
}
