/*
 * Each test gets a fresh temporary folder, named from two random numbers, made the current
 * directory for the test's lifetime; destruction closes all units first, then restores the earlier
 * directory and deletes the folder.
 */
#pragma once
// A fresh working folder per test, made current, removed at the end with the previous folder
// restored and all units closed.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/runtime/program_exit.h"

class WorkingFolder {
public:
    // The earlier directory is captured in the initializer list, before the body changes it.
    WorkingFolder() : previous_(std::filesystem::current_path()) {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("tessara_test_" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~WorkingFolder() {
        platform::close_all_units();
        // The error_code overloads keep the destructor from throwing if restoring or removing
        // fails.
        std::error_code error;
        std::filesystem::current_path(previous_, error);
        std::filesystem::remove_all(path_, error);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& name, const std::string& bytes) const {
        // Binary mode writes the bytes as given, so "\r\n" is not translated.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
