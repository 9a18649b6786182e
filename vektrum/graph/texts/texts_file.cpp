/*
 * Keeps the file NOMES and GRAPH_TEXTS in step. write_texts_file replaces the whole file and
 * records in texts_file_outdated whether that write failed, and both readers do nothing while the
 * flag is set. After a successful write the rewrite reads the file straight back, while a failed
 * default write puts the defaults into the texts directly. read_seven_texts opens, reads and
 * closes the file for both readers.
 */
#include "vektrum/graph/texts/texts_file.h"

#include <vector>

#include "platform/runtime/list_io.h"
#include "platform/runtime/units.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {

namespace {

// The function line's characters that the default texts file carries.
constexpr std::size_t kStoredFunctionLength = 150;

std::string_view y_axis_default() {
    // This is read at call time, so the default follows whatever MODEL_TEXT holds when the texts
    // are set or written.
    return is_histogram_model(GRAPH_TEXTS.MODEL_TEXT.view()) ? "Frequency" : "Y axis (Uy)";
}

// For reading; the writers replace it through write_whole_file.
bool open_texts_file() {
    int status = 0;
    platform::open_unit(kTextsFileUnit, WINDOW_STATE.texts_file_path,
                        platform::OpenMode::OpenOrCreate, &status);
    return status == 0;
}

FileWrite write_texts_file(const std::vector<std::string>& lines) {
    const FileWrite file = write_whole_file(kTextsFileUnit, WINDOW_STATE.texts_file_path, lines);
    // The flag is set on failure and cleared on success, so one good write lets the readers take
    // the file again.
    WINDOW_STATE.texts_file_outdated = !file.written;
    return file;
}

// The texts that the default file gives when it is read back.
void take_default_texts_of_this_fit() {
    auto& t = GRAPH_TEXTS;
    // set_default_texts blanks LEGEND_LINE_2, so the legend built from the results is kept around
    // the call. FUNCTION_LINE takes the formula characters, as the default file's last line would
    // give.
    const auto legend = t.LEGEND_LINE_2;
    set_default_texts();
    t.LEGEND_LINE_2 = legend;
    t.FUNCTION_LINE = t.FORMULA_CHARACTERS.view();
}

}  // namespace

std::string in_quotes(std::string_view text) {
    std::string result = "\"";
    for (char c : text) {
        result += c;
        // For example, a"b becomes "a""b".
        if (c == '"') result += '"';
    }
    result += '"';
    return result;
}

void write_default_texts_file() {
    // Free-format lines begin with one blank; legend line 2 is one quoted value over three lines.
    const std::string legend = in_quotes(GRAPH_TEXTS.LEGEND_LINE_2.trimmed());
    const FileWrite file = write_texts_file({
        " " + in_quotes("Title"),
        " " + in_quotes(" "),
        " " + in_quotes("Legend"),
        "\"",
        legend.substr(1, legend.size() - 2),
        "\"",
        " " + in_quotes("X axis (Ux)"),
        " " + in_quotes(y_axis_default()),
        in_quotes(GRAPH_TEXTS.FORMULA_CHARACTERS.view()),
    });
    if (file.written) return;
    take_default_texts_of_this_fit();
    warn_texts_not_saved(file.reason);
}

FileWrite rewrite_texts_file() {
    auto& t = GRAPH_TEXTS;
    // FORMULA_CHARACTERS changes here even when the write below fails.
    t.FORMULA_CHARACTERS = t.FUNCTION_LINE.view().substr(0, kStoredFunctionLength);
    std::vector<std::string> lines;
    for (std::string_view text : {t.TITLE_LINE_1.view(), t.TITLE_LINE_2.view(),
                                  t.LEGEND_LINE_1.view(), t.LEGEND_LINE_2.view(),
                                  t.X_AXIS_LABEL.view(), t.Y_AXIS_LABEL.view(),
                                  t.FUNCTION_LINE.view()})
        lines.push_back(in_quotes(text));
    const FileWrite file = write_texts_file(lines);
    if (file.written) read_texts_file();
    return file;
}

void warn_texts_not_saved(std::string_view reason) {
    warn_not_written("The texts could not be saved in NOMES", reason);
}

namespace {

// Opens the file and reads the seven texts; false when it cannot be opened or the last read
// fails.
bool read_seven_texts() {
    if (!open_texts_file()) return false;
    auto& t = GRAPH_TEXTS;
    int status = 0;
    for (platform::TextTarget target :
         {platform::text_target(t.TITLE_LINE_1), platform::text_target(t.TITLE_LINE_2),
          platform::text_target(t.LEGEND_LINE_1), platform::text_target(t.LEGEND_LINE_2),
          platform::text_target(t.X_AXIS_LABEL), platform::text_target(t.Y_AXIS_LABEL),
          platform::text_target(t.FUNCTION_LINE)}) {
        // The status is reset before each read, so only the seventh text's status decides the
        // result. An earlier failure just leaves that text as it was.
        status = 0;
        platform::read_list(kTextsFileUnit, {target}, &status);
    }
    int close_status = 0;
    platform::close_unit(kTextsFileUnit, &close_status);
    return status == 0;
}

}  // namespace

void read_texts_file() {
    if (!WINDOW_STATE.texts_file_outdated) read_seven_texts();
}

void read_texts_file_with_fallback() {
    if (!WINDOW_STATE.texts_file_outdated && !read_seven_texts()) set_default_texts();
}

void set_default_texts() {
    auto& t = GRAPH_TEXTS;
    t.TITLE_LINE_1 = "Title";
    t.TITLE_LINE_2 = "";
    t.LEGEND_LINE_1 = "Legend";
    t.LEGEND_LINE_2 = "";
    t.X_AXIS_LABEL = "X axis (Ux)";
    t.Y_AXIS_LABEL = y_axis_default();
    t.FUNCTION_LINE = "";
}

}  // namespace vektrum
