#pragma once
// Save Project driven through its menu item: a small picture with calibrated axes and two
// marks, the projects folder and what stands in it.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/gui/window.h"
#include "tessara/digitizing/work_area.h"
#include "tessara/project/save_project.h"
#include "tessara/project/save_steps.h"
#include "tests/tessara/export/export_fixture.h"
#include "tests/runtime/ended_process.h"

namespace tessara::testing {

inline constexpr const char* kKeepProject =
    "                  The project already exists! \n \n Do you want to MAINTAIN the existing "
    "project?";
inline constexpr const char* kNotWritten = "The file could not be written:\n";
inline constexpr const char* kNothingSaved =
    "\n\nNothing was saved: the files on disk are as they were.";
inline constexpr std::int32_t kRed = 0x0000FF;  // 0xBBGGRR
inline constexpr unsigned kPicture = 0x336699;  // 0xRRGGBB

class SaveProject : public ExportProgram {
protected:
    ~SaveProject() override { project_save::set_step_hook(nullptr); }

    // A 50 x 40 picture; the axes of the upright calibration with Ymin 1, Ymax 1000 on a log
    // scale; one mark beside the picture and one on it, drawn as the click path leaves them.
    void start_with_small_picture() {
        start_standalone();
        show_picture("small.bmp", 50, 40, kPicture);
        calibrate(0, 10, 1, 1000, false, true);
        add_mark(200, 300);
        add_mark(20, 80);
        DIGITIZING_STATE.POINT_COLOR = kRed;
        repaint_work_area();
        draw_all_marks();
    }

    std::string projects(const std::string& name) const { return path_of("TB/Projects/" + name); }

    // An empty projects folder, and the picture shown as a new project, as Step 1 leaves it.
    void new_project_of(const std::string& picture) {
        const std::filesystem::path folder = folder_.path() / "TB" / "Projects";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        DIGITIZING_STATE.BITMAP_PATH = picture;
        DIGITIZING_STATE.PROJECT_NAMED = 0;
    }

    std::set<std::string> project_folder() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path() / "TB" / "Projects"))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::string title() const {
        platform::windowconfig config;
        platform::GETWINDOWCONFIG(config);
        return std::string(config.title.trimmed());
    }

    void save_project() { ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveProjectItem)); }
};

}  // namespace tessara::testing
