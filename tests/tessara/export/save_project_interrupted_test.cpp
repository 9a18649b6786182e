// Save Project stopped part-way: every state a killed save can leave, and a save whose bitmap
// cannot take its place while the old project file cannot come back either. At the next Save
// Project of that project and when Step 1 opens it as an existing project, the pair is whole
// again, or the user is told and nothing is deleted. And a save's files beside the pair are
// made new: a link planted under their names is not followed.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/replacement_temporaries.h"
#include "tessara/resources/resources.h"
#include "save_project_fixture.h"

namespace tessara::testing {
namespace {

namespace fs = std::filesystem;
using platform::testing::DialogDriver;

constexpr const char* kRemainingPoints = "Click on the remaining points";
constexpr const char* kNotFinished = "An earlier save of this project did not finish";
constexpr const char* kNothingDeleted = "Nothing was deleted";

// Every entry under a folder by its path there: a file's bytes, "folder" for a folder, or
// where a link points.
using Entries = std::map<std::string, std::string>;

Entries entries_of(const fs::path& folder) {
    Entries entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink())
            entries[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            entries[name] = "folder";
        else
            entries[name] = read_file(entry.path());
    }
    return entries;
}

// Every entry of `part` stands in `all` as it was.
bool holds_all(const Entries& all, const Entries& part) {
    for (const auto& [name, content] : part) {
        const auto found = all.find(name);
        if (found == all.end() || found->second != content) return false;
    }
    return true;
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The entries made again under `folder`, as a writer that has ended left them: this process's
// id in their names becomes `ended`.
Entries write_as_left_by(const fs::path& folder, const Entries& entries, pid_t ended) {
    const std::string own = "." + std::to_string(::getpid()) + ".";
    const std::string dead = "." + std::to_string(ended) + ".";
    Entries written;
    for (const auto& [left_name, content] : entries) {  // a folder comes before what it holds
        std::string name = left_name;
        replace_all(name, own, dead);
        const fs::path path = folder / name;
        if (content == "folder") {
            fs::create_directories(path);
        } else {
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << content;
        }
        written[name] = content;
    }
    return written;
}

struct Pair {
    std::string bitmap, data;
    bool operator==(const Pair&) const = default;
};

class InterruptedSave : public SaveProject {
protected:
    Pair pair_in(const fs::path& folder) const {
        return {read_file(folder / "graph.bmp"), read_file(folder / "graph.dat")};
    }

    // The small picture and its marks saved as the project graph.bmp.
    void save_old_project(const std::string& picture) {
        new_project_of(picture);
        driver_.answers().save_file(projects("graph.bmp"));
        save_project();
    }

    // Another picture with one more mark, saved as a new project under the same name.
    void show_new_picture() {
        show_picture("second.bmp", 70, 30, 0x996633);
        DIGITIZING_STATE.PROJECT_NAMED = 0;
        add_mark(30, 90);
        repaint_work_area();
        draw_all_marks();
    }

    // Step 1, Existing Project, this bitmap; then the one message box expected.
    void open_existing(const fs::path& bitmap, const char* message) {
        driver_.answers().dialog(IDD_BITMAP, [](DialogDriver& dlg) {
            dlg.set_checked(IDC_EXISTING_PROJECT, true);
            dlg.press(platform::IDOK);
        });
        driver_.answers().open_file(bitmap.string()).message_box(message);
        ASSERT_TRUE(driver_.click_menu(kFileMenu, 1));
        ASSERT_TRUE(wait_until_idle());
    }
};

// What comes next in the folder a stopped save left.
enum class Next { other_project_saved_then_opened, saved_again_and_kept };

TEST_F(InterruptedSave, WhatAStoppedSaveLeftIsPutRightOrToldAtTheNextSaveAndOpen) {
    using Step = ProjectSaveStep;
    struct Case {
        const char* what;
        Step killed_after;
        bool blocked;  // neither the new bitmap nor the old project file can take its place
    };
    const Case cases[] = {
        {"killed with both new files written", Step::new_files_written, false},
        {"killed with the old project file kept aside", Step::old_project_file_kept, false},
        {"killed with the new project file waiting", Step::new_project_file_ready, false},
        {"killed with both new files waiting", Step::new_bitmap_ready, false},
        {"killed between the renames", Step::project_file_placed, false},
        {"killed after the renames", Step::bitmap_placed, false},
        {"the bitmap and the old project file cannot take their places", Step::bitmap_placed, true},
    };
    const fs::path folder = folder_.path() / "TB" / "Projects";
    start_with_small_picture();
    const std::string small = DIGITIZING_STATE.BITMAP_PATH;
    const pid_t ended = ended_process();
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        save_old_project(small);
        const Pair old_pair = pair_in(folder);

        show_new_picture();
        Entries left;
        set_project_save_hook([&](Step step) {
            if (!c.blocked && step == c.killed_after) left = entries_of(folder);
            if (!c.blocked) return;
            // A folder with something in it takes the bitmap's name, then the project file's.
            const char* blocked = step == Step::new_files_written     ? "graph.bmp"
                                  : step == Step::project_file_placed ? "graph.dat"
                                                                      : nullptr;
            if (!blocked) return;
            fs::remove(folder / blocked);
            fs::create_directories(folder / blocked / "in");
        });
        driver_.answers()
            .save_file(projects("graph.bmp"))
            .message_box(kKeepProject, platform::MB_RESULT_NO);
        if (c.blocked) driver_.answers().message_box(kNotWritten + projects("graph.bmp"));
        save_project();
        set_project_save_hook(nullptr);
        const Pair new_pair = c.blocked ? Pair{} : pair_in(folder);
        if (c.blocked) left = entries_of(folder);

        for (const Next next : {Next::other_project_saved_then_opened, Next::saved_again_and_kept}) {
            const fs::path there = folder_.path() / "stopped" / std::to_string(row++);
            SCOPED_TRACE(there.string());
            const Entries fixture = write_as_left_by(there, left, ended);
            if (next == Next::other_project_saved_then_opened) {
                driver_.answers().save_file((there / "other.bmp").string());
                save_project();
                open_existing(there / "graph.bmp", c.blocked ? kNotFinished : kRemainingPoints);
            } else {
                driver_.answers().save_file((there / "graph.bmp").string());
                if (c.blocked)
                    driver_.answers().message_box(kNotFinished);
                else
                    driver_.answers().message_box(kKeepProject, platform::MB_RESULT_YES);
                driver_.answers().save_file(std::nullopt);
                save_project();
            }
            if (c.blocked) {
                EXPECT_TRUE(holds_all(entries_of(there), fixture)) << "a file was deleted";
                EXPECT_NE(driver_.answers().message_boxes().back().text.find(kNothingDeleted),
                          std::string::npos);
            } else {
                const Pair now = pair_in(there);
                EXPECT_TRUE(now == old_pair || now == new_pair) << "the pair is mixed";
            }
        }
    }
}

// The next temporary names of the pair's two files in this process, as far ahead as a save's
// files reach.
std::vector<std::string> next_temporary_names() {
    // ".x~unfinished.<pid>.<n>"
    const std::string name = platform::replacement_temporary("x").filename().string();
    const std::string marker_and_process = name.substr(2, name.rfind('.') - 1);
    const unsigned next = static_cast<unsigned>(std::stoul(name.substr(name.rfind('.') + 1))) + 1;
    std::vector<std::string> names;
    for (unsigned n = next; n < next + 40; ++n)
        for (const char* file : {".graph.bmp", ".graph.dat"})
            names.push_back(file + marker_and_process + std::to_string(n));
    return names;
}

// A link planted under the name of a file the save makes beside the pair: the file it points to
// is neither written nor read, and the link stays as it was.
TEST_F(InterruptedSave, ALinkUnderTheNameOfASaveFileIsNotFollowed) {
    struct Case {
        const char* what;
        std::vector<std::string> planted;  // names in the projects folder; none: the temporaries'
        bool told;  // the save stops at once: such a name is one an earlier save left
    };
    const Case cases[] = {
        {"the temporaries' names", {}, false},
        {"the waiting bitmap's name", {".graph.bmp~project-save.new"}, true},
        {"the coming-back project file's name", {".graph.dat~project-save.old"}, true},
    };
    const fs::path folder = folder_.path() / "TB" / "Projects";
    const fs::path target = folder_.path() / "someone_elses.txt";
    start_with_small_picture();
    const std::string small = DIGITIZING_STATE.BITMAP_PATH;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        save_old_project(small);
        const Pair old_pair = pair_in(folder);
        folder_.write("someone_elses.txt", "not the project's");
        show_new_picture();
        const std::vector<std::string> planted =
            c.planted.empty() ? next_temporary_names() : c.planted;
        for (const std::string& name : planted) fs::create_symlink(target, folder / name);

        driver_.answers().save_file(projects("graph.bmp"));
        if (c.told)
            driver_.answers().message_box(kNotFinished).save_file(std::nullopt);
        else
            driver_.answers().message_box(kKeepProject, platform::MB_RESULT_NO);
        save_project();
        if (c.told) open_existing(folder / "graph.bmp", kNotFinished);

        EXPECT_EQ(read_file(target), "not the project's");
        for (const std::string& name : planted)
            EXPECT_TRUE(fs::is_symlink(folder / name) && fs::read_symlink(folder / name) == target)
                << name;
        const Pair now = pair_in(folder);
        EXPECT_TRUE(c.told ? now == old_pair
                           : now.data != old_pair.data && now.bitmap != old_pair.bitmap);
    }
}

}  // namespace
}  // namespace tessara::testing
