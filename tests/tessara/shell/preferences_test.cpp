// The point colour, the help items and the bitmap loader's palette reset.
#include <cstdint>
#include <fstream>

#include "platform/gui/drawing.h"
#include "tessara/shell/bitmap_loading.h"
#include "tessara/resources/resources.h"
#include "tests/tessara/tessara_fixture.h"

namespace tessara::testing {
namespace {

constexpr int kPreferences = 2;
constexpr int kHelp = 3;
constexpr int kFile = 1;

using platform::testing::DialogDriver;

// A 4 x 4 bitmap of 8 bits per pixel whose 16-entry colour table is all one colour (0xRRGGBB),
// so that a loader taking its table as the palette would turn entries 0..15 into that colour.
void write_8bit_bitmap(const std::filesystem::path& path, std::uint32_t rgb) {
    // Writes little-endian, low byte first. u32 below is two u16 calls, low half first.
    auto u16 = [](std::ofstream& f, std::uint16_t v) { f.put(char(v & 0xFF)).put(char(v >> 8)); };
    auto u32 = [&](std::ofstream& f, std::uint32_t v) {
        u16(f, std::uint16_t(v & 0xFFFF));
        u16(f, std::uint16_t(v >> 16));
    };
    // The table holds 64 bytes and the pixels 16, since each 4-byte row is already a multiple of
    // 4. Pixel data therefore starts at 14 + 40 + 64 = 118.
    const std::uint32_t table = 16 * 4, pixels = 4 * 4, offset = 14 + 40 + table;
    std::ofstream f(path, std::ios::binary);
    f.write("BM", 2);
    u32(f, offset + pixels);
    u32(f, 0);
    u32(f, offset);
    // The 40-byte info header: width 4, height 4, 1 plane, 8 bits, no compression, image size, the
    // two resolution fields, 16 colours used, 0 important.
    u32(f, 40);
    u32(f, 4);
    u32(f, 4);
    u16(f, 1);
    u16(f, 8);
    u32(f, 0);
    u32(f, pixels);
    u32(f, 2835);
    u32(f, 2835);
    u32(f, 16);
    u32(f, 0);
    for (int i = 0; i < 16; ++i) {
        // Each table entry is stored blue, green, red, then a zero byte.
        f.put(char(rgb & 0xFF)).put(char((rgb >> 8) & 0xFF)).put(char((rgb >> 16) & 0xFF)).put(0);
    }
    // Pixel i takes index i % 16, so all 16 entries are used once.
    for (std::uint32_t i = 0; i < pixels; ++i) f.put(char(i % 16));
}

// The colour that palette index `index` paints now.
std::int32_t colour_of_index(ProgramDriver& driver, std::int16_t index) {
    // Fills a 3 x 3 square at 600..602 with the index and reads its centre. It paints over
    // whatever was there.
    platform::SETCOLOR(index);
    platform::RECTANGLE(platform::GFILLINTERIOR, 600, 600, 602, 602);
    return driver.pixel(601, 601);
}

TEST_F(TessaraProgram, LoadingABitmapWithItsOwnPaletteKeepsTheStandardColours) {
    start_standalone();
    write_8bit_bitmap(folder_.path() / "own_palette.bmp", 0x123456);
    // Starts at 1 so that the 0 below shows the loader wrote a result.
    int status = 1;
    // The name carries trailing blanks, and the loader must still find the file.
    LOAD_BMP("own_palette.bmp   ", 100, 100, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(colour_of_index(driver_, 0), 0x000000);
    EXPECT_EQ(colour_of_index(driver_, 7), 0xC0C0C0);
    EXPECT_EQ(colour_of_index(driver_, 12), 0x0000FF);
    EXPECT_EQ(colour_of_index(driver_, 15), 0xFFFFFF);
    // Its own pixels are drawn in its own colours (0x123456 as 0xBBGGRR).
    EXPECT_EQ(driver_.pixel(101, 101), 0x563412);
}

TEST_F(TessaraProgram, MissingOrBlankBitmapNameDrawsNothingAndStillResetsThePalette) {
    start_standalone();
    for (const char* name : {"no_such_file.bmp", "      ", ""}) {
        SCOPED_TRACE(name);
        // Remaps entries 0 and 15 first, so that the checks below show the loader put them back
        // even when it draws nothing.
        platform::REMAPPALETTERGB(0, 0x123456);
        platform::REMAPPALETTERGB(15, 0x654321);
        const std::int32_t before = driver_.pixel(150, 150);
        // Starts at 0 so that -1 shows the loader reported the failure.
        int status = 0;
        LOAD_BMP(name, 100, 100, status);
        EXPECT_EQ(status, -1);
        // (150, 150) lies inside the area a bitmap at (100, 100) would cover.
        EXPECT_EQ(driver_.pixel(150, 150), before);
        EXPECT_EQ(colour_of_index(driver_, 0), 0x000000);
        EXPECT_EQ(colour_of_index(driver_, 15), 0xFFFFFF);
    }
}

TEST_F(TessaraProgram, ColourDialogOkRewritesTheColourFileAndThePointColour) {
    start_standalone();
    driver_.answers().dialog(IDD_COLOR, [](DialogDriver& dlg) {
        EXPECT_EQ(dlg.caption(), "Color");
        EXPECT_EQ(dlg.text(IDC_STANDARD), "Standard");
        EXPECT_EQ(dlg.text(IDC_YELLOW), "Yellow");
        EXPECT_EQ(dlg.text(IDC_COLOR_GROUP), "Information");
        EXPECT_EQ(dlg.text(platform::IDCANCEL), "&Cancel");
        EXPECT_TRUE(dlg.checked(IDC_STANDARD));  // no `cor_p` yet: Standard
        dlg.set_checked(IDC_RED, true);
        dlg.press(platform::IDOK);
    });
    ASSERT_TRUE(driver_.click_menu(kPreferences, 1));
    // Red is stored as " 3". POINT_COLOR holds 0xBBGGRR, so 0x0000FF is red.
    EXPECT_EQ(file("cor_p"), " 3\r\n");
    EXPECT_EQ(DIGITIZING_STATE.POINT_COLOR, 0x0000FF);
    EXPECT_TRUE(menu_enabled(kFile) && menu_enabled(kPreferences) && menu_enabled(kHelp));
}

TEST_F(TessaraProgram, ColourDialogInPortugueseAndItsPreselection) {
    folder_.write("idioma", " 1\r\n");
    // " 4" is yellow: the dialog preselects it, and Cancel keeps both the file and 0x00CCFF.
    folder_.write("cor_p", " 4\r\n");
    start_standalone(kPortugueseAbout);
    driver_.answers().dialog(IDD_COLOR, [](DialogDriver& dlg) {
        EXPECT_EQ(dlg.text(IDC_STANDARD), "Padrão");
        EXPECT_EQ(dlg.text(IDC_BLUE), "Azul");
        EXPECT_EQ(dlg.text(IDC_RED), "Vermelho");
        EXPECT_EQ(dlg.text(IDC_YELLOW), "Amarelo");
        EXPECT_EQ(dlg.text(IDC_COLOR_GROUP), "Informação");
        EXPECT_EQ(dlg.text(platform::IDCANCEL), "&Cancelar");
        EXPECT_TRUE(dlg.checked(IDC_YELLOW));
        EXPECT_FALSE(dlg.checked(IDC_STANDARD));
        dlg.set_checked(IDC_BLUE, true);
        dlg.press(platform::IDCANCEL);
    });
    ASSERT_TRUE(driver_.click_menu(kPreferences, 1));
    EXPECT_EQ(file("cor_p"), " 4\r\n");
    EXPECT_EQ(DIGITIZING_STATE.POINT_COLOR, 0x00CCFF);
}

// " 7" matches no button, so none is checked. OK with nothing checked leaves the file as it was,
// and the mark colour reads 0.
TEST_F(TessaraProgram, ColourOutsideTheChoicesPreselectsNoneAndOkWritesNothing) {
    folder_.write("cor_p", " 7\r\n");
    start_standalone();
    driver_.answers().dialog(IDD_COLOR, [](DialogDriver& dlg) {
        for (int id : {IDC_STANDARD, IDC_BLUE, IDC_RED, IDC_YELLOW})
            EXPECT_FALSE(dlg.checked(id)) << id;
        dlg.press(platform::IDOK);
    });
    ASSERT_TRUE(driver_.click_menu(kPreferences, 1));
    EXPECT_EQ(file("cor_p"), " 7\r\n");
    EXPECT_EQ(DIGITIZING_STATE.POINT_COLOR, 0x000000);  // black marks, as written
}

// A colour change reloads the bitmap at (2, 67), redraws the three black lines of the work area's
// frame and draws marks 1 to MARK_COUNT as 3 x 3 ellipses in the new colour.
TEST_F(TessaraProgram, NewColourRepaintsTheWorkAreaAndEveryMark) {
    start_standalone();
    write_8bit_bitmap(folder_.path() / "graph.bmp", 0xFFFFFF);
    DIGITIZING_STATE.BITMAP_LOADED = 1;
    DIGITIZING_STATE.BITMAP_PATH = (folder_.path() / "graph.bmp").string();
    DIGITIZING_STATE.MARK_COUNT = 5;
    const int xs[] = {100, 700, 120, 130, 400};
    const int ys[] = {800, 800, 790, 100, 300};
    for (int i = 1; i <= 5; ++i) {
        DIGITIZING_STATE.MARK_X(i) = xs[i - 1];
        DIGITIZING_STATE.MARK_Y(i) = ys[i - 1];
    }
    // The entry after MARK_COUNT holds a point that must not be drawn, which shows the loop stops
    // at the count.
    DIGITIZING_STATE.MARK_X(6) = 500;  // above MARK_COUNT: never drawn
    DIGITIZING_STATE.MARK_Y(6) = 500;
    driver_.answers().dialog(IDD_COLOR, [](DialogDriver& dlg) {
        dlg.set_checked(IDC_BLUE, true);
        dlg.press(platform::IDOK);
    });
    driver_.journal().clear();
    ASSERT_TRUE(driver_.click_menu(kPreferences, 1));
    const auto records = driver_.journal().records();
    const auto images = records_of(records, "LOADIMAGE");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].text, DIGITIZING_STATE.BITMAP_PATH);
    EXPECT_EQ(images[0].args, (std::vector<int>{2, 67, 0}));
    const auto lines = records_of(records, "LINETO");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].args, (std::vector<int>{0, 890, 1180, 890}));
    EXPECT_EQ(lines[1].args, (std::vector<int>{1180, 65, 1180, 890}));
    EXPECT_EQ(lines[2].args, (std::vector<int>{0, 65, 1180, 65}));
    for (const auto& l : lines) EXPECT_EQ(l.rgb, 0x000000);
    const auto dots = records_of(records, "ELLIPSE");
    ASSERT_EQ(dots.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dots[static_cast<std::size_t>(i)].args,
                  (std::vector<int>{3, xs[i] - 1, ys[i] - 1, xs[i] + 1, ys[i] + 1}));
        // Blue in 0xBBGGRR.
        EXPECT_EQ(dots[static_cast<std::size_t>(i)].rgb, 0xFF0000);
    }
    EXPECT_EQ(driver_.pixel(400, 300), 0xFF0000);
    EXPECT_EQ(std::filesystem::current_path(), folder_.path());
}

TEST_F(TessaraProgram, HelpItemsOpenTheirDocumentsInTheLanguageInForce) {
    start_standalone();
    // Five clicks open four documents, so Windows Help at position 5 adds nothing to
    // documents_opened.
    for (int position : {1, 3, 5, 7, 9}) ASSERT_TRUE(driver_.click_menu(kHelp, position));
    EXPECT_EQ(driver_.answers().documents_opened(),
              (std::vector<std::string>{"Help.pdf", "Steps.htm", "Home.htm",
                                        "mailto:tessara@example.org"}));
    EXPECT_TRUE(menu_enabled(kHelp));

    driver_.answers().dialog(IDD_LANGUAGE, [](DialogDriver& dlg) {
        dlg.set_checked(IDC_PORTUGUESE, true);
        dlg.press(platform::IDOK);
    });
    ASSERT_TRUE(driver_.click_menu(kPreferences, 3));
    ASSERT_TRUE(driver_.click_menu(kHelp, 1));
    ASSERT_TRUE(driver_.click_menu(kHelp, 3));
    const auto opened = driver_.answers().documents_opened();
    // The four from before plus the two below. Help switches to Ajuda.pdf while Steps stays
    // Steps.htm.
    ASSERT_EQ(opened.size(), 6u);
    EXPECT_EQ(opened[4], "Ajuda.pdf");
    EXPECT_EQ(opened[5], "Steps.htm");
}

// All Results is File position 14. The working directory must be back at the start folder
// afterwards.
TEST_F(TessaraProgram, AllResultsOpensTheResultsFolderOfTheStartFolder) {
    start_standalone();
    ASSERT_TRUE(driver_.click_menu(kFile, 14));
    EXPECT_EQ(driver_.answers().documents_opened(), (std::vector<std::string>{"Results"}));
    EXPECT_EQ(std::filesystem::current_path(), folder_.path());
    EXPECT_TRUE(menu_enabled(kFile) && menu_enabled(kPreferences) && menu_enabled(kHelp));
}

}  // namespace
}  // namespace tessara::testing
