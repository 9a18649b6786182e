// The one-value files and the state record's values at program load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/host.h"
#include "tessara/digitizing_state.h"
#include "tessara/shell/settings_files.h"
#include "tests/working_folder.h"

namespace tessara {
namespace {

// Reads the whole file in binary mode, so the tests compare exact bytes, including each "\r\n"
// line end.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Records the warnings instead of showing them.
class Warnings {
public:
    // Installs a handler that records each message box as "caption|text|type" and answers OK. The
    // lambda captures this, so the object must outlive every box it catches. The destructor
    // removes the handler again.
    Warnings() {
        platform::set_message_box_handler(
            [this](const std::string& text, const std::string& caption, int type) {
                shown.push_back(caption + "|" + text + "|" + std::to_string(type));
                return platform::MB_RESULT_OK;
            });
    }
    ~Warnings() { platform::set_message_box_handler(nullptr); }
    std::vector<std::string> shown;
};

// Covers three inputs: no file at all (nullptr), an empty file, and blanks with a line end. Each
// gets a fresh working folder, so an earlier case cannot leave a file behind. All three read as
// "c:\" and leave a "path" file afterwards.
TEST(LastFolderFile, MissingEmptyOrBlankReadsAsTheDefaultFolder) {
    for (const char* content : {static_cast<const char*>(nullptr), "", "   \r\n"}) {
        WorkingFolder folder;
        if (content) folder.write("path", content);
        EXPECT_EQ(read_last_folder_file(), "c:\\");
        EXPECT_TRUE(std::filesystem::exists(folder.path() / "path"));  // created empty
    }
}

// A folder of more than 300 characters must survive the round trip uncut and gain a "\r\n" on
// writing. The second write must replace the file's content, not add a line to it.
TEST(LastFolderFile, LongFolderIsWrittenAndReadWhole) {
    WorkingFolder folder;
    const std::string long_folder = "/data/" + std::string(300, 'g') + "/graphs/";
    ASSERT_TRUE(write_last_folder_file(long_folder));
    EXPECT_EQ(read_file(folder.path() / "path"), long_folder + "\r\n");
    EXPECT_EQ(read_last_folder_file(), long_folder);
    ASSERT_TRUE(write_last_folder_file("D:\\graphs\\"));  // the only line afterwards
    EXPECT_EQ(read_file(folder.path() / "path"), "D:\\graphs\\\r\n");
}

// A directory named cor_p makes writing that file fail. The warning's text and caption follow
// LANGUAGE_CODE, and 48 is the type as the code passes it.
TEST(SettingsFiles, FailedWriteWarnsInTheLanguageInForceAndReturnsFalse) {
    struct Case {
        int language;
        std::string expected;
    };
    for (const Case& c :
         {Case{kEnglish, "Attention|The file could not be written:\ncor_p|48"},
          Case{kPortuguese, "Atenção|Não foi possível gravar o arquivo:\ncor_p|48"}}) {
        WorkingFolder folder;
        std::filesystem::create_directory(folder.path() / "cor_p");
        // Reset before setting the language, so every other field has its load value for this
        // case.
        reset_digitizing_state();
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;
        Warnings warnings;
        EXPECT_FALSE(write_colour_file(2));
        EXPECT_EQ(warnings.shown, std::vector<std::string>{c.expected});
    }
    // Resets again so the language chosen by the last case does not reach later tests.
    reset_digitizing_state();
}

// Each digit is written after one blank, with "\r\n". Reading takes a plain number: language 1
// gives kPortuguese and 0 gives kEnglish, a negative colour comes back as it is, and an empty
// cor_p reads as 1.
TEST(SettingsFiles, ColourAndLanguageFilesHoldABlankAndTheDigit) {
    WorkingFolder folder;
    ASSERT_TRUE(write_colour_file(4));
    ASSERT_TRUE(write_language_file(1));
    EXPECT_EQ(read_file(folder.path() / "cor_p"), " 4\r\n");
    EXPECT_EQ(read_file(folder.path() / "idioma"), " 1\r\n");
    EXPECT_EQ(read_colour_file(), 4);
    EXPECT_EQ(read_language_file(), kPortuguese);
    folder.write("idioma", "0\n");
    EXPECT_EQ(read_language_file(), kEnglish);
    folder.write("cor_p", "-3\n");
    EXPECT_EQ(read_colour_file(), -3);
    folder.write("cor_p", "");
    EXPECT_EQ(read_colour_file(), 1);
}

// Dirties a flag, an array element, a text and a path, then checks that reset gives load values.
// Texts are filled with NUL characters to their fixed lengths (50, 15, 3), the path is empty, and
// numbers and LOG_X are zero or false.
TEST(DigitizingStateRecord, TextsHoldNulCharactersAndEverythingElseZeroAtLoad) {
    DIGITIZING_STATE.BUSY_FLAG = kButtonHeld;
    DIGITIZING_STATE.MARK_X(1504) = 7;
    DIGITIZING_STATE.TOOLTIP_TEXTS(3) = "x";
    DIGITIZING_STATE.BITMAP_PATH = "a.bmp";
    reset_digitizing_state();
    EXPECT_EQ(DIGITIZING_STATE.BUSY_FLAG, 0);
    EXPECT_EQ(DIGITIZING_STATE.MARK_X(1504), 0);
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(3).view(), std::string(50, '\0'));
    EXPECT_EQ(DIGITIZING_STATE.BUTTON_TEXTS(7).view(), std::string(15, '\0'));
    EXPECT_EQ(DIGITIZING_STATE.DESCRIPTION_SWITCH.view(), std::string(3, '\0'));
    EXPECT_TRUE(DIGITIZING_STATE.BITMAP_PATH.empty());
    EXPECT_EQ(DIGITIZING_STATE.BAND_COLOR, 0);
    EXPECT_FALSE(DIGITIZING_STATE.LOG_X);
}

}  // namespace
}  // namespace tessara
