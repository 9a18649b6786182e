// The curve builder against fixture folders whose expected files were computed independently
// (data/make_fixtures.py): every byte of the five curve files and the marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/builder/working_folder.h"
#include "vektrum/curves/curve_builder.h"

namespace builder_test {
namespace {

void expect_outputs_match(const WorkingFolder& folder, const std::string& fixture) {
    const fs::path expected = data_dir() / fixture / "expected";
    for (const std::string& name : output_names()) {
        ASSERT_TRUE(folder.exists(name)) << fixture << ": " << name << " missing";
        EXPECT_EQ(folder.read(name), read_bytes(expected / name)) << fixture << ": " << name;
    }
}

class CurveFiles : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { reset_user_model(); }
};

// straight_line: model 6, k = 1, n = 5 (band factor t); cubic_many_points: one parameter,
// n = 35 (band factor 2), two x columns, CR LF line ends and comments after the values;
// sine_in_degrees: model 62 with the degrees flag; user_formula: model 0 from iteste.npa;
// no_fit: the start values, zero matrix and scale, values below 1.0E-35.
TEST_P(CurveFiles, MatchTheIndependentlyComputedFiles) {
    WorkingFolder folder(data_dir() / GetParam());
    vektrum::BUILD_CURVE_FILES();
    expect_outputs_match(folder, GetParam());
    // The interval file is left in place for the graph routine to delete.
    EXPECT_TRUE(folder.exists("INIFIM.D"));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CurveFiles,
                         ::testing::Values("straight_line", "cubic_many_points",
                                           "sine_in_degrees", "user_formula", "no_fit"));

// A second build in the same run takes nothing over from the first: not the fit matrix and
// scale after a no-fit result, not parameters beyond p.
TEST(CurveFilesInOneRun, SecondBuildKeepsNothingOfTheFirst) {
    const std::vector<std::pair<const char*, const char*>> sequences = {
        {"straight_line", "no_fit"},
        {"user_formula", "user_formula_two_parameters"},
    };
    for (const auto& [first, second] : sequences) {
        reset_user_model();
        {
            WorkingFolder folder(data_dir() / first);
            vektrum::BUILD_CURVE_FILES();
            expect_outputs_match(folder, first);
        }
        WorkingFolder folder(data_dir() / second);
        vektrum::BUILD_CURVE_FILES();
        expect_outputs_match(folder, second);
    }
}

// The fitting program may write the no-fit mark in any form that rounds to 1.0e32 in single
// precision; nothing follows it in the file.
TEST(CurveFiles, NoFitMarkInAnyWriting) {
    for (const char* mark :
         {"1.0E+32", "1e32", " 0.1000000E+33", "1.0D32", "1.0000000331813535E+32"}) {
        WorkingFolder folder(data_dir() / "no_fit");
        folder.write("SOAIS.DAD", std::string(mark) + ", 0.0\r\n");
        vektrum::BUILD_CURVE_FILES();
        expect_outputs_match(folder, "no_fit");
    }
}

// Files already present under other letter cases are the files rewritten; no second file
// appears beside them.
TEST(CurveFiles, RewritesFilesPresentUnderOtherCase) {
    WorkingFolder folder(data_dir() / "straight_line");
    for (const char* name : {"grafic3.dat", "Graf2Sup.dat", "graf2inf.DAT", "PREDICT_SUP.DAT",
                             "PREDICT_INF.DAT", "avs"})
        folder.write(name, "old contents that are longer than nothing\r\n");
    const std::set<std::string> before = folder.names();

    vektrum::BUILD_CURVE_FILES();

    EXPECT_EQ(folder.names(), before);
    const fs::path expected = data_dir() / "straight_line" / "expected";
    EXPECT_EQ(folder.read("grafic3.dat"), read_bytes(expected / "GRAFIC3.DAT"));
    EXPECT_EQ(folder.read("Graf2Sup.dat"), read_bytes(expected / "GRAF2SUP.DAT"));
    EXPECT_EQ(folder.read("graf2inf.DAT"), read_bytes(expected / "GRAF2INF.DAT"));
    EXPECT_EQ(folder.read("PREDICT_SUP.DAT"), read_bytes(expected / "Predict_sup.dat"));
    EXPECT_EQ(folder.read("PREDICT_INF.DAT"), read_bytes(expected / "Predict_inf.dat"));
    EXPECT_EQ(folder.read("avs"), read_bytes(expected / "AVS"));
}

// More grid points than before leave no line of the longer file behind, fewer none either.
TEST(CurveFiles, EachBuildRewritesTheFilesWhole) {
    WorkingFolder folder(data_dir() / "straight_line");
    folder.write("INIFIM.D", " 0.0 2.0\n 500\n");
    vektrum::BUILD_CURVE_FILES();
    for (const std::string& name : output_names()) {
        if (name != "AVS") {
            EXPECT_EQ(folder.line_count(name), 500) << name;
        }
    }

    folder.write("INIFIM.D", read_bytes(data_dir() / "straight_line" / "INIFIM.D"));
    vektrum::BUILD_CURVE_FILES();
    expect_outputs_match(folder, "straight_line");
}

}  // namespace
}  // namespace builder_test
