// The project file beside a project bitmap: its name, and what a good, short or odd file leaves
// in the state.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/units.h"
#include "tessara/digitizing_state.h"
#include "tessara/mark_table.h"
#include "tessara/project_file.h"
#include "tessara_fixture.h"
#include "tests/working_folder.h"

namespace tessara::testing {
namespace {

// The cases show the rule: trailing blanks are dropped, then the last three characters, whatever
// they are, give way to "dat", so "x.jpeg" keeps "x.j" and becomes "x.jdat", and a name of three
// characters or fewer leaves only "dat".
TEST(ProjectFileName, DropsTheLastThreeCharactersAndAddsDat) {
    struct Case {
        const char* bitmap;
        const char* project;
    };
    const Case cases[] = {
        {"fig1.bmp", "fig1.dat"},
        {"D:\\graphs\\p1.bmp", "D:\\graphs\\p1.dat"},
        {"/home/u/TB/Projects/p1.BMP", "/home/u/TB/Projects/p1.dat"},
        {"x.jpeg", "x.jdat"},        // not the extension: the last three characters
        {"/p/Graph.BMP   ", "/p/Graph.dat"},
        {"fig.bmp   ", "fig.dat"},   // trailing blanks are not part of the name
        {"ab", "dat"},
        {"abc", "dat"},
        {"", "dat"},
    };
    // The bitmap name goes into each failure message, since all the cases run in one test.
    for (const auto& c : cases) EXPECT_EQ(project_file_name(c.bitmap), c.project) << c.bitmap;
}

// Each test starts from a reset state and an empty mark table, so values left by another test
// cannot pass for ones the read set.
class ProjectFile : public ::testing::Test {
protected:
    ProjectFile() {
        reset_digitizing_state();
        clear_mark_table();
    }

    // The file is always written as p1.dat but read through the name p1.bmp, so every read also
    // goes through project_file_name.
    bool read(const std::string& content) {
        folder_.write("p1.dat", content);
        return read_project_file((folder_.path() / "p1.bmp").string());
    }

    WorkingFolder folder_;
};

// Read from kSixMarks, the state holds axis values 0, 10, 10 and 1000, a logarithmic Y axis and
// six marks, as the expectations below spell out.
TEST_F(ProjectFile, ReadsAxisValuesFlagsCountAndMarks) {
    ASSERT_TRUE(read(kSixMarks));
    const DigitizingState& s = DIGITIZING_STATE;
    EXPECT_EQ(s.XMIN, 0.0f);
    EXPECT_EQ(s.XMAX, 10.0f);
    EXPECT_EQ(s.YMIN, 10.0f);
    EXPECT_EQ(s.YMAX, 1000.0f);
    EXPECT_FALSE(s.LOG_X);
    EXPECT_TRUE(s.LOG_Y);
    EXPECT_EQ(s.MARK_COUNT, 6);
    const int xs[] = {100, 500, 100, 100, 300, 420};
    const int ys[] = {800, 800, 800, 400, 700, 480};
    // Marks are numbered from 1, so mark i is compared with entry i - 1 of the arrays.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(s.MARK_X(i), xs[i - 1]) << i;
        EXPECT_EQ(s.MARK_Y(i), ys[i - 1]) << i;
    }
    // A mark past the count keeps -1, the value of a cleared table.
    EXPECT_EQ(s.MARK_X(7), -1);
    EXPECT_EQ(s.VALUE_X(5), 0.0f);  // converting is the caller's work
}

TEST_F(ProjectFile, RecordsMaySpreadOverLinesEndInLineFeedsAndCarryComments) {
    // Each layout holds the same values as kSixMarks, so the file is read value by value rather
    // than line by line: CRLF endings and a missing final line feed are also accepted.
    const char* layouts[] = {
        // the first record over four lines, a mark over two
        "0.0, 10.0\n10.0\n1000.0 6\nF T\n100\n800\n500 800\n100 800\n100 400\n300 700\n420 480\n",
        // what follows the values on a line is ignored
        " 0.0 10.0 10.0 1000.0 6 F T first record\n 100 800 Xmin\n 500 800 9\n 100 800\n"
        " 100 400\n 300 700\n 420 480 last\n",
        // logicals in their long form, exponents
        "0e0 1.0E1 1d1 1.0D3 6 .FALSE. .TRUE.\r\n100 800\r\n500 800\r\n100 800\r\n100 400\r\n"
        "300 700\r\n420 480",
    };
    for (const char* layout : layouts) {
        SCOPED_TRACE(layout);
        // The reset inside the loop keeps marks from one layout from passing for the next.
        reset_digitizing_state();
        clear_mark_table();
        ASSERT_TRUE(read(layout));
        const DigitizingState& s = DIGITIZING_STATE;
        EXPECT_EQ(s.MARK_COUNT, 6);
        EXPECT_EQ(s.XMAX, 10.0f);
        EXPECT_EQ(s.YMIN, 10.0f);
        EXPECT_EQ(s.YMAX, 1000.0f);
        EXPECT_TRUE(s.LOG_Y);
        EXPECT_EQ(s.MARK_X(1), 100);
        EXPECT_EQ(s.MARK_Y(1), 800);
        EXPECT_EQ(s.MARK_X(6), 420);
        EXPECT_EQ(s.MARK_Y(6), 480);
    }
}

// A file that fails leaves no count and no mark, whatever it held; the values read before the
// failure stay.
TEST_F(ProjectFile, FailedReadLeavesNoMarks) {
    struct Case {
        const char* what;
        std::string content;
        float xmax_after;  // read before the failure, or the value it had
    };
    // Values before XMAX that cannot be read, and an empty file, stop the read with XMAX still 7.
    // Every later failure keeps the 10 already read: a short mark list, a count of three or four,
    // a count past the table or negative, or a bad mark.
    const Case cases[] = {
        {"eight announced, seven there",
         " 0.0 10.0 0.0 100.0 8 F F\n 1 1\n 2 2\n 3 3\n 4 4\n 5 5\n 6 6\n 7 7\n", 10.0f},
        {"three marks", " 0.0 10.0 0.0 100.0 3 F F\n 1 1\n 2 2\n 3 3\n", 10.0f},
        {"four marks", " 0.0 10.0 0.0 100.0 4 F F\n 1 1\n 2 2\n 3 3\n 4 4\n", 10.0f},
        {"more than the table holds", " 0.0 10.0 0.0 100.0 1505 F F\n 1 1\n", 10.0f},
        {"a count far out", " 0.0 10.0 0.0 100.0 2000 F F\n 1 1\n", 10.0f},
        {"a negative count", " 0.0 10.0 0.0 100.0 -6 F F\n 1 1\n", 10.0f},
        {"letters for a mark", " 0.0 10.0 0.0 100.0 5 F F\n 1 1\n 2 2\n x 3\n 4 4\n 5 5\n",
         10.0f},
        {"a mark left out", " 0.0 10.0 0.0 100.0 5 F F\n 1 1\n 2 2\n 3 /\n 4 4\n 5 5\n", 10.0f},
        {"a null mark", " 0.0 10.0 0.0 100.0 5 F F\n 1 1\n 2 2\n ,3\n 4 4\n 5 5\n", 10.0f},
        {"a count left out", " 0.0 10.0 0.0 100.0 /\n 1 1\n", 10.0f},
        {"a record cut short", " 0.0 10.0", 10.0f},
        {"a flag that is no logical", " 0.0 10.0 0.0 100.0 5 F maybe\n", 10.0f},
        {"letters for a value", " 0.0 ten 0.0 100.0 5 F F\n", 7.0f},
        {"empty", "", 7.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_digitizing_state();
        DigitizingState& s = DIGITIZING_STATE;
        clear_mark_table();
        // Setting a count and XMAX first shows that a failure clears the count itself and shows
        // which values were stored.
        s.MARK_COUNT = 9;  // from an earlier project
        s.XMAX = 7.0f;
        EXPECT_FALSE(read(c.content));
        EXPECT_EQ(s.MARK_COUNT, 0);
        // The whole table is checked, since a failed read may have stored some marks before it
        // stopped; ASSERT stops at the first bad entry.
        for (int i = 1; i <= kMaxMarks; ++i) {
            ASSERT_EQ(s.MARK_X(i), -1) << i;
            ASSERT_EQ(s.MARK_Y(i), -1) << i;
        }
        EXPECT_EQ(s.XMAX, c.xmax_after);
    }
}

TEST_F(ProjectFile, CountsFromFiveToTheWholeTableAreRead) {
    // Both ends of the accepted range are tried: five and the whole table. Mark i gets x = i and y
    // = 1000 + i, so the last mark shows it landed in its own place.
    for (int count : {5, kMaxMarks}) {
        SCOPED_TRACE(count);
        reset_digitizing_state();
        clear_mark_table();
        std::string content = " 0.0 10.0 0.0 100.0 " + std::to_string(count) + " F F\r\n";
        for (int i = 1; i <= count; ++i)
            content += " " + std::to_string(i) + " " + std::to_string(1000 + i) + "\r\n";
        ASSERT_TRUE(read(content));
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, count);
        EXPECT_EQ(DIGITIZING_STATE.MARK_X(count), count);
        EXPECT_EQ(DIGITIZING_STATE.MARK_Y(count), 1000 + count);
    }
}

TEST_F(ProjectFile, MissingFileFailsAndIsNotCreated) {
    // A count set beforehand shows that a missing file clears it too.
    DIGITIZING_STATE.MARK_COUNT = 6;
    EXPECT_FALSE(read_project_file((folder_.path() / "p2.bmp").string()));
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 0);
    EXPECT_FALSE(folder_.exists("p2.dat"));
}

// The file is written as P1.DAT but looked up as p1.dat, the name derived from p1.bmp.
TEST_F(ProjectFile, NameIsMatchedWithoutRegardToCase) {
    folder_.write("P1.DAT", kSixMarks);
    EXPECT_TRUE(read_project_file((folder_.path() / "p1.bmp").string()));
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 6);
}

}  // namespace
}  // namespace tessara::testing
