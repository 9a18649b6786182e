// The user model: the model file as it is read, the compile-once rule, and the end of the
// program on a formula that does not compile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "parser_test_support.h"
#include "platform/runtime/units.h"
#include "vektrum/models/model_library.h"
#include "vektrum/expressions/user_model.h"

namespace {

namespace fs = std::filesystem;

// Every test runs in a fresh working folder with a fresh user model and parser.
class UserModel : public parser_test::InterceptedEnd {
protected:
    void SetUp() override {
        InterceptedEnd::SetUp();
        vektrum::USER_MODEL_STATE = {};
        previous_ = fs::current_path();
        std::random_device seed;
        folder_ = fs::temp_directory_path() /
                  ("parser_user_model_" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(folder_);
        fs::current_path(folder_);
    }

    void TearDown() override {
        platform::close_all_units();
        fs::current_path(previous_);
        fs::remove_all(folder_);
        vektrum::USER_MODEL_STATE = {};
        InterceptedEnd::TearDown();
    }

    static void write_model_file(const std::string& content) {
        std::ofstream(vektrum::kModelFileName, std::ios::binary) << content;
    }

    static double value_at(double x, std::initializer_list<double> parameters = {}) {
        vektrum::ParameterVector p;
        p.fill(0.0);
        int k = 1;
        for (double v : parameters) p(k++) = v;
        return vektrum::user_model_value(x, p);
    }

private:
    fs::path previous_;
    fs::path folder_;
};

TEST_F(UserModel, ReadsTheFormulaAfterAnEightCharacterPrefix) {
    write_model_file("1 0\nY =     A*X+B\n");
    EXPECT_EQ(value_at(2.0, {3, 1}), 7.0);
    EXPECT_EQ(value_at(-1.0, {0.5, 4}), 3.5);  // parameters are taken at every point
    EXPECT_TRUE(vektrum::USER_MODEL_STATE.compiled);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UserModel, FileForms) {
    struct Case {
        std::string content;
        double expected;  // at x = 2 with A = 3, B = 5
    };
    const std::string long_line = "        a" + std::string(246, ' ') + "+b*1000\n";
    const std::vector<Case> cases = {
        {"1 0\r\nY =     a*x+b\r\n", 11.0},              // CR LF line ends
        {"1 0\n        A*X1+B\n", 11.0},                 // capitals, and x1 for x
        {"2\n0\n        a*x\n", 6.0},                    // one integer on the first line
        {"1 0 extra words\n        a*x\n", 6.0},         // the rest of the first line is skipped
        {"1,0\nx+x+x+x+b\n", 5.0},                       // columns 1 to 8 have no effect
        {"1 0\n" + long_line, 3.0},                      // only places 9 to 255 count
        {"1 0\n        a * x ** 2\nnext line\n", 12.0},  // blanks and "**"
    };
    for (const Case& c : cases) {
        vektrum::USER_MODEL_STATE = {};
        vektrum::PARSER_STATE = {};
        write_model_file(c.content);
        EXPECT_EQ(value_at(2.0, {3, 5}), c.expected) << c.content;
    }
}

TEST_F(UserModel, CompilesOncePerRun) {
    write_model_file("1 0\n        a+x\n");
    EXPECT_EQ(value_at(1.0, {10}), 11.0);
    write_model_file("1 0\n        a*x\n");
    EXPECT_EQ(value_at(2.0, {10}), 12.0);  // still the first formula
    std::filesystem::remove(vektrum::kModelFileName);
    EXPECT_EQ(value_at(3.0, {10}), 13.0);  // the file is not read again
}

TEST_F(UserModel, NoPointsReadNothing) {
    vektrum::ParameterVector p;
    p.fill(2.0);
    vektrum::CurveArray x;
    x.fill(3.0);
    vektrum::CurveArray y;
    y.fill(-1.0);
    // No model file yet: a read would end the program.
    vektrum::EVAL_MODEL(0, 0, 0.0f, 0.0f, p, y, x);
    vektrum::EVAL_MODEL(-5, 0, 0.0f, 0.0f, p, y, x);
    EXPECT_FALSE(vektrum::USER_MODEL_STATE.compiled);
    EXPECT_EQ(y(1), -1.0);

    write_model_file("1 0\n        a*x\n");
    vektrum::EVAL_MODEL(2, 0, 0.0f, 0.0f, p, y, x);
    EXPECT_TRUE(vektrum::USER_MODEL_STATE.compiled);
    EXPECT_EQ(y(1), 6.0);
    EXPECT_EQ(y(2), 6.0);
    EXPECT_EQ(y(3), -1.0);
}

TEST_F(UserModel, FormulaThatDoesNotCompileIsReportedAndEndsWithStatus1) {
    for (const std::string& line : {std::string("Y =     a*/x"), std::string("Y = ab"),
                                    std::string("        "), std::string("")}) {
        vektrum::USER_MODEL_STATE = {};
        vektrum::PARSER_STATE = {};
        boxes.clear();
        write_model_file("1 0\n" + line + "\n");
        EXPECT_EQ(exit_status_of([] { value_at(1.0); }), 1) << line;
        ASSERT_EQ(boxes.size(), 1u) << line;
        const std::string formula = line.size() > 8 ? line.substr(8) : "";
        EXPECT_EQ(boxes[0].text,
                  "The model formula in iteste.npa could not be compiled:\n" + formula);
        EXPECT_EQ(boxes[0].caption, "Attention");
        EXPECT_EQ(boxes[0].type, 48);
        EXPECT_EQ(platform::exit_behaviour(), platform::QWIN_EXITNOPERSIST);
        EXPECT_FALSE(vektrum::USER_MODEL_STATE.compiled);
    }
}

TEST_F(UserModel, MissingOrShortFileEndsThroughTheRunTimeReport) {
    for (const std::string content : {"", "1 0\n", "1\n", "1 x\n        a\n"}) {
        vektrum::USER_MODEL_STATE = {};
        fatal_reports.clear();
        if (!content.empty()) write_model_file(content);
        EXPECT_EQ(exit_status_of([] { value_at(1.0); }), 1) << content;
        EXPECT_EQ(fatal_reports.size(), 1u) << content;
        EXPECT_TRUE(boxes.empty());
        platform::close_all_units();
    }
}

}  // namespace
