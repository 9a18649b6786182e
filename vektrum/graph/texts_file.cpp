#include "vektrum/graph/texts_file.h"

#include "platform/runtime/list_io.h"
#include "platform/runtime/units.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {

using platform::OpenMode;

namespace {

// The function line's characters that the default texts file carries.
constexpr std::size_t kStoredFunctionLength = 150;

std::string_view y_axis_default() {
    return is_histogram_model(GRAPH_TEXTS.MODEL_TEXT.view()) ? "Frequency" : "Y axis (Uy)";
}

bool open_texts_file(OpenMode mode) {
    int status = 0;
    platform::open_unit(kTextsFileUnit, WINDOW_STATE.texts_file_path, mode, &status);
    return status == 0;
}

// Writes one line; after a failed write the next one runs all the same, and the failure
// is counted.
void write_line(std::string_view line, int& failures) {
    int status = 0;
    platform::write_record(kTextsFileUnit, line, &status);
    failures += status != 0;
}

void write_line(std::string_view line) {
    int failures = 0;
    write_line(line, failures);
}

}  // namespace

std::string in_quotes(std::string_view text) {
    std::string result = "\"";
    for (char c : text) {
        result += c;
        if (c == '"') result += '"';
    }
    result += '"';
    return result;
}

void write_default_texts_file() {
    if (!open_texts_file(OpenMode::SafeReplace)) return;
    // Free-format lines begin with one blank; legend line 2 is one quoted value over three lines.
    write_line(" " + in_quotes("Title"));
    write_line(" " + in_quotes(" "));
    write_line(" " + in_quotes("Legend"));
    const std::string legend = in_quotes(GRAPH_TEXTS.LEGEND_LINE_2.trimmed());
    write_line("\"");
    write_line(std::string_view(legend).substr(1, legend.size() - 2));
    write_line("\"");
    write_line(" " + in_quotes("X axis (Ux)"));
    write_line(" " + in_quotes(y_axis_default()));
    write_line(in_quotes(GRAPH_TEXTS.FORMULA_CHARACTERS.view()));
    int status = 0;
    platform::close_unit(kTextsFileUnit, &status);
}

bool rewrite_texts_file() {
    auto& t = GRAPH_TEXTS;
    t.FORMULA_CHARACTERS = t.FUNCTION_LINE.view().substr(0, kStoredFunctionLength);
    if (!open_texts_file(OpenMode::SafeReplace)) return false;
    int failures = 0;
    for (std::string_view text : {t.TITLE_LINE_1.view(), t.TITLE_LINE_2.view(),
                                  t.LEGEND_LINE_1.view(), t.LEGEND_LINE_2.view(),
                                  t.X_AXIS_LABEL.view(), t.Y_AXIS_LABEL.view(),
                                  t.FUNCTION_LINE.view()})
        write_line(in_quotes(text), failures);
    // After a failed write the close drops the new file and fails: the old one stays whole.
    int status = 0;
    platform::close_unit(kTextsFileUnit, &status);
    if (failures != 0 || status != 0) return false;
    read_texts_file();
    return true;
}

namespace {

// Opens the file and reads the seven texts; false when it cannot be opened or the last read
// fails.
bool read_seven_texts() {
    if (!open_texts_file(OpenMode::OpenOrCreate)) return false;
    auto& t = GRAPH_TEXTS;
    int status = 0;
    for (platform::TextTarget target :
         {platform::text_target(t.TITLE_LINE_1), platform::text_target(t.TITLE_LINE_2),
          platform::text_target(t.LEGEND_LINE_1), platform::text_target(t.LEGEND_LINE_2),
          platform::text_target(t.X_AXIS_LABEL), platform::text_target(t.Y_AXIS_LABEL),
          platform::text_target(t.FUNCTION_LINE)}) {
        status = 0;
        platform::read_list(kTextsFileUnit, {target}, &status);
    }
    int close_status = 0;
    platform::close_unit(kTextsFileUnit, &close_status);
    return status == 0;
}

}  // namespace

void read_texts_file() { read_seven_texts(); }

void read_texts_file_with_fallback() {
    if (!read_seven_texts()) set_default_texts();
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
