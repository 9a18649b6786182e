#pragma once
// Test helpers for the curve builder: a temporary working folder filled from a fixture folder,
// and the interception of the program's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/program_exit.h"
#include "vektrum/expressions/parser_state.h"
#include "vektrum/expressions/user_model.h"

namespace builder_test {

namespace fs = std::filesystem;

inline fs::path data_dir() {
    const char* dir = std::getenv("TEST_DATA_DIR");
    return dir != nullptr ? fs::path(dir) : fs::path(BUILDER_TEST_DATA_DIR);
}

inline std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fresh folder in the system's temporary folder, made the current folder for the test's
// lifetime; the regular files of a source folder are copied in (its subfolders are not).
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path& source = {}) {
        std::string pattern = (fs::temp_directory_path() / "builder-XXXXXX").string();
        path_ = fs::path(::mkdtemp(pattern.data()));
        if (!source.empty()) {
            for (const auto& entry : fs::directory_iterator(source))
                if (entry.is_regular_file()) fs::copy_file(entry.path(), path_ / entry.path().filename());
        }
        previous_ = fs::current_path();
        fs::current_path(path_);
    }
    ~WorkingFolder() {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const fs::path& path() const { return path_; }
    std::string read(const std::string& name) const { return read_bytes(path_ / name); }
    void write(const std::string& name, const std::string& bytes) const {
        write_bytes(path_ / name, bytes);
    }
    bool exists(const std::string& name) const { return fs::exists(path_ / name); }

    // Replaces line `number` (1-based) of a text file, keeping its line ends.
    void replace_line(const std::string& name, int number, const std::string& text) const {
        std::string bytes = read(name);
        std::size_t start = 0;
        for (int line = 1; line < number; ++line) start = bytes.find('\n', start) + 1;
        std::size_t end = bytes.find('\n', start);
        if (end > start && bytes[end - 1] == '\r') --end;
        bytes.replace(start, end - start, text);
        write(name, bytes);
    }

    int line_count(const std::string& name) const {
        const std::string bytes = read(name);
        return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    }

    std::set<std::string> names() const {
        std::set<std::string> result;
        for (const auto& entry : fs::directory_iterator(path_))
            result.insert(entry.path().filename().string());
        return result;
    }

private:
    fs::path path_;
    fs::path previous_;
};

// The six files of a build, in the order they are written.
inline const std::vector<std::string>& output_names() {
    static const std::vector<std::string> names = {"GRAFIC3.DAT",     "GRAF2SUP.DAT",
                                                   "GRAF2INF.DAT",    "Predict_sup.dat",
                                                   "Predict_inf.dat", "AVS"};
    return names;
}

// Catches the program's end: EXIT throws ProgramExit, the fatal report's text is kept, and a
// failing math function ends the program with status 0 as the program's handler does.
class ProgramEndCapture {
public:
    ProgramEndCapture() {
        platform::set_exit_hook([](int status) { throw platform::ProgramExit{status}; });
        platform::set_fatal_report_sink(
            [this](const std::string&, const std::string& text) { report_ = text; });
        platform::MATHERRQQ(&math_error);
        failed_function() = {};
    }
    ~ProgramEndCapture() {
        platform::MATHERRQQ(nullptr);
        platform::set_fatal_report_sink(nullptr);
        platform::set_exit_hook(nullptr);
    }
    ProgramEndCapture(const ProgramEndCapture&) = delete;
    ProgramEndCapture& operator=(const ProgramEndCapture&) = delete;

    const std::string& report() const { return report_; }
    static std::string& failed_function() {
        static std::string name;
        return name;
    }

private:
    static void math_error(const char* name, std::int16_t length, platform::MathErrorRecord&,
                           std::int16_t& return_code) {
        failed_function() = std::string(name, static_cast<std::size_t>(length));
        return_code = 1;
        platform::EXIT(0);
    }
    std::string report_;
};

// A fresh run as far as the user model is concerned: its formula compiles again.
inline void reset_user_model() {
    vektrum::PARSER_STATE = {};
    vektrum::USER_MODEL_STATE = {};
}

}  // namespace builder_test
