#pragma once
// A project's two files, the bitmap and the project file, replaced as a pair: the new files
// are written under temporary names and take their places only when both are complete. A save
// stopped part-way (the program killed, or a rename refused) leaves its files beside the pair
// under names that tell what was under way (project_side_files.h); the next Save Project of
// that project, or Step 1 opening it, completes the new pair or brings the old one back.
//
// The steps, and how the state each leaves is put right:
//   1. both new files written under temporary names   the clean-up removes them: old pair whole
//   2. a temporary copy of the old project file        the clean-up removes it: it is a copy
//   3. the new project file waits                      waiting alone: removed, old pair whole
//   4. then the new bitmap waits                       both waiting: the new pair is completed
//   5. the project file takes its place                the bitmap waiting alone: put in place
//   6. then the bitmap
// When the bitmap cannot take its place, the copy of the old project file comes back: it
// first waits under its coming-back name (from then on the old pair is what is restored), the
// new bitmap is removed, and the old project file is renamed into its place. Where there was
// no old project file, the new one is removed before the new bitmap.
#include <filesystem>
#include <functional>
#include <string>

#include "tessara/bilingual.h"

namespace tessara {

// What the write-failure warning of Save Project says is on disk.
inline constexpr Bilingual kNothingSaved{
    "\n\nNada foi gravado: os arquivos no disco continuam como estavam.",
    "\n\nNothing was saved: the files on disk are as they were."};

// The write-failure warning of Save Project: the file, the reason, what is on disk.
void warn_project_not_saved(const std::string& file, const std::string& reason,
                            const Bilingual& on_disk);

class ProjectPair {
public:
    // The project of this bitmap (its full name as chosen).
    explicit ProjectPair(const std::string& bitmap_name);

    const std::string& bitmap_name() const { return bitmap_name_; }
    const std::string& data_name() const { return data_name_; }

    // Makes the two new files, empty, under fresh temporary names; false with the reason.
    bool make_new_files(std::string& reason);
    // Their names, for the writers that fill them.
    std::string new_bitmap() const { return new_bitmap_.string(); }
    std::string new_data() const { return new_data_.string(); }

    // Both new files complete: they take the pair's places. On a failure the warning says what
    // is on disk; false.
    bool put_in_place();

    // Removes the new files (after a write failed).
    void drop_new_files() const;

private:
    bool keep_old_project_file();
    bool set_new_files_waiting();
    bool bring_old_project_file_back(const std::string& reason);

    std::string bitmap_name_, data_name_;
    std::filesystem::path bitmap_, data_, new_bitmap_, new_data_, kept_data_;
    bool had_data_ = false;
};

// Puts right what a save of the project of `bitmap_name` left when it stopped part-way: the new
// pair completed, or the old one brought back. True when the pair is whole; otherwise the user
// is told which file could not be renamed, why, and which files are kept, and false.
bool put_right_stopped_save(const std::string& bitmap_name);

// The steps of a project saved under a new name, in their order.
enum class ProjectSaveStep {
    new_files_written,       // both new files complete under temporary names
    old_project_file_kept,   // a copy of the old project file kept aside
    new_project_file_ready,  // the new project file under the name it waits under
    new_bitmap_ready,        // both waiting: from here on the new pair is completed
    project_file_placed,     // the new project file in its place, the bitmap not yet
    bitmap_placed,           // both in place; the copy kept aside not yet removed
};

// Test seam: runs after each step of a project saved under a new name.
void set_project_save_hook(std::function<void(ProjectSaveStep)> hook);

}  // namespace tessara
