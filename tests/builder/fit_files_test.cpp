// Reading of the fit input, fit result and interval file.
#include <gtest/gtest.h>

#include "tests/builder/working_folder.h"
#include "vektrum/curves/fit_files.h"

namespace builder_test {
namespace {

TEST(FitFiles, ReadsCountsStartValuesFitAndInterval) {
    WorkingFolder folder(data_dir() / "sine_in_degrees");
    vektrum::FitFiles files;
    vektrum::read_fit_files(files);

    EXPECT_EQ(files.input.point_count, 12);
    EXPECT_EQ(files.input.x_column_count, 1);
    EXPECT_EQ(files.input.parameter_count, 3);
    EXPECT_EQ(files.input.degrees_flag, 1);
    EXPECT_EQ(files.input.model_number, 62);
    EXPECT_EQ(files.input.start_values(1), 2.0);
    EXPECT_EQ(files.input.start_values(2), 1.0);
    EXPECT_EQ(files.input.start_values(4), 0.0);

    ASSERT_TRUE(files.result.has_fit);
    EXPECT_EQ(files.result.fitted_values(1), 2.5006707333);
    EXPECT_EQ(files.result.fit_matrix(1)(2), 5.3648046531e-06);
    EXPECT_EQ(files.result.fit_matrix(3)(3), 4.9276908627e-05);
    EXPECT_EQ(files.result.fit_scale, 0.023128325f);

    EXPECT_EQ(files.interval.initial_x, 0.0);
    EXPECT_EQ(files.interval.final_x, 360.0);
    EXPECT_EQ(files.interval.point_count, 25);
}

// Models 11 and 13 carry the second extra value, model 12 both; a value the file does not
// hold keeps the value it had.
TEST(FitFiles, ModelExtraValues) {
    struct Case {
        const char* model;
        const char* extra_line;
        float first;
        float second;
    };
    const Case cases[] = {
        {" 11", " 0.5", 7.0f, 0.5f},
        {" 13", " 0.5   comment", 7.0f, 0.5f},
        {" 12", " 0.25, 0.5", 0.25f, 0.5f},
        {" 12", " 0.25\n 0.5", 0.25f, 0.5f},  // the read goes on to the next line
        {" 6", "", 7.0f, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " /" + c.extra_line);
        WorkingFolder folder(data_dir() / "straight_line");
        folder.replace_line("DADOS.DAD", 35, std::string(c.model) + "\n" + c.extra_line);
        vektrum::FitFiles files;
        files.input.model_extra_1 = 7.0f;
        files.input.model_extra_2 = 8.0f;
        vektrum::read_fit_files(files);
        EXPECT_EQ(files.input.model_extra_1, c.first);
        EXPECT_EQ(files.input.model_extra_2, c.second);
    }
}

// A no-fit result leaves the parameters beyond p, the matrix and the scale at zero, whatever a
// previous read held.
TEST(FitFiles, NoFitResultKeepsNothingOfAnEarlierFit) {
    WorkingFolder folder(data_dir() / "sine_in_degrees");
    vektrum::FitFiles files;
    vektrum::read_fit_files(files);
    ASSERT_TRUE(files.result.has_fit);

    folder.replace_line("DADOS.DAD", 7, " 2");
    folder.write("SOAIS.DAD", " 1.0E+32 0\n");
    vektrum::read_fit_files(files);

    EXPECT_FALSE(files.result.has_fit);
    EXPECT_EQ(files.input.start_values(3), 0.0);
    EXPECT_EQ(files.result.fit_matrix(1)(1), 0.0);
    EXPECT_EQ(files.result.fit_matrix(3)(3), 0.0);
    EXPECT_EQ(files.result.fit_scale, 0.0f);
}

TEST(FitFiles, NoFitMark) {
    EXPECT_TRUE(vektrum::is_no_fit_mark(1.0e32));
    EXPECT_TRUE(vektrum::is_no_fit_mark(1.0000000331813535e32));
    EXPECT_FALSE(vektrum::is_no_fit_mark(1.0001e32));
    EXPECT_FALSE(vektrum::is_no_fit_mark(1.0e300));
    EXPECT_FALSE(vektrum::is_no_fit_mark(-1.0e32));
}

}  // namespace
}  // namespace builder_test
