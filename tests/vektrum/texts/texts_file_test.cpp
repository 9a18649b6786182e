// The texts file NOMES: the default form byte for byte, the Caption dialog's form, and what the
// readers take back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/vektrum/files_fixture.h"
#include "tests/runtime/file_size_limit.h"
#include "vektrum/graph/texts/texts_file.h"

namespace vektrum {
namespace {

const std::string kHead35 =
    " \"Title\"\r\n \" \"\r\n \"Legend\"\r\n\"\r\n\r\n\"\r\n";

// Splits the bytes at each CR LF. An empty string gives no lines, and a final piece that has no CR
// LF is dropped.
std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    // Start reaches the end only when the last line also ends with CR LF.
    EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
    return lines;
}

class TextsFile : public FilesTest {};

TEST_F(TextsFile, DefaultFormWithoutLegendIsNineLinesWithA35ByteHead) {
    // The old 2002-byte file must be replaced in full, so none of its bytes may be left after the
    // new, shorter form.
    folder_.write("NOMES", std::string(2000, 'x') + "\r\n");  // a longer old file
    write_default_texts_file();
    const std::string bytes = folder_.read("NOMES");
    // The ninth line puts the formula characters between quotes, padded to 150. With no formula it
    // holds 150 blanks, so the line is 152 characters.
    const std::string line9 = "\"" + std::string(150, ' ') + "\"";
    EXPECT_EQ(bytes, kHead35 + " \"X axis (Ux)\"\r\n \"Y axis (Uy)\"\r\n" + line9 + "\r\n");
    const auto lines = lines_of(bytes);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[8].size(), 152u);
}

TEST_F(TextsFile, DefaultFormWithOneValueLegendHasA47ByteHead) {
    GRAPH_TEXTS.LEGEND_LINE_2 = "A=0.2000E+01";
    GRAPH_TEXTS.FORMULA_CHARACTERS = "        y = A*x";
    write_default_texts_file();
    const std::string bytes = folder_.read("NOMES");
    const std::string head =
        " \"Title\"\r\n \" \"\r\n \"Legend\"\r\n\"\r\nA=0.2000E+01\r\n\"\r\n";
    ASSERT_EQ(head.size(), 47u);
    EXPECT_EQ(bytes.substr(0, 47), head);
    const auto lines = lines_of(bytes);
    ASSERT_EQ(lines.size(), 9u);
    // The formula's 15 characters plus 135 blanks fill the 150.
    EXPECT_EQ(lines[8], "\"        y = A*x" + std::string(135, ' ') + "\"");
}

// Only a model text that starts with " Histogram", with its leading blank and capital H, turns the
// Y label into "Frequency". The bare legend line keeps its leading blanks.
TEST_F(TextsFile, HistogramModelGetsFrequencyAndLeadingBlanksOfTheLegendStay) {
    GRAPH_TEXTS.MODEL_TEXT = " Histogram of the residuals";
    GRAPH_TEXTS.LEGEND_LINE_2 = "   indented";
    write_default_texts_file();
    const auto lines = lines_of(folder_.read("NOMES"));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[4], "   indented");
    EXPECT_EQ(lines[7], " \"Frequency\"");
    for (const char* not_histogram : {"Histogram", " histogram"}) {
        GRAPH_TEXTS.MODEL_TEXT = not_histogram;
        write_default_texts_file();
        EXPECT_EQ(lines_of(folder_.read("NOMES"))[7], " \"Y axis (Uy)\"") << not_histogram;
    }
}

TEST_F(TextsFile, DefaultFormReadsBackAsTheSevenTexts) {
    GRAPH_TEXTS.LEGEND_LINE_2 = "A=0.2389E+03;  B=-.5502E-03";
    GRAPH_TEXTS.FORMULA_CHARACTERS = "        y = A*(1-exp(B*x))";
    write_default_texts_file();
    // The legend is overwritten so that the read must bring the written value back from the file.
    GRAPH_TEXTS.LEGEND_LINE_2 = "something else";
    read_texts_file();
    const auto& t = GRAPH_TEXTS;
    EXPECT_EQ(t.TITLE_LINE_1.str(), "Title");
    // The second title is written as a lone blank and reads back empty.
    EXPECT_EQ(t.TITLE_LINE_2.str(), "");
    EXPECT_EQ(t.LEGEND_LINE_1.str(), "Legend");
    EXPECT_EQ(t.LEGEND_LINE_2.str(), "A=0.2389E+03;  B=-.5502E-03");
    EXPECT_EQ(t.X_AXIS_LABEL.str(), "X axis (Ux)");
    EXPECT_EQ(t.Y_AXIS_LABEL.str(), "Y axis (Uy)");
    EXPECT_EQ(t.FUNCTION_LINE.str(), "        y = A*(1-exp(B*x))");
}

// If the doubled quote were not undone, the texts after it would shift by a line. The X label
// check shows that they do not.
TEST_F(TextsFile, AQuoteInsideATextIsDoubledAndReadsBackWhole) {
    GRAPH_TEXTS.LEGEND_LINE_2 = "fit of \"Misra1a\"";
    GRAPH_TEXTS.FORMULA_CHARACTERS = "y = \"A\"";
    write_default_texts_file();
    const auto lines = lines_of(folder_.read("NOMES"));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[4], "fit of \"\"Misra1a\"\"");
    read_texts_file();
    EXPECT_EQ(GRAPH_TEXTS.LEGEND_LINE_2.str(), "fit of \"Misra1a\"");
    EXPECT_EQ(GRAPH_TEXTS.X_AXIS_LABEL.str(), "X axis (Ux)") << "nothing shifted";
    EXPECT_EQ(GRAPH_TEXTS.FUNCTION_LINE.str(), "y = \"A\"");
}

// Each text goes whole onto its line: all its characters with their blanks, a quote doubled.
TEST_F(TextsFile, CaptionFormKeepsEveryTextWhole) {
    auto& t = GRAPH_TEXTS;
    t.TITLE_LINE_1 = "   three leading blanks";
    t.TITLE_LINE_2 = std::string(150, 'T');
    t.LEGEND_LINE_1 = "";
    t.LEGEND_LINE_2 = "say \"hi\"";
    t.X_AXIS_LABEL = std::string(180, 'x');
    t.Y_AXIS_LABEL = "y";
    t.FUNCTION_LINE = std::string(256, 'f');
    ASSERT_TRUE(rewrite_texts_file().written);
    const auto lines = lines_of(folder_.read("NOMES"));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "\"   three leading blanks" + std::string(157, ' ') + "\"");
    EXPECT_EQ(lines[1], "\"" + std::string(150, 'T') + std::string(30, ' ') + "\"");
    EXPECT_EQ(lines[2], "\"" + std::string(180, ' ') + "\"");
    // The padding counts the 8 characters of the text before its quotes are doubled: 8 + 172 =
    // 180. The doubling then makes the line two characters longer than the others.
    EXPECT_EQ(lines[3], "\"say \"\"hi\"\"" + std::string(172, ' ') + "\"");
    EXPECT_EQ(lines[4], "\"" + std::string(180, 'x') + "\"");
    EXPECT_EQ(lines[5], "\"y" + std::string(79, ' ') + "\"");
    EXPECT_EQ(lines[6], "\"" + std::string(256, 'f') + "\"");
    // Read back unchanged; the formula characters follow the function line.
    EXPECT_EQ(t.TITLE_LINE_1.str(), "   three leading blanks");
    EXPECT_EQ(t.TITLE_LINE_2.str(), std::string(150, 'T'));
    EXPECT_EQ(t.LEGEND_LINE_2.str(), "say \"hi\"");
    EXPECT_EQ(t.X_AXIS_LABEL.str(), std::string(180, 'x'));
    EXPECT_EQ(t.FUNCTION_LINE.str(), std::string(256, 'f'));
    // The formula characters take the first 150 of the 256 characters on the function line.
    EXPECT_EQ(t.FORMULA_CHARACTERS.str(), std::string(150, 'f'));
}

// The file cannot be replaced (a folder stands in its place): nothing is written and the texts
// keep what they were given.
TEST_F(TextsFile, CaptionFormThatCannotBeWrittenKeepsTheTexts) {
    // A folder named NOMES stands where the file would go, so the file cannot be replaced.
    std::filesystem::create_directory(folder_.path() / "NOMES");
    GRAPH_TEXTS.TITLE_LINE_1 = "typed";
    EXPECT_FALSE(rewrite_texts_file().written);
    EXPECT_EQ(GRAPH_TEXTS.TITLE_LINE_1.str(), "typed");
    EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "NOMES"));
}

TEST_F(TextsFile, ReadersWhenTheFileIsMissingOrShort) {
    GRAPH_TEXTS.TITLE_LINE_1 = "kept";
    read_texts_file();  // missing: created empty, texts kept
    EXPECT_TRUE(folder_.exists("NOMES"));
    EXPECT_EQ(GRAPH_TEXTS.TITLE_LINE_1.str(), "kept");

    // The empty file created above makes the first read fail, so all the texts take their
    // defaults.
    read_texts_file_with_fallback();
    EXPECT_EQ(GRAPH_TEXTS.TITLE_LINE_1.str(), "Title");
    EXPECT_EQ(GRAPH_TEXTS.LEGEND_LINE_1.str(), "Legend");
    EXPECT_EQ(GRAPH_TEXTS.Y_AXIS_LABEL.str(), "Y axis (Uy)");

    // Six texts only: the seventh read fails, all seven take their defaults.
    folder_.write("NOMES", "\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\"\r\n\"f\"\r\n");
    // The Histogram model makes "Frequency" the default Y label in the fallback.
    GRAPH_TEXTS.MODEL_TEXT = " Histogram";
    read_texts_file_with_fallback();
    EXPECT_EQ(GRAPH_TEXTS.TITLE_LINE_1.str(), "Title");
    EXPECT_EQ(GRAPH_TEXTS.Y_AXIS_LABEL.str(), "Frequency");
    // The plain read takes the six it finds.
    read_texts_file();
    EXPECT_EQ(GRAPH_TEXTS.TITLE_LINE_1.str(), "a");
    EXPECT_EQ(GRAPH_TEXTS.Y_AXIS_LABEL.str(), "f");
}

// The default texts cannot be written: the user is told why, the old file stays as it was, and
// this fit's texts are the graph's, also after the readers that follow the drawing.
TEST_F(TextsFile, DefaultFormThatCannotBeWrittenWarnsAndKeepsThisFitsTexts) {
    // The old file is a full nine-line default form with its own texts. It must survive unchanged
    // and must not be read back after the failed write.
    const std::string old_file = " \"Old title\"\r\n \" \"\r\n \"Old legend\"\r\n\"\r\n"
                                 "A=0.9000E+01\r\n\"\r\n \"Old x\"\r\n \"Old y\"\r\n\"old f\"\r\n";
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool full_disk;
        const char* message;
    };
    const Case cases[] = {
        {"a full disk", [this, &old_file] { folder_.write("NOMES", old_file); }, true,
         "The texts could not be saved in NOMES: File too large."},
        {"a write-protected file",
         [this, &old_file] {
             folder_.write("NOMES", old_file);
             std::filesystem::permissions(folder_.path() / "NOMES",
                                          std::filesystem::perms::owner_write,
                                          std::filesystem::perm_options::remove);
         },
         false, "The texts could not be saved in NOMES: Permission denied."},
        {"a folder in its place",
         [this] { std::filesystem::create_directory(folder_.path() / "NOMES"); }, false,
         "The texts could not be saved in NOMES: Is a directory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, whether that was a file or a folder.
        std::filesystem::remove_all(folder_.path() / "NOMES");
        c.prepare();
        // Emptied so that each case is shown to produce exactly one message box.
        boxes_.clear();
        auto& t = GRAPH_TEXTS;
        t.TITLE_LINE_1 = "typed before";
        t.LEGEND_LINE_2 = "A=0.1500E+01;  B=NaN";
        t.FORMULA_CHARACTERS = "y = A + B*x";
        {
            // The limit object lasts only to the closing brace, so the reads below run without it.
            std::optional<FileSizeLimit> full;
            if (c.full_disk) full.emplace(16);
            write_default_texts_file();
        }
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, c.message);
        EXPECT_EQ(boxes_[0].caption, "Attention");
        EXPECT_EQ(boxes_[0].type, 48);
        // When a folder stands in its place there is no old file to compare.
        if (!std::filesystem::is_directory(folder_.path() / "NOMES")) {
            EXPECT_EQ(folder_.read("NOMES"), old_file);
        }
        read_texts_file();
        read_texts_file_with_fallback();
        EXPECT_EQ(t.TITLE_LINE_1.str(), "Title");
        EXPECT_EQ(t.LEGEND_LINE_1.str(), "Legend");
        EXPECT_EQ(t.LEGEND_LINE_2.str(), "A=0.1500E+01;  B=NaN");
        EXPECT_EQ(t.X_AXIS_LABEL.str(), "X axis (Ux)");
        EXPECT_EQ(t.Y_AXIS_LABEL.str(), "Y axis (Uy)");
        EXPECT_EQ(t.FUNCTION_LINE.str(), "y = A + B*x");
    }
    // Once the file can be written again, it is read again.
    std::filesystem::remove_all(folder_.path() / "NOMES");
    // A successful write makes the next plain read take the file again, which replaces "changed"
    // with "Title".
    write_default_texts_file();
    GRAPH_TEXTS.TITLE_LINE_1 = "changed";
    read_texts_file();
    EXPECT_EQ(GRAPH_TEXTS.TITLE_LINE_1.str(), "Title");
}

}  // namespace
}  // namespace vektrum
