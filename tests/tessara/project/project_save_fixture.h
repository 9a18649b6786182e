#pragma once
// The fixture of the project save's tests below the windows: a folder of a few-byte pair, the
// pairs that stand before a save, a save stopped as a kill stops it, the touch, and the reports.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/file_call_hook.h"
#include "platform/runtime/replacement_temporaries.h"
#include "tessara/project/file_content.h"
#include "tessara/project/project_save.h"
#include "tessara/project/save_steps.h"
#include "tests/working_folder.h"

namespace tessara::testing {

namespace fs = std::filesystem;
using project_save::Step;

// A stop where a kill would stop the save: thrown from the step hook, it unwinds through the
// save, whose descriptors close (and its lock with them) and nothing else runs.
struct Killed {};

// Every file of the folder by name, with its bytes (a link: where it points).
using Folder = std::map<std::string, std::string>;

// The pair's two names; nothing for a name that holds nothing.
struct Pair {
    std::optional<std::string> bitmap, data;
    bool operator==(const Pair&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Pair& pair) {
    return out << "{" << pair.bitmap.value_or("-") << ", " << pair.data.value_or("-") << "}";
}

inline const Pair kNewPair{"BM new picture", "new marks"};

// The pairs that stand before a save.
struct Before {
    const char* what;
    Pair pair;
};
inline const Before kBefore[] = {
    {"over an old pair", {"BM old picture", "old marks"}},
    {"over a bitmap alone", {"BM old picture", std::nullopt}},
    {"first save", {std::nullopt, std::nullopt}},
};

class ProjectSave : public ::testing::Test {
protected:
    ~ProjectSave() override {
        project_save::set_step_hook(nullptr);
        project_save::set_claim_lock_wait(project_save::kClaimLockWait);
        platform::set_file_call_hook(nullptr);
    }

    // The project's folder: the working folder, or another one (a mounted file system).
    void use_folder(const fs::path& folder) { root_ = folder; }
    fs::path path(const std::string& name) const { return root_ / name; }
    std::string bitmap() const { return path("graph.bmp").string(); }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // A regular file's bytes; "" for anything else (a folder, a pipe: never waited on).
    std::string read(const std::string& name) const {
        if (!fs::is_regular_file(path(name))) return "";
        std::ifstream file(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    void put(const Pair& pair) {
        for (const auto& entry : fs::directory_iterator(root_)) fs::remove_all(entry.path());
        if (pair.bitmap) write("graph.bmp", *pair.bitmap);
        if (pair.data) write("graph.dat", *pair.data);
    }

    Folder folder() const {
        Folder files;
        for (const auto& entry : fs::directory_iterator(root_)) {
            const std::string name = entry.path().filename().string();
            files[name] = entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string() : read(name);
        }
        return files;
    }

    Pair pair() const {
        Pair now;
        if (fs::exists(path("graph.bmp"))) now.bitmap = read("graph.bmp");
        if (fs::exists(path("graph.dat"))) now.data = read("graph.dat");
        return now;
    }

    // A save's new file, under the name that carries its token (".graph.dat~project-save.<token>
    // .new.0" for the bitmap, ".new.1" for the project file).
    static bool is_new_file(const std::string& name) {
        return name.starts_with(".graph.dat~project-save.") && (name.ends_with(".new.0") || name.ends_with(".new.1"));
    }
    // The new files of saves for `target` ("graph.bmp" or "graph.dat") that stand.
    std::vector<std::string> new_files_of(const std::string& target) const {
        const std::string end = target == "graph.bmp" ? ".new.0" : ".new.1";
        std::vector<std::string> names;
        for (const auto& [name, bytes] : folder())
            if (is_new_file(name) && name.ends_with(end)) names.push_back(name);
        return names;
    }

    // The files a save or a rollback keeps beside the pair (temporaries and new files aside,
    // which the clean-up removes once no save holds them).
    std::set<std::string> side_files() const {
        std::set<std::string> names;
        for (const auto& [name, bytes] : folder())
            if (name.find("~project-save") != std::string::npos && !platform::replacement_temporary_writer(name) &&
                !is_new_file(name))
                names.insert(name);
        return names;
    }

    // Each of these bytes stands under some name of the folder.
    bool kept_somewhere(const Pair& pair) const {
        const Folder files = folder();
        for (const auto* bytes : {&pair.bitmap, &pair.data}) {
            if (!*bytes) continue;
            if (std::none_of(files.begin(), files.end(), [&](const auto& f) { return f.second == **bytes; }))
                return false;
        }
        return true;
    }

    bool save(const Pair& pair = kNewPair) {
        return save_project_pair(bitmap(), pair_seen(bitmap()), *pair.bitmap, *pair.data, tell_);
    }
    // A save stopped at the n-th step it runs (counted from 0), or at the first step of a kind.
    void save_killed_at(int n, const std::string& name = "graph.bmp") {
        int step = 0;
        project_save::set_step_hook([&](Step, const fs::path&) -> int {
            if (step++ == n) throw Killed{};
            return 0;
        });
        const std::string chosen = path(name).string();
        EXPECT_THROW(save_project_pair(chosen, pair_seen(chosen), *kNewPair.bitmap, *kNewPair.data, tell_), Killed);
        project_save::set_step_hook(nullptr);
    }
    void save_killed_at(Step kind, const std::string& name = "graph.bmp") {
        project_save::set_step_hook([&](Step step, const fs::path&) -> int {
            if (step == kind) throw Killed{};
            return 0;
        });
        const std::string chosen = path(name).string();
        EXPECT_THROW(save_project_pair(chosen, pair_seen(chosen), *kNewPair.bitmap, *kNewPair.data, tell_), Killed);
        project_save::set_step_hook(nullptr);
    }
    // A save in a child process, a real process that `arm` (run in the child) makes end with
    // status 9 where it would be killed: what it leaves is a killed writer's. Its process id.
    pid_t save_killed_in_child(const std::function<void()>& arm) {
        return killed_in_child(arm, [this] { save(); });
    }
    // A save of the new pair in a child process, held at the `nth` step `at` (counted from 1)
    // until let go or killed; the child ends with status 0 where the save lands.
    class HeldSave {
    public:
        HeldSave(ProjectSave& test, Step at, int nth) {
            EXPECT_EQ(::pipe(ready_), 0);
            EXPECT_EQ(::pipe(go_), 0);
            child_ = ::fork();
            if (child_ == 0) {
                int seen = 0;
                project_save::set_step_hook([&](Step step, const fs::path&) {
                    char byte = 1;
                    if (step == at && ++seen == nth && (::write(ready_[1], &byte, 1) != 1 || ::read(go_[0], &byte, 1) != 1))
                        ::_exit(3);
                    return 0;
                });
                ::_exit(test.save() ? 0 : 1);
            }
            char byte = 0;
            held_ = ::read(ready_[0], &byte, 1) == 1;
        }
        ~HeldSave() {
            for (const int fd : {ready_[0], ready_[1], go_[0], go_[1]}) ::close(fd);
        }
        bool held() const { return child_ > 0 && held_; }
        void let_go() {
            const char byte = 1;
            EXPECT_EQ(::write(go_[1], &byte, 1), 1);
        }
        void kill() { ::kill(child_, SIGKILL); }
        // The child's end: whether the save landed.
        bool landed() {
            int status = 0;
            EXPECT_EQ(::waitpid(child_, &status, 0), child_);
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }

    private:
        int ready_[2] = {-1, -1}, go_[2] = {-1, -1};
        pid_t child_ = -1;
        bool held_ = false;
    };
    // `act` (a save, a touch) in a child process that `arm` makes end with status 9.
    pid_t killed_in_child(const std::function<void()>& arm, const std::function<void()>& act) {
        const pid_t child = ::fork();
        if (child == 0) {
            arm();
            act();
            ::_exit(0);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << "the child was not killed where armed";
        return child;
    }
    Outcome touch(const std::string& name = "graph.bmp") { return settle_project(path(name).string(), tell_).outcome; }

    // The steps of a save that runs through, with the file each is about.
    std::vector<std::pair<Step, fs::path>> steps_of_a_save(const Pair& before) {
        put(before);
        std::vector<std::pair<Step, fs::path>> steps;
        project_save::set_step_hook([&](Step step, const fs::path& file) {
            steps.emplace_back(step, file);
            return 0;
        });
        EXPECT_TRUE(save());
        project_save::set_step_hook(nullptr);
        reports_.clear();
        return steps;
    }

    // What the reports claim of a rollback that did not finish holds on disk: the pair's state
    // and exactly the side files kept.
    void expect_claims_true(const SaveReport& report, const Pair& before) {
        if (report.put_back_done) return;
        const Pair now = pair();
        const bool bitmap_new = now.bitmap == kNewPair.bitmap, data_new = now.data == kNewPair.data;
        const bool data_written = before.data != kNewPair.data;  // a project file the save replaced
        const PairOnDisk expected = bitmap_new && (data_new || !data_written) ? PairOnDisk::as_saved
                                    : !now.bitmap && !now.data                 ? PairOnDisk::neither
                                    : !bitmap_new && !data_new                 ? PairOnDisk::as_before
                                                                               : PairOnDisk::mixed;
        EXPECT_EQ(report.pair, expected) << "pair on disk " << now;
        // Every file that stands beside the pair is named, the save's new files never placed
        // among them.
        std::set<std::string> kept, beside;
        for (const fs::path& file : report.kept) kept.insert(file.filename().string());
        for (const auto& [name, bytes] : folder())
            if (name != "graph.bmp" && name != "graph.dat") beside.insert(name);
        EXPECT_EQ(kept, beside);
    }

    int reports_of(Outcome outcome) const {
        return static_cast<int>(std::count_if(reports_.begin(), reports_.end(),
                                              [&](const SaveReport& r) { return r.outcome == outcome; }));
    }

    WorkingFolder folder_;
    fs::path root_ = folder_.path();
    std::vector<SaveReport> reports_;
    Tell tell_ = [this](const SaveReport& report) { reports_.push_back(report); };
};

// A record's text as a save writes it: its state, the save's token, then its lines.
inline std::string record_of(const std::string& state, const std::vector<std::string>& lines,
                      const std::string& token = "1a2b-42") {
    std::string text = "tessara project save\n" + state + "\n" + token + "\n";
    for (const std::string& line : lines) text += line + "\n";
    return text;
}
inline std::string counted(const std::string& name) { return std::to_string(name.size()) + ":" + name; }
inline std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
// The record's "old <size> <sha256>" line of what an old file held.
inline std::string old_line(const std::string& bytes) {
    return "old " + std::to_string(bytes.size()) + " " + bytes_digest(bytes);
}
// "<held> <size> <sha256>" of bytes the save wrote.
inline std::string written(bool held, const std::string& bytes) {
    return std::string(held ? "1 " : "0 ") + std::to_string(bytes.size()) + " " + bytes_digest(bytes);
}

}  // namespace tessara::testing
