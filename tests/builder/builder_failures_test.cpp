// Every failure of a build ends the program before any curve file is touched: the previous
// curve files stay whole and no completion marker appears.
#include <gtest/gtest.h>

#include <string>

#include "tests/builder/working_folder.h"
#include "tests/runtime/file_size_limit.h"
#include "vektrum/curves/curve_builder.h"

namespace builder_test {
namespace {

constexpr const char* kOldContents = "previous curve\r\n";

void put_previous_curve_files(const WorkingFolder& folder) {
    for (const std::string& name : output_names())
        if (name != "AVS") folder.write(name, kOldContents);
}

void expect_previous_curve_files(const WorkingFolder& folder) {
    for (const std::string& name : output_names()) {
        if (name == "AVS")
            EXPECT_FALSE(folder.exists(name));
        else
            EXPECT_EQ(folder.read(name), kOldContents) << name;
    }
}

// Runs the build and returns the exit status it ended with.
int build_expecting_the_end() {
    try {
        vektrum::BUILD_CURVE_FILES();
    } catch (const platform::ProgramExit& end) {
        return end.status;
    }
    ADD_FAILURE() << "the build returned";
    return -1;
}

struct OutOfRange {
    const char* file;
    int line;
    const char* text;
};

// Counts the builder's storage cannot hold end the program through the fatal report, which
// names the file and the value.
TEST(BuilderFailures, OutOfRangeCountsEndTheProgramNamingFileAndValue) {
    const OutOfRange cases[] = {
        {"DADOS.DAD", 5, "0"},     // m below 1
        {"DADOS.DAD", 5, "501"},   // m beyond the suite's 500 points
        {"DADOS.DAD", 7, "0"},     // p below 1
        {"DADOS.DAD", 7, "11"},    // p beyond the ten parameters
        {"DADOS.DAD", 35, "-1"},   // model number below 0
        {"DADOS.DAD", 35, "209"},  // model number beyond 208
        {"INIFIM.D", 2, "1"},      // N below 2
        {"INIFIM.D", 2, "501"},    // N beyond the 500 grid points
    };
    for (const OutOfRange& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " line " + std::to_string(c.line) + ": " + c.text);
        WorkingFolder folder(data_dir() / "straight_line");
        folder.replace_line(c.file, c.line, std::string(" ") + c.text);
        put_previous_curve_files(folder);
        ProgramEndCapture end;

        EXPECT_EQ(build_expecting_the_end(), 1);

        EXPECT_NE(end.report().find(c.file), std::string::npos) << end.report();
        EXPECT_NE(end.report().find(std::string(" ") + c.text + " "), std::string::npos)
            << end.report();
        expect_previous_curve_files(folder);
    }
}

// Missing, short or unreadable input ends the program through the run-time's own report.
TEST(BuilderFailures, BadInputFilesEndTheProgram) {
    struct Case {
        const char* what;
        void (*spoil)(const WorkingFolder&);
    };
    const Case cases[] = {
        {"fit input missing", [](const WorkingFolder& f) { fs::remove(f.path() / "DADOS.DAD"); }},
        {"fit result missing", [](const WorkingFolder& f) { fs::remove(f.path() / "SOAIS.DAD"); }},
        {"interval file missing", [](const WorkingFolder& f) { fs::remove(f.path() / "INIFIM.D"); }},
        {"fit input ends early",
         [](const WorkingFolder& f) {
             const std::string bytes = f.read("DADOS.DAD");
             f.write("DADOS.DAD", bytes.substr(0, bytes.rfind(" 6\n")));
         }},
        {"letters for a count", [](const WorkingFolder& f) { f.replace_line("DADOS.DAD", 5, " six"); }},
        // Close to 1.0e32, but another single-precision value: a fit result, whose matrix the
        // file does not hold.
        {"not quite the no-fit mark",
         [](const WorkingFolder& f) { f.write("SOAIS.DAD", " 1.0001E+32 0.0\n"); }},
        {"interval with one value", [](const WorkingFolder& f) { f.write("INIFIM.D", " 0.0\n"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkingFolder folder(data_dir() / "straight_line");
        c.spoil(folder);
        put_previous_curve_files(folder);
        ProgramEndCapture end;

        EXPECT_EQ(build_expecting_the_end(), 1);

        EXPECT_FALSE(end.report().empty());
        expect_previous_curve_files(folder);
    }
}

// The interval file is opened creating it when missing: it stays behind, empty.
TEST(BuilderFailures, MissingIntervalFileIsLeftEmpty) {
    WorkingFolder folder(data_dir() / "straight_line");
    fs::remove(folder.path() / "INIFIM.D");
    ProgramEndCapture end;
    EXPECT_EQ(build_expecting_the_end(), 1);
    ASSERT_TRUE(folder.exists("INIFIM.D"));
    EXPECT_EQ(folder.read("INIFIM.D"), "");
}

// One data point and three parameters: the band factor is no number, and the square root of
// the prediction half-width fails. The math-error handler ends the program; since every value
// is computed before the first file is opened, no curve file is half new.
TEST(BuilderFailures, MathFailureInTheBandsLeavesThePreviousFiles) {
    WorkingFolder folder(data_dir() / "negative_degrees_of_freedom");
    put_previous_curve_files(folder);
    ProgramEndCapture end;

    EXPECT_EQ(build_expecting_the_end(), 0);

    EXPECT_EQ(ProgramEndCapture::failed_function(), "sqrt");
    expect_previous_curve_files(folder);
}

// A build that cannot write its files ends the program; no file is left cut, no temporary file
// stays behind, and the marker of the earlier build is gone, so the set is not taken for whole.
TEST(BuilderFailures, AFailedWriteLeavesNoCutFileAndNoMarker) {
    struct Case {
        const char* what;
        void (*spoil)(const WorkingFolder&);
        int files_new;  // of the five, in the order written
    };
    const Case cases[] = {
        {"disk full in the first file", [](const WorkingFolder&) {}, 0},
        {"a folder in place of the fifth file",
         [](const WorkingFolder& f) {
             fs::remove(f.path() / "Predict_inf.dat");
             fs::create_directory(f.path() / "Predict_inf.dat");
         },
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkingFolder folder(data_dir() / "straight_line");
        put_previous_curve_files(folder);
        folder.write("AVS", " 1\r\n");  // left by the build before
        c.spoil(folder);
        const std::set<std::string> names_before = folder.names();
        ProgramEndCapture end;

        int status;
        {
            // Each file is larger than this: with no other failure, the first write fails.
            FileSizeLimit limit(c.files_new == 0 ? 200 : RLIM_INFINITY);
            status = build_expecting_the_end();
        }

        EXPECT_EQ(status, 1);
        EXPECT_FALSE(end.report().empty());
        std::set<std::string> names_after = names_before;
        names_after.erase("AVS");
        EXPECT_EQ(folder.names(), names_after);
        for (int i = 0; i < 5; ++i) {
            const std::string& name = output_names()[static_cast<std::size_t>(i)];
            if (fs::is_directory(folder.path() / name)) continue;
            const std::string expected = i < c.files_new
                                             ? read_bytes(data_dir() / "straight_line" / "expected" / name)
                                             : kOldContents;
            EXPECT_EQ(folder.read(name), expected) << name;
        }
    }
}

}  // namespace
}  // namespace builder_test
