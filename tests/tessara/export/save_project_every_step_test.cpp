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
#include <tuple>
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

// What the save under test meets: before each of its steps (and of its rollback) `before_step`
// runs; save step `at` fails (not when stopped), and then, when given, step `rollback_for_good`
// of its rollback fails for good.
struct Aim {
    Mode mode = Mode::stopped;
    int at = -1;
    int rollback_for_good = -1;
    std::function<void(int n, const FileStep& step, bool in_rollback)> before_step;
};

using StepKey = std::pair<FileOperation, std::string>;

StepKey key_of(const FileStep& step) { return {step.operation, step.path.filename().string()}; }

// The seam of the table. A step failing for good fails again whenever its operation comes to
// that name: in the rest of the save, its rollback and every later touch.
class Seam {
public:
    Seam() {
        set_project_step_hook([this](const FileStep& step) { return answer(step); });
    }
    ~Seam() { set_project_step_hook(nullptr); }

    // The next save is the one under test.
    void aim(Aim aim) {
        aim_ = std::move(aim);
        save_steps_.clear();
        rollback_steps_.clear();
        blocked_.clear();
        counting_ = true;
    }
    void stop_counting() { counting_ = false; }
    const std::vector<FileStep>& save_steps() const { return save_steps_; }
    const std::set<StepKey>& blocked() const { return blocked_; }
    const std::vector<FileStep>& rollback_steps() const { return rollback_steps_; }

    // A phase begins: the folder as the first save in it began is kept for "Nothing was saved".
    void begin_phase() { save_start_.reset(); }
    const std::optional<Entries>& save_start() const { return save_start_; }

private:
    int answer(const FileStep& step) {
        const bool in_rollback = is_rollback_step(step.step);
        if (!in_rollback && !save_start_) save_start_ = entries_of(step.path.parent_path());
        if (counting_) {
            std::vector<FileStep>& seen = in_rollback ? rollback_steps_ : save_steps_;
            const int n = static_cast<int>(seen.size());
            seen.push_back(step);
            if (aim_.before_step) aim_.before_step(n, step, in_rollback);
            const bool aimed = in_rollback ? n == aim_.rollback_for_good : n == aim_.at;
            if (aimed && aim_.mode == Mode::failing_once && !in_rollback) return error_for(step.operation);
            if (aimed && (aim_.mode == Mode::failing_for_good || in_rollback)) blocked_.insert(key_of(step));
        }
        return blocked_.contains(key_of(step)) ? error_for(step.operation) : 0;
    }

    Aim aim_;
    bool counting_ = false;
    std::vector<FileStep> save_steps_, rollback_steps_;
    std::set<StepKey> blocked_;
    std::optional<Entries> save_start_;
};

// The folder of a save as a kill before each of its steps leaves it, linked once for each of
// the next touches; a state already taken in this save is not taken again.
class Stops {
public:
    Stops(fs::path rows, fs::path folder) : rows_(std::move(rows)), folder_(std::move(folder)) {}

    void take(const std::string& what) {
        std::vector<std::pair<std::string, std::string>> signature;
        for (const auto& [name, content] : entries_of(folder_))
            signature.emplace_back(name.substr(0, name.find("~unfinished.")), content);
        std::sort(signature.begin(), signature.end());
        if (!signatures_.insert(signature).second) return;
        const fs::path row = rows_ / std::to_string(taken_.size());
        for (const char* touch : {"new", "existing", "save"}) link_folder(folder_, row / touch);
        taken_.emplace_back(what, row);
    }
    const std::vector<std::pair<std::string, fs::path>>& taken() const { return taken_; }

private:
    fs::path rows_, folder_;
    std::set<std::vector<std::pair<std::string, std::string>>> signatures_;
    std::vector<std::pair<std::string, fs::path>> taken_;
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

class EveryStep : public SaveProject, public ::testing::WithParamInterface<std::tuple<Before, Mode>> {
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

    // Between any two moments: a pair that was saved stands whole, or all files of the pair
    // that stood before the save under test (the first of `saved`) or of the pair it wrote (the
    // second) are still somewhere in the folder.
    void expect_nothing_lost(const fs::path& folder, const std::vector<Pair>& saved) const {
        const Entries entries = entries_of(folder);
        const bool whole = std::find(saved.begin(), saved.end(), pair_in(folder)) != saved.end();
        EXPECT_TRUE(whole || kept_somewhere(entries, saved[0]) || kept_somewhere(entries, saved[1]))
            << "the pair in " << folder << " is not whole, and neither pair is kept";
    }

    // After a touch: a pair that is still not whole keeps every file of the old pair, which is
    // what it can be made whole with.
    void expect_old_pair_kept_unless_whole(const fs::path& folder, const std::vector<Pair>& saved) const {
        const bool whole = std::find(saved.begin(), saved.end(), pair_in(folder)) != saved.end();
        EXPECT_TRUE(whole || kept_somewhere(entries_of(folder), saved[0]))
            << "the pair in " << folder << " is not whole, and a file of the old pair is gone";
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
        if (record_stands) {
            EXPECT_TRUE(listed) << "a save's record stands, and no box listed the files kept";
        }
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
        if (put_back == 1 && after_rollback) {
            EXPECT_TRUE(*after_rollback == old_pair) << "told of a rollback, yet the old pair is not back";
        }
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
            if (next == Next::existing_project && any_box_says(boxes, kRemainingPoints)) {
                EXPECT_TRUE(std::find(saved.begin(), saved.end(), *after_rollback) != saved.end())
                    << "a pair that is not whole was opened";
            }
        }
        if (next == Next::new_project) {
            expect_told(boxes, folder, before, saved);
            expect_touch_told(boxes, record_stood, after_rollback, old_pair);
            if (any_box_says(boxes, "Failed to load the bitmap!")) {  // no picture under that name
                expect_old_pair_kept_unless_whole(folder, saved);
                return;
            }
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
            expect_old_pair_kept_unless_whole(folder, saved);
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
        expect_old_pair_kept_unless_whole(folder, saved);
    }

    // Each of the next touches from the state left in `folders` (one per touch). A state met
    // before in this scenario, with the same steps failing for good, meets the same touches:
    // the files the clean-up removes before them do not count, and a record names its files by
    // identity, so two states with records are never the same.
    void touch_each(const std::vector<fs::path>& folders, const std::vector<Pair>& saved, const Pair& old_pair) {
        std::vector<std::string> state;
        for (const auto& [name, content] : entries_of(folders[0]))
            if (name.find("~unfinished.") == std::string::npos) state.push_back(name + " " + content);
        for (const StepKey& key : seam_.blocked())
            state.push_back("failing for good: " + std::to_string(static_cast<int>(key.first)) + " " + key.second);
        if (!states_touched_.insert(state).second) return;
        const Next nexts[] = {Next::new_project, Next::existing_project, Next::save_project};
        for (std::size_t i = 0; i < folders.size(); ++i) touch(nexts[i], folders[i], saved, old_pair);
    }

    std::vector<fs::path> touch_folders(const fs::path& row) const {
        return {row / "new", row / "existing", row / "save"};
    }

    // The starting state of a scenario, copied to `folder`.
    fs::path fresh_copy(Before before, const fs::path& folder) const {
        fs::create_directories(folder);
        fs::copy(template_of(before), folder, fs::copy_options::recursive);
        return folder;
    }

    std::vector<Pair> saved_pairs(Before before) const { return {old_.at(before), new_pair_}; }

    // The touches of a state a kill left (Stops), its temporaries renamed as a killed writer's.
    void touch_each_after_a_kill(const std::string& what, const fs::path& row, Before before) {
        SCOPED_TRACE(what);
        const std::vector<fs::path> folders = touch_folders(row);
        for (const fs::path& folder : folders) leave_as_killed(folder, ended_);
        expect_nothing_lost(folders[0], saved_pairs(before));
        touch_each(folders, saved_pairs(before), old_.at(before));
    }

    // The save under test failing as aimed; what the user was told then, and each next touch,
    // from the state it left and from each state a kill in its rollback leaves. The steps of
    // its rollback.
    std::vector<FileStep> run_failing(Before before, const std::string& what, const fs::path& row, Aim aim) {
        SCOPED_TRACE(what);
        const fs::path saved_in = fresh_copy(before, row / "save");
        Stops stops(row / "stopped in the rollback", saved_in);
        if (aim.rollback_for_good < 0)
            aim.before_step = [&](int n, const FileStep& step, bool in_rollback) {
                if (in_rollback) stops.take("then stopped in its rollback at " + std::to_string(n) + ": " + describe(step));
            };
        const Entries before_save = entries_of(saved_in);
        seam_.aim(std::move(aim));
        save_new_pair(saved_in);
        seam_.stop_counting();
        const std::vector<std::string> boxes = user_->take_boxes();
        if (pair_in(saved_in) != new_pair_) {
            EXPECT_TRUE(any_box_says(boxes, "could not be written")) << "a save that failed said nothing";
        }
        expect_told(boxes, saved_in, before_save, saved_pairs(before));
        expect_nothing_lost(saved_in, saved_pairs(before));
        const std::vector<fs::path> folders = touch_folders(row / "after");
        for (const fs::path& folder : folders) link_folder(saved_in, folder);
        touch_each(folders, saved_pairs(before), old_.at(before));
        for (const auto& [stopped, stopped_row] : stops.taken()) touch_each_after_a_kill(stopped, stopped_row, before);
        return seam_.rollback_steps();
    }

    // The rows write some hundreds of synced bitmaps of 3 MB: in memory where the machine has a
    // memory file system, so that the syncs cost nothing.
    RowsFolder rows_;
    std::optional<User> user_;
    Seam seam_;
    QImage picture_c_;
    std::map<Before, Pair> old_;
    mutable std::map<std::string, int> seen_;  // how often each outcome came, so that none is vacuous
    std::set<std::vector<std::string>> states_touched_;  // in this scenario
    Pair new_pair_;  // what the save under test writes
    const pid_t ended_ = ended_process();
};

// What the rows of each way of stopping come to, at least once: a save stopped, or failing once,
// is always rolled back and the name saved again; one that fails for good may leave a pair the
// next touch cannot put right, and the name cannot be saved again while it fails.
std::vector<const char*> outcomes_reached_by(Mode mode) {
    if (mode == Mode::failing_for_good)
        return {"rolled back", "not rolled back, told", "opened", "saved after New Project"};
    return {"rolled back", "opened", "saved after New Project", "saved again"};
}

// One test for each state before the save and each way of stopping the save, so that each
// runs apart, in parallel, and well within its time limit on a busy machine.
TEST_P(EveryStep, AStoppedOrFailedSaveNeverLosesAFileAndTheNextTouchMakesThePairWholeOrSaysWhy) {
    const auto [before, mode] = GetParam();
    SCOPED_TRACE(name_of(before));
    const fs::path rows = rows_.path() / name_of(before);

    // One save, stopped before each step in turn; the steps it goes through.
    const fs::path whole_run = fresh_copy(before, rows / "run");
    Stops stops(rows / "stopped", whole_run);
    seam_.aim({Mode::stopped, -1, -1, [&](int n, const FileStep& step, bool) {
                   if (mode == Mode::stopped) stops.take("stopped at " + std::to_string(n) + ": " + describe(step));
               }});
    save_new_pair(whole_run);
    seam_.stop_counting();
    user_->take_boxes();
    const std::vector<FileStep> steps = seam_.save_steps();
    new_pair_ = pair_in(whole_run);
    ASSERT_NE(new_pair_, old_[before]);
    for (const auto& [what, row] : stops.taken()) touch_each_after_a_kill(what, row, before);

    // Each step failing, then each step of the rollback that follows stopped; and each
    // step of that rollback failing for good where it does what no step of the save does.
    if (mode != Mode::stopped) {
        std::set<StepKey> save_keys;
        for (const FileStep& step : steps) save_keys.insert(key_of(step));
        for (int k = 0; k < static_cast<int>(steps.size()); ++k) {
            const std::string what = std::string(name_of(mode)) + " " + std::to_string(k) + ": " + describe(steps[k]);
            const std::vector<FileStep> rollback = run_failing(before, what, rows / what, {mode, k, -1, {}});
            for (int r = 0; r < static_cast<int>(rollback.size()); ++r) {
                if (save_keys.contains(key_of(rollback[r]))) continue;
                const std::string then = what + ", then its rollback failing for good at " + describe(rollback[r]);
                run_failing(before, then, rows / then, {mode, k, r, {}});
            }
        }
    }
    for (const char* outcome : outcomes_reached_by(mode))
        EXPECT_GT(seen_[outcome], 0) << "no row of this scenario came to: " << outcome;
}

INSTANTIATE_TEST_SUITE_P(
    BeforeTheSave, EveryStep,
    ::testing::Combine(::testing::Values(Before::old_pair, Before::old_bitmap_alone, Before::nothing),
                       ::testing::Values(Mode::stopped, Mode::failing_once, Mode::failing_for_good)),
    [](const ::testing::TestParamInfo<std::tuple<Before, Mode>>& info) {
        const Before before = std::get<0>(info.param);
        const Mode mode = std::get<1>(info.param);
        const std::string state = before == Before::old_pair           ? "OverAnOldPair"
                                  : before == Before::old_bitmap_alone ? "OverABitmapAlone"
                                                                       : "FirstSave";
        const std::string way = mode == Mode::stopped        ? "StoppedAtEachStep"
                                : mode == Mode::failing_once ? "EachStepFailingOnce"
                                                             : "EachStepFailingForGood";
        return state + "_" + way;
    });

}  // namespace
}  // namespace tessara::testing
