// Save Project stopped (as a kill leaves it), failing once, or failing for good at every one
// of its file-system steps: over an old pair, over a bitmap without project file, and as a
// first save. Then another program writes in the folder (which removes what killed writers
// left under temporary names), then comes the next New Project, Existing Project or Save
// Project of that name, each from the same state. In every row no only copy of a user's file
// is ever deleted, the pair on disk is one that was saved, marks are saved with the picture
// they were placed on, and the user is told, with the files kept, exactly when a pair cannot
// be made whole.
#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "tessara/export/project_file.h"
#include "stopped_save_fixture.h"

namespace tessara::testing {
namespace {

using namespace stopped_save;

enum class Before { old_pair, old_bitmap_alone, nothing };
enum class Mode { stopped, failing_once, failing_for_good };
enum class Next { new_project, existing_project, save_project };

const char* name_of(Before before) {
    return before == Before::old_pair ? "over an old pair"
           : before == Before::old_bitmap_alone ? "over a bitmap without project file"
                                                : "a first save";
}
const char* name_of(Mode mode) {
    return mode == Mode::stopped ? "stopped at" : mode == Mode::failing_once ? "failing once at" : "failing for good at";
}
const char* name_of(Next next) {
    return next == Next::new_project ? "then New Project"
           : next == Next::existing_project ? "then Existing Project"
                                            : "then Save Project";
}

std::string describe(const FileStep& step) {
    if (step.operation == FileOperation::sync) return "sync the folder";
    const char* operations[] = {"make", "rename to", "remove"};
    return std::string(operations[static_cast<int>(step.operation)]) + " " + step.path.filename().string();
}

// The seam of the table: counts the steps of the save under test, stops it at each or makes
// one fail; a step failing for good fails again whenever its operation comes to that name.
class Seam {
public:
    Seam() {
        set_project_step_hook([this](const FileStep& step) { return answer(step); });
    }
    ~Seam() { set_project_step_hook(nullptr); }

    // The next save is the one under test. `stop` runs before each of its steps.
    void aim(Mode mode, int at, std::function<void(int step)> stop = {}) {
        mode_ = mode;
        at_ = at;
        stop_ = std::move(stop);
        steps_.clear();
        blocked_.clear();
        counting_ = true;
    }
    void stop_counting() { counting_ = false; }
    const std::vector<FileStep>& steps() const { return steps_; }

    // A phase begins: the folder as the first save in it began is kept for "Nothing was saved".
    void begin_phase() { save_start_.reset(); }
    const std::optional<Entries>& save_start() const { return save_start_; }

private:
    int answer(const FileStep& step) {
        if (!is_rollback_step(step.step)) {
            if (!save_start_) save_start_ = entries_of(step.path.parent_path());
            if (counting_) {
                const int k = static_cast<int>(steps_.size());
                steps_.push_back(step);
                if (stop_) stop_(k);
                if (k == at_ && mode_ == Mode::failing_once) return error_for(step.operation);
                if (k == at_ && mode_ == Mode::failing_for_good) blocked_.insert(key(step));
            }
        }
        return blocked_.contains(key(step)) ? error_for(step.operation) : 0;
    }

    static std::pair<FileOperation, std::string> key(const FileStep& step) {
        return {step.operation, step.path.filename().string()};
    }

    Mode mode_ = Mode::stopped;
    int at_ = -1;
    std::function<void(int)> stop_;
    bool counting_ = false;
    std::vector<FileStep> steps_;
    std::set<std::pair<FileOperation, std::string>> blocked_;
    std::optional<Entries> save_start_;
};

// A fresh folder for the rows, removed at the end.
class RowsFolder {
public:
    RowsFolder() {
        const fs::path memory = "/dev/shm";
        std::error_code error;
        const fs::path base = fs::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0
                                  ? memory
                                  : fs::temp_directory_path();
        path_ = base / ("every_step_" + std::to_string(::getpid()) + "_" + std::to_string(count_++));
        fs::remove_all(path_, error);
        fs::create_directories(path_);
    }
    ~RowsFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }

private:
    static inline int count_ = 0;
    fs::path path_;
};

QImage picture_of(const std::string& bytes) {
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return image.convertToFormat(QImage::Format_RGB888);
}

// The saved project bitmap shows this picture at its top left.
bool shows_picture(const std::string& bitmap, const QImage& picture) {
    const QImage saved = picture_of(bitmap);
    return !picture.isNull() && saved.width() >= picture.width() &&
           saved.height() >= picture.height() &&
           saved.copy(0, 0, picture.width(), picture.height()) == picture;
}

class EveryStep : public SaveProject {
protected:
    // Picture A with its marks saved as the old pair; picture B and its marks are what the
    // save under test saves; picture C, with marks of its own, what a user saves afterwards.
    void SetUp() override {
        start_standalone();
        driver_.pauses().skip_message_thread_pauses();  // the toolbar's pause around Step 1
        show_picture("c.bmp", 60, 50, 0x669933);
        picture_c_ = QImage(QString::fromStdString(path_of("c.bmp"))).convertToFormat(QImage::Format_RGB888);
        show_picture("b.bmp", 70, 30, 0x996633);
        show_picture("a.bmp", 50, 40, kPicture);
        user_.emplace();
        show_marks({{200, 300}, {20, 80}});
        fs::create_directories(template_of(Before::old_pair));
        user_->will_save_as(template_of(Before::old_pair) / "graph.bmp");
        save_project();
        fs::create_directories(template_of(Before::old_bitmap_alone));
        fs::copy_file(template_of(Before::old_pair) / "graph.bmp", template_of(Before::old_bitmap_alone) / "graph.bmp");
        fs::create_directories(template_of(Before::nothing));
        old_[Before::old_pair] = pair_in(template_of(Before::old_pair));
        old_[Before::old_bitmap_alone] = pair_in(template_of(Before::old_bitmap_alone));
        old_[Before::nothing] = Pair{};
        user_->take_boxes();
    }
    void TearDown() override { user_.reset(); }

    fs::path template_of(Before before) const {
        return folder_.path() / "before" / std::to_string(static_cast<int>(before));
    }

    // The calibration and these marks on the picture shown, as a user leaves them.
    void show_marks(std::initializer_list<std::pair<int, int>> marks) {
        calibrate(0, 10, 1, 1000, false, true);
        for (const auto& [x, y] : marks) add_mark(x, y);
        DIGITIZING_STATE.POINT_COLOR = kRed;
        repaint_work_area();
        draw_all_marks();
    }

    // Picture B with its marks saved as a new project under `folder`/graph.bmp.
    void save_new_pair(const fs::path& folder) {
        show_picture("b.bmp", 70, 30, 0x996633);
        DIGITIZING_STATE.PROJECT_NAMED = 0;
        show_marks({{30, 90}, {40, 20}, {60, 25}});
        user_->will_save_as(folder / "graph.bmp");
        seam_.begin_phase();
        save_project();
    }

    // The marks a user places on the picture shown after the touch.
    static std::vector<std::pair<int, int>> later_marks() { return {{33, 77}, {44, 88}, {55, 99}}; }

    bool holds_later_marks(const fs::path& folder) const {
        auto read = std::make_unique<DigitizingState>();
        if (read_project_file((folder / "graph.bmp").string(), *read) != nullptr) return false;
        const auto marks = later_marks();
        if (read->MARK_COUNT != 4 + static_cast<int>(marks.size())) return false;
        for (std::size_t i = 0; i < marks.size(); ++i)
            if (read->MARK_X(5 + static_cast<int>(i)) != marks[i].first ||
                read->MARK_Y(5 + static_cast<int>(i)) != marks[i].second)
                return false;
        return true;
    }

    // Between any two moments: a pair that was saved stands, or every file of one is kept.
    void expect_nothing_lost(const fs::path& folder, const std::vector<Pair>& saved) const {
        const Pair now = pair_in(folder);
        const Entries entries = entries_of(folder);
        const bool whole = std::find(saved.begin(), saved.end(), now) != saved.end();
        const bool kept = std::any_of(saved.begin(), saved.end(),
                                      [&](const Pair& pair) { return kept_somewhere(entries, pair); });
        EXPECT_TRUE(whole || kept) << "no saved pair stands in " << folder << " and none is kept whole";
    }

    // What the boxes of one phase said holds of the folder as the phase left it.
    void expect_told(const std::vector<std::string>& boxes, const fs::path& folder,
                     const Entries& before_phase, const std::vector<Pair>& saved) const {
        const Entries now = entries_of(folder);
        std::set<std::string> side_files;
        for (const auto& [name, content] : now)
            if (name != "graph.bmp" && name != "graph.dat" && name != "notes.txt")
                side_files.insert((folder / name).string());
        const bool record_stands = fs::exists(journal_name(folder / "graph.bmp"));
        bool listed = false;
        for (const std::string& box : boxes) {
            const std::set<std::string> kept = files_listed(box);
            if (kept.empty()) continue;
            listed = true;
            EXPECT_EQ(kept, side_files) << "the files kept, as a box listed them:\n" << box;
        }
        if (record_stands) EXPECT_TRUE(listed) << "a save's record stands, and no box listed the files kept";
        const bool whole = std::find(saved.begin(), saved.end(), pair_in(folder)) != saved.end();
        EXPECT_EQ(any_box_says(boxes, kNotWhole), !whole) << "the pair is " << (whole ? "" : "not ") << "whole";
        if (any_box_says(boxes, kSavedNothing)) {
            ASSERT_TRUE(seam_.save_start().has_value());
            EXPECT_TRUE(now == *seam_.save_start()) << "\"Nothing was saved\", yet the folder changed";
        }
        if (any_box_says(boxes, kNothingDeleted))
            for (const auto& [name, content] : before_phase) {
                const auto found = now.find(name);
                EXPECT_TRUE(found != now.end() && found->second == content)
                    << "\"Nothing was deleted\", yet " << name << " is gone or changed";
            }
    }

    // The record of the save under test stood before the touch: it is rolled back, and the
    // user told once; or it could not be, and the user is told with the files kept.
    void expect_touch_told(const std::vector<std::string>& boxes, bool record_stood,
                           const std::optional<Pair>& after_rollback, const Pair& old_pair) const {
        const int put_back = boxes_saying(boxes, kPutBack);
        EXPECT_LE(put_back, 1);
        if (!record_stood) {
            EXPECT_EQ(put_back, 0) << "told of a rollback where no save had stopped";
            return;
        }
        const bool failure_told = std::any_of(boxes.begin(), boxes.end(),
                                              [](const std::string& box) { return !files_listed(box).empty(); });
        EXPECT_TRUE(put_back == 1 || failure_told) << "a stopped save met, and the user was not told";
        ++seen_[put_back == 1 ? "rolled back" : "not rolled back, told"];
        if (put_back == 1 && after_rollback)
            EXPECT_TRUE(*after_rollback == old_pair) << "told of a rollback, yet the old pair is not back";
    }

    // The next touch of that name in `folder`, and every check of it.
    void touch(Next next, const fs::path& folder, std::vector<Pair> saved, const Pair& old_pair) {
        SCOPED_TRACE(name_of(next));
        another_program_writes_in(folder);
        expect_nothing_lost(folder, saved);
        const Entries before = entries_of(folder);
        const bool record_stood = fs::exists(journal_name(folder / "graph.bmp"));
        const fs::path bitmap = folder / "graph.bmp";
        user_->take_boxes();
        seam_.begin_phase();
        std::optional<Pair> after_rollback;
        std::vector<std::string> boxes;
        if (next == Next::existing_project || next == Next::new_project) {
            user_->will_open(bitmap, next == Next::existing_project);
            ASSERT_TRUE(driver_.click_menu(kFileMenu, 1));
            ASSERT_TRUE(wait_until_idle());
            after_rollback = pair_in(folder);
            boxes = user_->take_boxes();
            if (next == Next::existing_project && any_box_says(boxes, kRemainingPoints)) ++seen_["opened"];
            if (next == Next::existing_project && any_box_says(boxes, kRemainingPoints))
                EXPECT_TRUE(std::find(saved.begin(), saved.end(), *after_rollback) != saved.end())
                    << "a pair that is not whole was opened";
        }
        if (next == Next::new_project) {
            expect_told(boxes, folder, before, saved);
            expect_touch_told(boxes, record_stood, after_rollback, old_pair);
            if (DIGITIZING_STATE.BITMAP_LOADED == 0) return;  // no picture under that name
            const QImage shown = picture_of(read_file(bitmap));
            show_marks({});
            for (const auto& [x, y] : later_marks()) add_mark(x, y);
            const Entries before_save = entries_of(folder);
            user_->will_save_as(bitmap);
            seam_.begin_phase();
            save_project();
            const std::vector<std::string> save_boxes = user_->take_boxes();
            user_->take_save_dialogs();
            if (holds_later_marks(folder)) {
                EXPECT_TRUE(shows_picture(read_file(bitmap), shown)) << "the marks were saved beside another picture";
                ++seen_["saved after New Project"];
                saved.push_back(pair_in(folder));
            }
            expect_told(save_boxes, folder, before_save, saved);
            expect_nothing_lost(folder, saved);
            return;
        }
        if (next == Next::save_project) {
            show_picture("c.bmp", 60, 50, 0x669933);
            DIGITIZING_STATE.PROJECT_NAMED = 0;
            show_marks({});
            for (const auto& [x, y] : later_marks()) add_mark(x, y);
            user_->will_save_as(bitmap);
            save_project();
            user_->take_save_dialogs();
            boxes = user_->take_boxes();
            if (seam_.save_start()) {
                Pair at_start;
                const auto& start = *seam_.save_start();
                if (start.contains("graph.bmp")) at_start.bitmap = start.at("graph.bmp");
                if (start.contains("graph.dat")) at_start.data = start.at("graph.dat");
                after_rollback = at_start;
            } else {
                after_rollback = pair_in(folder);
            }
            if (holds_later_marks(folder)) {
                EXPECT_TRUE(shows_picture(read_file(bitmap), picture_c_)) << "the marks were saved beside another picture";
                ++seen_["saved again"];
                saved.push_back(pair_in(folder));
            }
        }
        if (next == Next::existing_project || next == Next::save_project) {
            expect_told(boxes, folder, before, saved);
            expect_touch_told(boxes, record_stood, after_rollback, old_pair);
        }
        expect_nothing_lost(folder, saved);
    }

    // Each of the next touches from the state left in `folders` (one per touch).
    void touch_each(const std::vector<fs::path>& folders, const std::vector<Pair>& saved, const Pair& old_pair) {
        const Next nexts[] = {Next::new_project, Next::existing_project, Next::save_project};
        for (std::size_t i = 0; i < folders.size(); ++i) touch(nexts[i], folders[i], saved, old_pair);
    }

    std::vector<fs::path> touch_folders(const fs::path& row) const {
        return {row / "new", row / "existing", row / "save"};
    }

    // The rows write some hundreds of synced bitmaps of 3 MB: in memory where the machine has a
    // memory file system, so that the syncs cost nothing.
    RowsFolder rows_;
    std::optional<User> user_;
    Seam seam_;
    QImage picture_c_;
    std::map<Before, Pair> old_;
    mutable std::map<std::string, int> seen_;  // how often each outcome came, so that none is vacuous
};

TEST_F(EveryStep, AStoppedOrFailedSaveNeverLosesAFileAndTheNextTouchMakesThePairWholeOrSaysWhy) {
    const pid_t ended = ended_process();
    const fs::path rows = rows_.path();
    for (const Before before : {Before::old_pair, Before::old_bitmap_alone, Before::nothing}) {
        SCOPED_TRACE(name_of(before));
        const Pair old_pair = old_[before];

        // One save, stopped at each step in turn: what the folder holds then is what a kill
        // there leaves.
        const fs::path whole_run = rows / name_of(before) / "run";
        fs::create_directories(whole_run);
        fs::copy(template_of(before), whole_run, fs::copy_options::recursive);
        std::vector<fs::path> stops;
        seam_.aim(Mode::stopped, -1, [&](int k) {
            const fs::path row = rows / name_of(before) / ("stopped " + std::to_string(k));
            for (const fs::path& to : touch_folders(row)) link_folder(whole_run, to);
            stops.push_back(row);
        });
        save_new_pair(whole_run);
        seam_.stop_counting();
        const std::vector<FileStep> steps = seam_.steps();
        const Pair new_pair = pair_in(whole_run);
        ASSERT_NE(new_pair, old_pair);
        ASSERT_EQ(stops.size(), steps.size());
        user_->take_boxes();
        const std::vector<Pair> saved = {old_pair, new_pair};

        for (std::size_t k = 0; k < steps.size(); ++k) {
            SCOPED_TRACE("stopped at " + std::to_string(k) + ": " + describe(steps[k]));
            const std::vector<fs::path> folders = touch_folders(stops[k]);
            for (const fs::path& folder : folders) leave_as_killed(folder, ended);
            expect_nothing_lost(folders[0], saved);
            touch_each(folders, saved, old_pair);
        }

        for (const Mode mode : {Mode::failing_once, Mode::failing_for_good}) {
            for (std::size_t k = 0; k < steps.size(); ++k) {
                SCOPED_TRACE(std::string(name_of(mode)) + " " + std::to_string(k) + ": " + describe(steps[k]));
                const fs::path row = rows / name_of(before) / (std::string(name_of(mode)) + " " + std::to_string(k));
                const fs::path saved_in = row / "save";
                fs::create_directories(saved_in);
                fs::copy(template_of(before), saved_in, fs::copy_options::recursive);
                const Entries before_save = entries_of(saved_in);
                seam_.aim(mode, static_cast<int>(k));
                save_new_pair(saved_in);
                seam_.stop_counting();
                const std::vector<std::string> boxes = user_->take_boxes();
                if (pair_in(saved_in) != new_pair)
                    EXPECT_TRUE(any_box_says(boxes, "could not be written")) << "a save that failed said nothing";
                expect_told(boxes, saved_in, before_save, saved);
                expect_nothing_lost(saved_in, saved);
                const std::vector<fs::path> folders = touch_folders(row / "after");
                for (const fs::path& folder : folders) link_folder(saved_in, folder);
                touch_each(folders, saved, old_pair);
            }
        }
        for (const char* outcome : {"rolled back", "not rolled back, told", "opened", "saved after New Project", "saved again"})
            EXPECT_GT(seen_[outcome], 0) << "no row of this scenario came to: " << outcome;
        seen_.clear();
        if (HasFailure()) return;  // one scenario's failures are enough to read
    }
}

}  // namespace
}  // namespace tessara::testing
