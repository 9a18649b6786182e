/*
 * Tests the numbered units through which the program reads and writes files. open_unit finds an
 * existing file or folder whatever the case of the name asked, and keeps the spelling given for a
 * part that is missing. It opens in one of four modes. Records are read with CRLF or LF endings
 * and always written with CRLF. A call given a status pointer reports failure there; without one,
 * a fatal report names the operation, unit and file, and the program exits with 1. Units are
 * flushed at exit and kept apart per thread. Each test works in a TempFolder, whose end closes all
 * units.
 */
#include "platform/runtime/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/list_io.h"
#include "platform/runtime/program_exit.h"
#include "tests/runtime/temp_folder.h"

namespace fs = std::filesystem;
using platform::OpenMode;

namespace {

// Sorted so a test can compare against a fixed list whatever order the directory iterator gives.
std::vector<std::string> folder_entries(const fs::path& folder = ".") {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A file as created on disk and the spelling the program asks for it by.
struct CaseName {
    const char* on_disk;
    const char* asked;
};

}  // namespace

TEST(Units, NamesMatchExistingEntriesOfAnyCase) {
    const CaseName cases[] = {
        {"PREDICT_SUP.DAT", "Predict_sup.dat"},
        {"INIFIM.D", "inifim.d"},
        {"dt_temp", "DT_temp"},
        {"sub/Curve.DAT", "SUB\\curve.dat"},  // '\' separates folders, each matched by case
    };
    for (const CaseName& c : cases) {
        SCOPED_TRACE(c.asked);
        TempFolder folder;
        // Makes the folder part of on_disk, or "." when it has none, so that "sub/Curve.DAT" gets
        // its "sub".
        fs::create_directories(fs::path(c.on_disk).parent_path().empty() ? "." : fs::path(c.on_disk).parent_path());
        TempFolder::write(c.on_disk, "7 first\r\n");
        // The name comes back as it is on disk: "SUB\\curve.dat" resolves to "sub/Curve.DAT".
        EXPECT_EQ(platform::resolve_name(c.asked), fs::path(c.on_disk));
        EXPECT_TRUE(platform::file_exists(c.asked));

        // Starts at -99 so a call that never sets the status fails the check against 0.
        int status = -99;
        platform::open_unit(3, c.asked, OpenMode::Existing, &status);
        ASSERT_EQ(status, 0);
        std::string record;
        EXPECT_TRUE(platform::read_record(3, record, &status));
        EXPECT_EQ(record, "7 first");
        platform::close_unit(3);
    }
}

TEST(Units, ReplacingAnExistingFileOfOtherCaseRewritesThatFile) {
    TempFolder folder;
    TempFolder::write("PREDICT_SUP.DAT", "old contents that are longer\r\n");
    // Replace is asked for by a spelling that matches PREDICT_SUP.DAT only when case is ignored.
    platform::open_unit(4, "Predict_sup.dat", OpenMode::Replace);
    platform::write_record(4, " 1.5");
    platform::close_unit(4);
    // A single entry shows the file was rewritten rather than a Predict_sup.dat made beside it,
    // and none of the longer old contents remain.
    EXPECT_EQ(folder_entries(), std::vector<std::string>{"PREDICT_SUP.DAT"});
    EXPECT_EQ(TempFolder::read("PREDICT_SUP.DAT"), " 1.5\r\n");
}

TEST(Units, MissingNamesKeepTheSpellingGiven) {
    TempFolder folder;
    fs::create_directory("Data");
    // Trailing blanks are dropped, the existing folder takes its spelling on disk, "Data", and the
    // missing file keeps "New_File.Dat".
    EXPECT_EQ(platform::resolve_name("data\\New_File.Dat   "), fs::path("Data/New_File.Dat"));
    platform::open_unit(2, "data\\New_File.Dat", OpenMode::New);
    platform::close_unit(2);
    EXPECT_EQ(folder_entries("Data"), std::vector<std::string>{"New_File.Dat"});
    EXPECT_FALSE(platform::file_exists("data\\other.dat"));
}

TEST(Units, OpenModes) {
    // Per mode, with and without an existing FILE.DAT: Existing fails when the file is missing,
    // New fails when it exists and keeps it, Replace leaves it empty either way, and OpenOrCreate
    // keeps old contents or creates the file.
    struct Case {
        OpenMode mode;
        bool exists_before;
        int status;
        bool exists_after;
        const char* contents_after;
    } cases[] = {
        {OpenMode::Existing, true, 0, true, "old\r\n"},
        {OpenMode::Existing, false, platform::kStatusOpenFailed, false, ""},
        {OpenMode::New, true, platform::kStatusOpenFailed, true, "old\r\n"},
        {OpenMode::New, false, 0, true, ""},
        {OpenMode::Replace, true, 0, true, ""},
        {OpenMode::Replace, false, 0, true, ""},
        {OpenMode::OpenOrCreate, true, 0, true, "old\r\n"},
        {OpenMode::OpenOrCreate, false, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " exists " << c.exists_before);
        TempFolder folder;
        if (c.exists_before) TempFolder::write("FILE.DAT", "old\r\n");
        int status = -99;
        // Asked for in lower case, so an existing FILE.DAT is found only through the case match.
        platform::open_unit(1, "file.dat", c.mode, &status);
        EXPECT_EQ(status, c.status);
        platform::close_unit(1);
        // Either spelling counts, since a created file may keep the spelling asked.
        EXPECT_EQ(fs::exists("FILE.DAT") || fs::exists("file.dat"), c.exists_after);
        if (c.exists_after) {
            EXPECT_EQ(TempFolder::read(platform::resolve_name("file.dat")), c.contents_after);
        }
    }
}

TEST(Units, OpeningAFolderFails) {
    TempFolder folder;
    fs::create_directory("Stuff");
    int status = 0;
    // A name matching a folder fails even in the mode that would otherwise create a file.
    platform::open_unit(1, "stuff", OpenMode::OpenOrCreate, &status);
    EXPECT_EQ(status, platform::kStatusOpenFailed);
}

TEST(Units, RecordsReadWithCrLfOrLfAndWrittenWithCrLf) {
    TempFolder folder;
    // Mixed endings, an empty record between them, and a last record with no ending.
    TempFolder::write("in.txt", "x 1\r\n\ny\r\nlast without end");
    platform::open_unit(5, "IN.TXT", OpenMode::Existing);
    std::string record;
    for (const char* expected : {"x 1", "", "y", "last without end"}) {
        ASSERT_TRUE(platform::read_record(5, record));
        EXPECT_EQ(record, expected);
    }
    for (int attempt = 0; attempt < 3; ++attempt) {  // end of file, every time
        int status = 0;
        // Each read past the end returns false with the end-of-file status, not some other failure
        // on a later try.
        EXPECT_FALSE(platform::read_record(5, record, &status));
        EXPECT_EQ(status, platform::kStatusEndOfFile);
    }
    platform::close_unit(5);

    platform::open_unit(6, "out.txt", OpenMode::New);
    platform::write_record(6, "first");
    platform::write_record(6, "");
    platform::write_record(6, "  3");
    platform::close_unit(6);
    // Every record, the empty one too, ends with CRLF.
    EXPECT_EQ(TempFolder::read("out.txt"), "first\r\n\r\n  3\r\n");
}

TEST(Units, WritingAfterReadingEndsTheFileThere) {
    TempFolder folder;
    TempFolder::write("idioma", "1\r\n2\r\n3\r\n");
    // One record read, then one written: the write replaces everything after the first record, so
    // "2" and "3" are gone.
    platform::open_unit(3, "IDIOMA", OpenMode::OpenOrCreate);
    std::string record;
    platform::read_record(3, record);
    platform::write_record(3, "9");
    platform::close_unit(3);
    EXPECT_EQ(TempFolder::read("idioma"), "1\r\n9\r\n");

    platform::open_unit(3, "idioma", OpenMode::OpenOrCreate);
    // Reopened, the unit starts at the first record; writing there and closing cuts the file after
    // it.
    platform::write_record(3, "2");  // a shorter text leaves nothing of the old one behind
    platform::close_unit(3);
    EXPECT_EQ(TempFolder::read("idioma"), "2\r\n");
}

TEST(Units, UnreadRecordIsReadAgain) {
    TempFolder folder;
    TempFolder::write("f", "a\nb\n");
    platform::open_unit(1, "f", OpenMode::Existing);
    std::string record;
    platform::read_record(1, record);
    // Steps back over the record just read, so the next read gives "a" again and the one after it
    // "b".
    platform::unread_record(1);
    platform::read_record(1, record);
    EXPECT_EQ(record, "a");
    platform::read_record(1, record);
    EXPECT_EQ(record, "b");
}

TEST(Units, CloseAndDeleteAndUnitsNotOpen) {
    TempFolder folder;
    platform::open_unit(8, "AVS", OpenMode::Replace);
    platform::write_record(8, "1");
    // The name as it was opened, until the unit is closed.
    EXPECT_EQ(platform::unit_file_name(8), "AVS");
    int status = -99;
    platform::close_unit_and_delete(8, &status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists("AVS"));
    EXPECT_EQ(platform::unit_file_name(8), "");

    platform::close_unit(8, &status);  // closing a unit that is not open is no failure
    EXPECT_EQ(status, 0);
    std::string record;
    // Given a status, reading or writing a unit that is not open reports kStatusNotOpen instead of
    // ending the program.
    EXPECT_FALSE(platform::read_record(8, record, &status));
    EXPECT_EQ(status, platform::kStatusNotOpen);
    platform::write_record(8, "x", &status);
    EXPECT_EQ(status, platform::kStatusNotOpen);
}

TEST(Units, FailureWithoutStatusIsFatalReportNamingOperationUnitAndFile) {
    struct Case {
        const char* name;
        std::function<void()> action;
        std::vector<std::string> words;
    };
    // Each case fails without a status pointer; the words must all appear in the fatal text.
    const std::vector<Case> cases = {
        {"open", [] { platform::open_unit(7, "Missing.dat", OpenMode::Existing); },
         {"open", "unit 7", "Missing.dat"}},
        {"read at end",
         [] {
             // Replace leaves EMPTY.DAT empty, so the first read meets end of file.
             platform::open_unit(9, "EMPTY.DAT", OpenMode::Replace);
             std::string record;
             platform::read_record(9, record);
         },
         {"read", "end of file", "unit 9", "EMPTY.DAT"}},
        {"bad value",
         [] {
             TempFolder::write("DADOS.DAD", "abc\r\n");
             platform::open_unit(12, "dados.dad", OpenMode::Existing);
             std::int32_t m = 0;
             // "abc" cannot be read as an integer; the report names the file as it is on disk,
             // "DADOS.DAD", not as asked.
             platform::read_list(12, {&m});
         },
         {"read", "unit 12", "DADOS.DAD"}},
        {"write not open", [] { platform::write_record(13, "x"); }, {"write", "unit 13"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::string caption, text;
        // Catches the caption and text of the report instead of letting them reach stderr.
        platform::set_fatal_report_sink([&](const std::string& cap, const std::string& t) {
            caption = cap;
            text = t;
        });
        // Throwing from the exit hook lets the test go on after the failure and read the status,
        // expected to be 1.
        platform::set_exit_hook([](int status) { throw platform::ProgramExit{status}; });
        int exit_status = -99;
        try {
            c.action();
        } catch (const platform::ProgramExit& exit) {
            exit_status = exit.status;
        }
        // Both are cleared before the checks, so the tests that follow report and exit by default.
        platform::set_exit_hook(nullptr);
        platform::set_fatal_report_sink(nullptr);
        EXPECT_EQ(exit_status, 1);
        EXPECT_FALSE(caption.empty());
        for (const std::string& word : c.words) EXPECT_NE(text.find(word), std::string::npos) << text;
    }
}

TEST(UnitsDeathTest, FatalReportGoesToStderrAndExitsWithOne) {
    TempFolder folder;
    // With no sink or hook set, the report is written to stderr, matched here by a pattern, and
    // the process exits with 1.
    EXPECT_EXIT(platform::open_unit(7, "nothing.dat", OpenMode::Existing), testing::ExitedWithCode(1),
                "open.*unit 7.*nothing.dat");
}

TEST(UnitsDeathTest, UnitsAreFlushedAndClosedAtEveryEnd) {
    TempFolder folder;
    // Opens unit 1, writes a record and ends the process without closing the unit; the parent then
    // reads what reached the disk.
    const auto write_and_end = [](const char* name, auto end) {
        platform::open_unit(1, name, OpenMode::Replace);
        platform::write_record(1, "kept");
        end();
    };
    EXPECT_EXIT(write_and_end("by_exit.txt", [] { std::exit(0); }), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(write_and_end("ended_by_EXIT.txt", [] { platform::EXIT(3); }), testing::ExitedWithCode(3), "");
    EXPECT_EQ(TempFolder::read("by_exit.txt"), "kept\r\n");
    EXPECT_EQ(TempFolder::read("ended_by_EXIT.txt"), "kept\r\n");
}

// Each thread opens, writes and closes its own unit; both files then hold all 500 numbers in
// order, so no record went to the other thread's file.
TEST(Units, TwoThreadsUseTheirOwnUnits) {
    TempFolder folder;
    const auto writer = [](int unit, std::string name) {
        platform::open_unit(unit, name, OpenMode::Replace);
        for (int i = 0; i < 500; ++i) platform::write_record(unit, std::to_string(i));
        platform::close_unit(unit);
    };
    std::thread a(writer, 1, "a.txt"), b(writer, 2, "b.txt");
    a.join();
    b.join();
    std::string expected;
    for (int i = 0; i < 500; ++i) expected += std::to_string(i) + "\r\n";
    EXPECT_EQ(TempFolder::read("a.txt"), expected);
    EXPECT_EQ(TempFolder::read("b.txt"), expected);
}
