// The project file beside a project bitmap: its name, what a good file puts in the state, and
// that a short or odd one puts nothing there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/runtime/units.h"
#include "tessara/digitizing_state.h"
#include "tessara/digitizing/mark_table.h"
#include "tessara/project/project_file.h"
#include "tests/tessara/tessara_fixture.h"
#include "tests/working_folder.h"

namespace tessara::testing {
namespace {

// project_file_name trims trailing blanks, drops the last three characters whatever they are, and
// appends "dat": "x.jpeg" becomes "x.j" plus "dat", giving "x.jdat", and "/p/Graph.BMP   " loses
// its blanks before "BMP" goes. A name of three characters or fewer loses everything and gives
// just "dat".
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
    // Each failure is tagged with the input name, since the cases share one loop.
    for (const auto& c : cases) EXPECT_EQ(project_file_name(c.bitmap), c.project) << c.bitmap;
}

// Every test builds its own fixture, so each starts from a reset digitizing state and a cleared
// mark table; no value left by an earlier test can satisfy an expectation.
class ProjectFile : public ::testing::Test {
protected:
    ProjectFile() {
        reset_digitizing_state();
        clear_mark_table();
    }

    // The refusal, nullptr when the project was read.
    const Bilingual* refusal_of(const std::string& content) {
        // The project file is written as p1.dat, but the read is given the bitmap's name, p1.bmp.
        // read_project_file finds the file by the naming rule tested above, so these tests check
        // that rule too.
        folder_.write("p1.dat", content);
        return read_project_file((folder_.path() / "p1.bmp").string());
    }
    bool read(const std::string& content) { return refusal_of(content) == nullptr; }

    WorkingFolder folder_;
};

// kSixMarks calibrates X linearly from 0 to 10 and Y logarithmically from 10 to 1000, with six
// marks.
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
    // Marks are numbered from 1, so slot i is checked against element i - 1.
    const int xs[] = {100, 500, 100, 100, 300, 420};
    const int ys[] = {800, 800, 800, 400, 700, 480};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(s.MARK_X(i), xs[i - 1]) << i;
        EXPECT_EQ(s.MARK_Y(i), ys[i - 1]) << i;
    }
    // Slots past the count keep the -1 a cleared table holds. VALUE_X stays 0, because reading
    // fills in only pixel marks and never the values they convert to.
    EXPECT_EQ(s.MARK_X(7), -1);
    EXPECT_EQ(s.VALUE_X(5), 0.0f);  // converting is the caller's work
}

TEST_F(ProjectFile, RecordsMaySpreadOverLinesEndInLineFeedsAndCarryComments) {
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
    // Each layout is read from a fresh state, so one layout cannot pass on values left by the
    // layout read before it.
    for (const char* layout : layouts) {
        SCOPED_TRACE(layout);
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

// A file that fails leaves the state as it was, whatever the file held and however far it was
// read: no value of it is taken.
TEST_F(ProjectFile, FailedReadLeavesTheStateAsItWas) {
    struct Case {
        const char* what;
        std::string content;
    };
    // The failing counts are 3 and 4 (below the five that CountsFromFiveToTheWholeTableAreRead
    // shows to be the least read), counts above the table or negative, and eight announced with
    // only seven present. The other cases fail partway through a record.
    const Case cases[] = {
        {"eight announced, seven there",
         " 0.0 10.0 0.0 100.0 8 F F\n 1 1\n 2 2\n 3 3\n 4 4\n 5 5\n 6 6\n 7 7\n"},
        {"three marks", " 0.0 10.0 0.0 100.0 3 F F\n 1 1\n 2 2\n 3 3\n"},
        {"four marks", " 0.0 10.0 0.0 100.0 4 F F\n 1 1\n 2 2\n 3 3\n 4 4\n"},
        {"more than the table holds", " 0.0 10.0 0.0 100.0 1505 F F\n 1 1\n"},
        {"a count far out", " 0.0 10.0 0.0 100.0 2000 F F\n 1 1\n"},
        {"a negative count", " 0.0 10.0 0.0 100.0 -6 F F\n 1 1\n"},
        {"letters for a mark", " 0.0 10.0 0.0 100.0 5 F F\n 1 1\n 2 2\n x 3\n 4 4\n 5 5\n"},
        {"a mark left out", " 0.0 10.0 0.0 100.0 5 F F\n 1 1\n 2 2\n 3 /\n 4 4\n 5 5\n"},
        {"a null mark", " 0.0 10.0 0.0 100.0 5 F F\n 1 1\n 2 2\n ,3\n 4 4\n 5 5\n"},
        {"a count left out", " 0.0 10.0 0.0 100.0 /\n 1 1\n"},
        {"a record cut short", " 0.0 10.0"},
        {"a flag that is no logical", " 0.0 10.0 0.0 100.0 5 F maybe\n"},
        {"letters for a value", " 0.0 ten 0.0 100.0 5 F F\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_digitizing_state();
        DigitizingState& s = DIGITIZING_STATE;
        clear_mark_table();
        // Mark 9, VALUE_X(9), XMAX and LOG_X are set as an earlier project left them. After the
        // failed read they must still hold exactly these values, and every other slot must still
        // be -1.
        s.MARK_COUNT = 9;  // from an earlier project
        s.MARK_X(9) = 40;
        s.MARK_Y(9) = 50;
        s.VALUE_X(9) = 2.5f;
        s.XMAX = 7.0f;
        s.LOG_X = true;
        EXPECT_FALSE(read(c.content));
        EXPECT_EQ(s.MARK_COUNT, 9);
        // Every slot up to kMaxMarks is scanned, so even a partial write is caught, such as the
        // seven marks of the "eight announced" case landing in slots 1 to 7. ASSERT stops at the
        // first bad slot instead of reporting hundreds.
        for (int i = 1; i <= kMaxMarks; ++i) {
            ASSERT_EQ(s.MARK_X(i), i == 9 ? 40 : -1) << i;
            ASSERT_EQ(s.MARK_Y(i), i == 9 ? 50 : -1) << i;
        }
        EXPECT_EQ(s.VALUE_X(9), 2.5f);
        EXPECT_EQ(s.XMAX, 7.0f);
        EXPECT_EQ(s.XMIN, 0.0f);
        EXPECT_TRUE(s.LOG_X);
    }
}

// 5 and kMaxMarks are the two ends of the range of counts accepted.
TEST_F(ProjectFile, CountsFromFiveToTheWholeTableAreRead) {
    for (int count : {5, kMaxMarks}) {
        SCOPED_TRACE(count);
        reset_digitizing_state();
        clear_mark_table();
        std::string content = " 0.0 10.0 0.0 100.0 " + std::to_string(count) + " F F\r\n" +
                              " 100 800\r\n 500 800\r\n 100 800\r\n 100 400\r\n";
        // The fifth and later marks are (i, 1000 + i), so the last mark tells whether the count
        // was honoured: for a count of 5 it must be (5, 1005).
        for (int i = 5; i <= count; ++i)
            content += " " + std::to_string(i) + " " + std::to_string(1000 + i) + "\r\n";
        ASSERT_TRUE(read(content));
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, count);
        EXPECT_EQ(DIGITIZING_STATE.MARK_X(count), count);
        EXPECT_EQ(DIGITIZING_STATE.MARK_Y(count), 1000 + count);
    }
}

// A missing project file is refused without touching the state, and the read must not create the
// file it looked for.
TEST_F(ProjectFile, MissingFileFailsAndIsNotCreated) {
    DIGITIZING_STATE.MARK_COUNT = 6;
    EXPECT_NE(read_project_file((folder_.path() / "p2.bmp").string()), nullptr);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 6);
    EXPECT_FALSE(folder_.exists("p2.dat"));
}

// P1.DAT is found for p1.bmp even though the case differs in both the stem and the extension.
TEST_F(ProjectFile, NameIsMatchedWithoutRegardToCase) {
    folder_.write("P1.DAT", kSixMarks);
    EXPECT_EQ(read_project_file((folder_.path() / "p1.bmp").string()), nullptr);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 6);
}

// A project is refused, saying why, when its file is missing or damaged, and when its axes
// cannot convert marks: the refusal names the cause in both languages and takes nothing, so
// that such axes never reach the value box or a saved file.
TEST_F(ProjectFile, RefusalsNameTheCause) {
    // Marks 1 to 4 are the Xmin, Xmax, Ymin and Ymax marks, and 5 and 6 are points. The case names
    // show this: changing mark 2 to (100, 800) puts Xmin and Xmax on one pixel.
    const std::string marks_of_six = " 100 800\n 500 800\n 100 800\n 100 400\n 300 700\n 420 480\n";
    struct Case {
        const char* what;
        const char* content;  // nullptr: no project file
        std::string marks;
        const char* english;
        const char* portuguese;
    };
    // In "parallel axes" both axes are horizontal, X along y = 800 and Y from (100, 700) to (300,
    // 700). In the tilted case X runs (400, -400) and Y runs (-100, 100), so the two directions
    // are parallel and the axes are refused.
    const Case cases[] = {
        {"missing", nullptr, "", "The opening of the project failed! File not found:\n",
         "A abertura do projeto falhou! Arquivo não encontrado:\n"},
        {"damaged", " 0.0 10.0 0.0 100.0 6 F F\n 100 800\n x\n", "",
         "The opening of the project failed! Corrupted file?\n",
         "A abertura do projeto falhou! Arquivo corrompido?\n"},
        {"an axis value that is not a number", " 0.0 nan 10.0 1000.0 6 F T\n", marks_of_six,
         "The opening of the project failed! Corrupted file?\n",
         "A abertura do projeto falhou! Arquivo corrompido?\n"},
        {"an infinite axis value", " -inf 10.0 10.0 1000.0 6 F T\n", marks_of_six,
         "The opening of the project failed! Corrupted file?\n",
         "A abertura do projeto falhou! Arquivo corrompido?\n"},
        {"an axis value left out", " 0.0,,10.0,1000.0,6,F,T\n", marks_of_six,
         "The opening of the project failed! Corrupted file?\n",
         "A abertura do projeto falhou! Arquivo corrompido?\n"},
        {"Xmax not above Xmin", " 10.0 10.0 10.0 1000.0 6 F T\n", marks_of_six,
         "The opening of the project failed! Xmax must be GREATER than Xmin:\n",
         "A abertura do projeto falhou! Xmax tem que ser MAIOR que Xmin:\n"},
        {"Ymax below Ymin", " 0.0 10.0 10.0 1.0 6 F F\n", marks_of_six,
         "The opening of the project failed! Ymax must be GREATER than Ymin:\n",
         "A abertura do projeto falhou! Ymax tem que ser MAIOR que Ymin:\n"},
        {"log y minimum 0", " 0.0 10.0 0.0 1000.0 6 F T\n", marks_of_six,
         "The opening of the project failed! It exists incompatible values with the logarithmic "
         "scale (Y):\n",
         "A abertura do projeto falhou! Existe valores incompatíveis com a escala logarítmica "
         "(Y):\n"},
        {"log x minimum -1", " -1.0 10.0 10.0 1000.0 6 T T\n", marks_of_six,
         "The opening of the project failed! It exists incompatible values with the logarithmic "
         "scale (X):\n",
         "A abertura do projeto falhou! Existe valores incompatíveis com a escala logarítmica "
         "(X):\n"},
        {"Xmin and Xmax marks on one pixel", " 0.0 10.0 10.0 1000.0 6 F T\n",
         " 100 800\n 100 800\n 100 800\n 100 400\n 300 700\n 420 480\n",
         "The opening of the project failed! The two marks of one axis lie on the same pixel:\n",
         "A abertura do projeto falhou! As duas marcas de um eixo estão sobre o mesmo pixel:\n"},
        {"Ymin and Ymax marks on one pixel", " 0.0 10.0 10.0 1000.0 6 F T\n",
         " 100 800\n 500 800\n 100 400\n 100 400\n 300 700\n 420 480\n",
         "The opening of the project failed! The two marks of one axis lie on the same pixel:\n",
         "A abertura do projeto falhou! As duas marcas de um eixo estão sobre o mesmo pixel:\n"},
        {"parallel axes", " 0.0 10.0 10.0 1000.0 6 F T\n",
         " 100 800\n 500 800\n 100 700\n 300 700\n 300 700\n 420 480\n",
         "The opening of the project failed! The X and Y axes lie along one line:\n",
         "A abertura do projeto falhou! Os eixos X e Y estão sobre uma mesma linha:\n"},
        {"axes along one line, tilted", " 0.0 10.0 10.0 1000.0 6 F T\n",
         " 100 800\n 500 400\n 300 600\n 200 700\n 300 700\n 420 480\n",
         "The opening of the project failed! The X and Y axes lie along one line:\n",
         "A abertura do projeto falhou! Os eixos X e Y estão sobre uma mesma linha:\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset_digitizing_state();
        clear_mark_table();
        DIGITIZING_STATE.MARK_COUNT = 9;
        // The file a previous case wrote is removed first, so that the "missing" case truly has no
        // file.
        std::filesystem::remove(folder_.path() / "p1.dat");
        if (c.content) folder_.write("p1.dat", c.content + c.marks);
        const Bilingual* refusal = read_project_file((folder_.path() / "p1.bmp").string());
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->english, c.english);
        EXPECT_EQ(refusal->portuguese, c.portuguese);
        // A refusal takes nothing. XMAX stays at the reset 0 even though every file here gives 10,
        // and the count stays at the 9 set above.
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 9);
        EXPECT_EQ(DIGITIZING_STATE.MARK_X(5), -1);
        EXPECT_EQ(DIGITIZING_STATE.XMAX, 0.0f);
    }
    // The usual upright and a tilted calibration, Xmin and Ymin on one pixel, are read.
    reset_digitizing_state();
    // The six marks of the cases above are accepted once the axis values are valid. In the second
    // file X runs (400, -100) and Y runs (100, -400), which are not parallel, and Xmin and Ymin
    // sharing the pixel (100, 800) is allowed.
    EXPECT_TRUE(read(std::string(" 0.0 10.0 10.0 1000.0 6 F T\n") + marks_of_six));
    EXPECT_TRUE(read(" 0.0 10.0 1.0 10.0 6 F F\n 100 800\n 500 700\n 100 800\n 200 400\n"
                     " 300 700\n 420 480\n"));
}

}  // namespace
}  // namespace tessara::testing
