// Reading a residual file and ordering its points.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/units.h"
#include "residra/residual_data.h"
#include "residra/residual_files.h"
#include "tests/working_folder.h"

namespace residra {
namespace {

// Writes the text to RES.DAT in the working folder and loads it back, expecting the load to
// succeed. Each call overwrites the same file, so one test can call it several times.
ResidualData load(const WorkingFolder& folder, const std::string& content) {
    folder.write("RES.DAT", content);
    ResidualData data;
    EXPECT_TRUE(load_residual_file("RES.DAT", data));
    return data;
}

// Trace: "1  0.5  first point" gives point 1 and the words are ignored. "2" then "-0.25" on the
// next line give point 2. "3 abc" fails, so "4 1.0" is never read and N is 2.
TEST(ResidualFileReading, TakesPairsAcrossLinesAndStopsAtTheFirstUnreadableRecord) {
    WorkingFolder folder;
    // A line with one number takes its residual from the next line; text after the pair is
    // ignored; "abc" cannot be read and ends the reading.
    const ResidualData data =
        load(folder, "1  0.5  first point\r\n2\r\n-0.25\r\n3 abc\r\n4 1.0\r\n");
    ASSERT_EQ(data.N, 2);
    // Points are indexed from 1, not 0.
    EXPECT_EQ(data.X(1), 1.0f);
    EXPECT_EQ(data.Y(1), 0.5f);
    EXPECT_EQ(data.X(2), 2.0f);
    EXPECT_EQ(data.Y(2), -0.25f);
    EXPECT_FALSE(data.more_than_capacity);
}

TEST(ResidualFileReading, AnXValueWithoutItsResidualIsNotAPoint) {
    WorkingFolder folder;
    // The trailing "2" has no residual after it, so only the first pair counts. An empty file
    // still loads and gives N of 0.
    EXPECT_EQ(load(folder, "1 0.5\n2\n").N, 1);
    EXPECT_EQ(load(folder, "").N, 0);
}

TEST(ResidualFileReading, HoldsAtMostTheArraysCapacity) {
    WorkingFolder folder;
    std::string exactly_full;
    // Builds exactly kMaxPoints lines, with x running from 1 to kMaxPoints.
    for (int i = 1; i <= kMaxPoints; ++i) exactly_full += std::to_string(i) + " 0.1\n";

    ResidualData full = load(folder, exactly_full);
    EXPECT_EQ(full.N, kMaxPoints);
    EXPECT_FALSE(full.more_than_capacity);

    // The two extra lines are dropped, not written over the last point: the last kept x is still
    // 500, and only the flag records the overflow.
    ResidualData longer = load(folder, exactly_full + "501 0.2\n502 0.3\n");
    EXPECT_EQ(longer.N, kMaxPoints);
    EXPECT_TRUE(longer.more_than_capacity);
    EXPECT_EQ(longer.X(kMaxPoints), 500.0f);
}

TEST(ResidualFileReading, AMissingFileIsReportedAsSuch) {
    WorkingFolder folder;
    ResidualData data;
    EXPECT_FALSE(residual_file_exists("RES_Y.DAT"));
    EXPECT_FALSE(load_residual_file("RES_Y.DAT", data));
    // Written in lower case and looked up in mixed case.
    folder.write("res_y.dat", "1 1\n");
    EXPECT_TRUE(residual_file_exists("Res_y.dat"));  // names are matched without regard to case
}

// Trace of the stable order: the two x=1 points keep y 2 then 4, and the two x=3 points keep y 1
// then 3, so y becomes 6,2,4,5,1,3.
TEST(ResidualSort, OrdersByXAndKeepsTheFileOrderOfEqualX) {
    ResidualData data;
    const float xs[] = {3, 1, 3, 1, 2, -4};
    const float ys[] = {1, 2, 3, 4, 5, 6};
    data.N = 6;
    for (int i = 1; i <= data.N; ++i) {
        data.X(i) = xs[i - 1];
        data.Y(i) = ys[i - 1];
    }
    sort_by_x(data);
    const float sorted_x[] = {-4, 1, 1, 2, 3, 3};
    const float moved_y[] = {6, 2, 4, 5, 1, 3};
    for (int i = 1; i <= data.N; ++i) {
        EXPECT_EQ(data.X(i), sorted_x[i - 1]) << "point " << i;
        EXPECT_EQ(data.Y(i), moved_y[i - 1]) << "point " << i;
    }
}

}  // namespace
}  // namespace residra
