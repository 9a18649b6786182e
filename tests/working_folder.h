/*
 * Gives each test a fresh folder under the system temporary directory and makes it the current
 * directory for the test's lifetime. Helpers write, read, test for and copy in files by name,
 * relative to that folder. Construction records the previous current directory before switching.
 * Destruction closes every run-time unit, restores the previous directory and removes the folder.
 */
#pragma once
// A fresh working folder per program test (Residra, Vektrum, Tessara), made current, removed at
// the end with the previous folder restored and all units closed.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/runtime/program_exit.h"

class WorkingFolder {
public:
    WorkingFolder() : previous_(std::filesystem::current_path()) {
        std::random_device random;
        // Two draws make the name; create_directories does not fail if such a folder already
        // exists.
        path_ = std::filesystem::temp_directory_path() /
                ("program_test_" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~WorkingFolder() {
        // Units are closed before the folder is left and removed, so no file inside it is still
        // held open.
        platform::close_all_units();
        // The error_code overloads keep the destructor from throwing; a failed restore or removal
        // is ignored.
        std::error_code error;
        std::filesystem::current_path(previous_, error);
        std::filesystem::remove_all(path_, error);
    }
    // Not copyable, so only one object restores the directory and removes the folder.
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        // A missing file opens nothing, and the result is then an empty string.
        std::ifstream file(path_ / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

    // Copies every file of a folder in.
    void copy_from(const std::filesystem::path& folder) const {
        // Only regular files are copied, not subfolders; copy_file with default options fails when
        // a file of that name is already present.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file())
                std::filesystem::copy_file(entry.path(), path_ / entry.path().filename());
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
