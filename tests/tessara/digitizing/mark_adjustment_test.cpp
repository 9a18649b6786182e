// Command 7, Adjustment: the Pixel dialog and its four arrow buttons, which move the last mark
// one pixel up to the frame lines, and what each move redraws and recomputes.
#include <QApplication>
#include <QImage>
#include <QLabel>

#include <cmath>
#include <cstdint>

#include "tessara/resources/resources.h"
#include "tests/tessara/tessara_fixture.h"

namespace tessara::testing {
namespace {

using platform::testing::DialogDriver;

constexpr int kAdjustmentItem = 10;  // File menu position of command 7
constexpr const char* kEndOfArea = "End of the work area!";

// A 4 x 4 24-bit BMP of one colour.
std::string tiny_bmp() {
    std::string bytes;
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    };
    bytes += "BM";
    put(54 + 48, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(4, 4);
    put(4, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(48, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int i = 0; i < 16; ++i) bytes += std::string("\x40\x80\x20", 3);
    return bytes;
}

struct Mark {
    int x, y;
};

class Adjustment : public TessaraProgram {
protected:
    // Wide enough for the whole work area (x up to 1180).
    Adjustment() { driver_.set_screen_size(1280, 1024); }

    // A picture loaded and calibrated upright: x 0 to 10 over pixels 100 to 500, y 0 to 100 over
    // pixels 500 to 100, both linear; then the marks given (the last is the one adjusted).
    void load(const std::vector<Mark>& marks) {
        folder_.write("graph.bmp", tiny_bmp());
        DigitizingState& s = DIGITIZING_STATE;
        s.BITMAP_PATH = (folder_.path() / "graph.bmp").string();
        s.BITMAP_LOADED = 1;
        const Mark axes[] = {{100, 500}, {500, 500}, {100, 500}, {100, 100}};
        for (int i = 1; i <= 4; ++i) {
            s.MARK_X(i) = axes[i - 1].x;
            s.MARK_Y(i) = axes[i - 1].y;
        }
        s.XMIN = 0.0f;
        s.XMAX = 10.0f;
        s.YMIN = 0.0f;
        s.YMAX = 100.0f;
        s.LOG_X = s.LOG_Y = false;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            s.MARK_X(static_cast<int>(i) + 1) = marks[i].x;
            s.MARK_Y(static_cast<int>(i) + 1) = marks[i].y;
        }
        s.MARK_COUNT = static_cast<int>(marks.size());
    }

    // The axis marks of load() followed by data points.
    static std::vector<Mark> with_points(std::vector<Mark> points) {
        std::vector<Mark> marks{{100, 500}, {500, 500}, {100, 500}, {100, 100}};
        marks.insert(marks.end(), points.begin(), points.end());
        return marks;
    }

    // Command 7 whose last press is refused: the presses before it, then the refused one,
    // which draws nothing and shows the refusal, then Close.
    void adjust_until_refused(std::vector<int> moves, int refused, const char* refusal) {
        driver_.answers().dialog(IDD_PIXEL, [this, moves, refused](DialogDriver& dlg) {
            for (int id : moves) dlg.press(id);
            driver_.journal().clear();
            dlg.press(refused);
            EXPECT_TRUE(driver_.journal().records().empty());
            dlg.press(platform::IDCANCEL);
        });
        driver_.answers().message_box(refusal);
        ASSERT_TRUE(driver_.click_menu(1, kAdjustmentItem));
        EXPECT_EQ(driver_.answers().pending(), 0);
        EXPECT_EQ(driver_.answers().message_boxes().back().text, refusal);
    }

    // Runs command 7 with the dialog pressing these buttons, then Close.
    void adjust(std::vector<int> presses) {
        driver_.answers().dialog(IDD_PIXEL, [presses](DialogDriver& dlg) {
            for (int id : presses) dlg.press(id);
            dlg.press(platform::IDCANCEL);
        });
        ASSERT_TRUE(driver_.click_menu(1, kAdjustmentItem));
    }

};

TEST_F(Adjustment, EachArrowStopsOnePixelBeyondTheClickableArea) {
    start_standalone();
    struct Case {
        const char* name;
        int button;
        Mark start, end;
        float value_x, value_y;  // of the moved data point, by hand from the calibration
    };
    const Case cases[] = {
        {"right", IDC_MOVE_RIGHT, {1179, 300}, {1180, 300}, 27.0f, 50.0f},
        {"up", IDC_MOVE_UP, {300, 66}, {300, 65}, 5.0f, 108.75f},
        {"down", IDC_MOVE_DOWN, {300, 889}, {300, 890}, 5.0f, -97.5f},
        {"left", IDC_MOVE_LEFT, {2, 300}, {1, 300}, -2.475f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(with_points({{300, 300}, c.start}));
        DIGITIZING_STATE.VALUE_X(5) = -7.0f;  // stale on purpose: never recomputed here
        DIGITIZING_STATE.VALUE_Y(5) = -8.0f;
        driver_.answers().dialog(IDD_PIXEL, [&](DialogDriver& dlg) {
            dlg.press(c.button);
            dlg.press(c.button);  // at the limit: the message, nothing else
            dlg.press(platform::IDCANCEL);
        });
        driver_.answers().message_box(kEndOfArea);
        ASSERT_TRUE(driver_.click_menu(1, kAdjustmentItem));
        const DigitizingState& s = DIGITIZING_STATE;
        EXPECT_EQ(s.MARK_X(6), c.end.x);
        EXPECT_EQ(s.MARK_Y(6), c.end.y);
        EXPECT_NEAR(s.VALUE_X(6), c.value_x, 1e-4);
        EXPECT_NEAR(s.VALUE_Y(6), c.value_y, 1e-4);
        EXPECT_EQ(s.VALUE_X(5), -7.0f);
        EXPECT_EQ(s.VALUE_Y(5), -8.0f);
        EXPECT_EQ(s.MARK_X(5), 300);
        EXPECT_EQ(s.MARK_COUNT, 6);
        // A highlight on a frame line was erased there; the line is whole again.
        if (c.end.x == 1180) {
            EXPECT_EQ(driver_.pixel(1180, c.end.y - 10), 0x000000);
            EXPECT_EQ(driver_.pixel(1180, c.end.y + 10), 0x000000);
        }
        if (c.end.y == 890 || c.end.y == 65) {
            EXPECT_EQ(driver_.pixel(c.end.x - 10, c.end.y), 0x000000);
            EXPECT_EQ(driver_.pixel(c.end.x + 10, c.end.y), 0x000000);
        }
        const auto boxes = driver_.answers().message_boxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().caption, "Attention");
    }
}

TEST_F(Adjustment, AMoveRedrawsTheBoxesOfTheMarksKind) {
    start_standalone();
    struct Case {
        const char* name;
        std::vector<Mark> marks;
        int button;
        std::vector<std::string> box_texts;  // drawn by the move, in order
    };
    const Case cases[] = {
        {"Xmax mark", {{100, 500}, {500, 500}}, IDC_MOVE_UP, {"Xmax (pix):   500   499"}},
        // A short y axis: one pixel to the right turns it by about 2.9 degrees.
        {"Ymax mark",
         {{100, 500}, {500, 500}, {100, 500}, {100, 480}},
         IDC_MOVE_RIGHT,
         {"Ymax (pix):   101   480", "H-X: 0.0 °    X-Y: 87. °"}},
        {"Ymax mark leftwards",
         {{100, 500}, {500, 500}, {100, 500}, {100, 480}},
         IDC_MOVE_LEFT,
         {"Ymax (pix):    99   480", "H-X: 0.0 °    X-Y: 93. °"}},
        {"data point", with_points({{300, 300}, {260, 339}}), IDC_MOVE_DOWN,
         {"P   2 (pix):   260   340", "(0.400E+01 ; 0.400E+02)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.marks);
        const float xmin = DIGITIZING_STATE.XMIN;
        driver_.answers().dialog(IDD_PIXEL, [&](DialogDriver& dlg) {
            driver_.journal().clear();
            dlg.press(c.button);
            EXPECT_EQ(driver_.journal().texts(), c.box_texts);
            dlg.press(platform::IDCANCEL);
        });
        ASSERT_TRUE(driver_.click_menu(1, kAdjustmentItem));
        EXPECT_EQ(DIGITIZING_STATE.XMIN, xmin);
    }
}

// The Ymax mark, last of the axis marks, moves only where the click path would take it: a move
// that leaves axes one pixel cannot tell from one line is refused and is the press's only
// effect. The x axis runs 400 pixels along row 500 from Ymin; Ymax at (499, 498) is just
// past the bound, (500, 498) and (499, 499) are not.
TEST_F(Adjustment, TheYmaxMarkDoesNotMoveWhereTheAxesLieAlongOneLine) {
    start_standalone();
    struct Case {
        const char* name;
        int language;
        int button;
        const char* refusal;
    };
    const Case cases[] = {
        {"right", kEnglish, IDC_MOVE_RIGHT, "The X and Y axes lie along one line. Please repeat!"},
        {"down", kPortuguese, IDC_MOVE_DOWN,
         "Os eixos X e Y estão sobre uma mesma linha. Repita por favor!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load({{100, 500}, {500, 500}, {100, 500}, {499, 498}});
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;
        adjust_until_refused({}, c.button, c.refusal);
        EXPECT_EQ(DIGITIZING_STATE.MARK_X(4), 499);
        EXPECT_EQ(DIGITIZING_STATE.MARK_Y(4), 498);
    }
}

// A data point moves only where its values can be computed, as a click would place it: on an
// x axis of ten decades over ten pixels, x = 138 gives 1e38 and 139 passes the largest float;
// x = 55 gives 1e-45 and 54 falls below the smallest float, to 0. The first press moves the
// point there; the second is refused, and the refusal is its only effect.
TEST_F(Adjustment, ADataPointDoesNotMoveWhereItsValuesCannotBeComputed) {
    start_standalone();
    struct Case {
        const char* name;
        int language;
        int button;
        Mark start, last;
        const char* refusal;
    };
    const Case cases[] = {
        {"past the largest float", kEnglish, IDC_MOVE_RIGHT, {137, 300}, {138, 300},
         "A point at this place has values that cannot be computed (infinity, or 0 on a "
         "logarithmic scale): nothing was recorded."},
        {"below the smallest float", kPortuguese, IDC_MOVE_LEFT, {56, 300}, {55, 300},
         "Um ponto neste local tem valores que não podem ser calculados (infinito, ou 0 numa "
         "escala logarítmica): nada foi registrado."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(with_points({c.start}));
        DigitizingState& s = DIGITIZING_STATE;
        s.MARK_X(2) = 110;
        s.XMIN = 1.0f;
        s.XMAX = 1e10f;
        s.LOG_X = true;
        s.LANGUAGE_CODE = c.language;
        adjust_until_refused({c.button}, c.button, c.refusal);
        EXPECT_EQ(s.MARK_X(5), c.last.x);
        EXPECT_EQ(s.MARK_Y(5), c.last.y);
        // The values of the point where it stands, not where it was refused.
        EXPECT_TRUE(std::isfinite(s.VALUE_X(5)) && s.VALUE_X(5) > 0.0f) << s.VALUE_X(5);
    }
}

TEST_F(Adjustment, DialogNamesTheLastMarkInTheUsersLanguage) {
    start_standalone();
    struct Case {
        int language;
        int count;
        const char* group;
        const char* close;
        const char* pixel_box;
    };
    const Case cases[] = {
        {kEnglish, 1, "Move mark on Xmin", "&Close", "Xmin (pix):   100   500"},
        {kEnglish, 4, "Move mark on Ymax", "&Close", "Ymax (pix):   100   100"},
        {kEnglish, 9, "Move mark on P 5", "&Close", "P   5 (pix):   340   260"},
        {kPortuguese, 3, "Mover marca de Ymin", "&Fechar", "Ymin (pix):   100   500"},
        {kPortuguese, 9, "Mover marca de P 5", "&Fechar", "P   5 (pix):   340   260"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        auto marks = with_points({{300, 300}, {310, 290}, {320, 280}, {330, 270}, {340, 260}});
        marks.resize(static_cast<std::size_t>(c.count));
        load(marks);
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;
        driver_.journal().clear();
        driver_.answers().dialog(IDD_PIXEL, [&](DialogDriver& dlg) {
            EXPECT_EQ(dlg.caption(), "Pixel");
            EXPECT_EQ(dlg.text(IDC_PIXEL_GROUP), c.group);
            EXPECT_EQ(dlg.text(platform::IDCANCEL), c.close);
            EXPECT_EQ(dlg.text(IDC_MOVE_RIGHT), "+");
            EXPECT_EQ(dlg.text(IDC_MOVE_DOWN), "-");
            // The pixel box names the mark before the dialog shows.
            const auto texts = driver_.journal().texts();
            EXPECT_NE(std::find(texts.begin(), texts.end(), c.pixel_box), texts.end());
            dlg.close_box();
        });
        ASSERT_TRUE(driver_.click_menu(1, kAdjustmentItem));
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, c.count);
    }
}

TEST_F(Adjustment, AtTheLimitTheMessageIsThePressOnlyEffect) {
    start_standalone();
    struct Case {
        int language;
        const char* text;
        const char* caption;
    };
    for (const Case& c : {Case{kEnglish, "End of the work area!", "Attention"},
                          Case{kPortuguese, "Fim da região de trabalho!", "Atenção"}}) {
        SCOPED_TRACE(c.caption);
        load(with_points({{1180, 890}}));
        DIGITIZING_STATE.VALUE_X(5) = 3.0f;
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;
        driver_.answers().dialog(IDD_PIXEL, [&](DialogDriver& dlg) {
            driver_.journal().clear();
            dlg.press(IDC_MOVE_RIGHT);
            dlg.press(IDC_MOVE_DOWN);
            EXPECT_TRUE(driver_.journal().records().empty());
            dlg.press(platform::IDCANCEL);
        });
        driver_.answers().message_box(c.text).message_box(c.text);
        ASSERT_TRUE(driver_.click_menu(1, kAdjustmentItem));
        EXPECT_EQ(DIGITIZING_STATE.MARK_X(5), 1180);
        EXPECT_EQ(DIGITIZING_STATE.MARK_Y(5), 890);
        EXPECT_EQ(DIGITIZING_STATE.VALUE_X(5), 3.0f);
        const auto boxes = driver_.answers().message_boxes();
        ASSERT_GE(boxes.size(), 2u);
        EXPECT_EQ(boxes.back().caption, c.caption);
        EXPECT_EQ(boxes.back().text, c.text);
    }
}

TEST_F(Adjustment, RefusedWithoutAPictureOrWithoutAMark) {
    start_standalone();
    driver_.answers().message_box("Go to the \"Step 1: Bitmap\"!");
    ASSERT_TRUE(driver_.click_menu(1, kAdjustmentItem));
    load({});
    driver_.answers().message_box("Go to the \"Step 2: Axes\"!");
    ASSERT_TRUE(driver_.click_menu(1, kAdjustmentItem));
    EXPECT_EQ(driver_.answers().pending(), 0);
}

// A highlight near the top right corner paints over two frame lines: both come back after the
// highlight is drawn and after it is erased, and closing at once leaves no highlight behind.
TEST_F(Adjustment, FrameLinesNearTheHighlightAreTouchedUp) {
    start_standalone();
    load(with_points({{1170, 70}}));
    driver_.journal().clear();
    adjust({});
    const auto records = driver_.journal().records();
    const std::vector<int> right{1180, 65, 1180, 890};
    const std::vector<int> top{0, 65, 1180, 65};
    const std::vector<int> bottom{0, 890, 1180, 890};
    // Each highlight (drawn, then erased) is followed at once by the right and the top line.
    int highlights = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        if (r.primitive != "ELLIPSE" || r.args != std::vector<int>{2, 1160, 60, 1180, 80}) continue;
        ++highlights;
        const std::int32_t colour = highlights == 1 ? 0xFF00FF : 0xF5F5F5;
        EXPECT_EQ(r.rgb, colour);
        std::vector<std::vector<int>> black_lines;
        for (std::size_t j = i + 1; j < records.size() && black_lines.size() < 2; ++j)
            if (records[j].primitive == "LINETO" && records[j].rgb == 0x000000)
                black_lines.push_back(records[j].args);
        EXPECT_EQ(black_lines, (std::vector<std::vector<int>>{right, top}));
    }
    EXPECT_EQ(highlights, 2);
    // After the dialog: the picture, then the three frame lines (bottom, right, top), then every
    // dot in order of number.
    std::size_t picture = records.size();
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].primitive == "LOADIMAGE" && records[i].text == DIGITIZING_STATE.BITMAP_PATH)
            picture = i;
    ASSERT_LT(picture, records.size());
    std::vector<std::vector<int>> lines_after;
    std::vector<std::vector<int>> dots_after;
    for (std::size_t i = picture + 1; i < records.size(); ++i) {
        if (records[i].primitive == "LINETO") lines_after.push_back(records[i].args);
        if (records[i].primitive == "ELLIPSE") dots_after.push_back(records[i].args);
    }
    EXPECT_EQ(lines_after, (std::vector<std::vector<int>>{bottom, right, top}));
    ASSERT_EQ(dots_after.size(), 5u);
    EXPECT_EQ(dots_after.front(), (std::vector<int>{3, 99, 499, 101, 501}));
    EXPECT_EQ(dots_after.back(), (std::vector<int>{3, 1169, 69, 1171, 71}));
    EXPECT_EQ(DIGITIZING_STATE.MARK_X(5), 1170);
    // On screen: the right line whole beside the mark, no magenta left of the circle.
    EXPECT_EQ(driver_.pixel(1180, 70), 0x000000);
    EXPECT_EQ(driver_.pixel(1180, 75), 0x000000);
    EXPECT_NE(driver_.pixel(1160, 70), 0xFF00FF);
    EXPECT_NE(driver_.pixel(1170, 60), 0xFF00FF);
}

TEST_F(Adjustment, MovedMarkEndsWithItsDotAndNoHighlight) {
    start_standalone();
    load(with_points({{600, 400}}));
    adjust({IDC_MOVE_RIGHT, IDC_MOVE_RIGHT, IDC_MOVE_UP});
    EXPECT_EQ(DIGITIZING_STATE.MARK_X(5), 602);
    EXPECT_EQ(DIGITIZING_STATE.MARK_Y(5), 399);
    const std::int32_t dot = DIGITIZING_STATE.POINT_COLOR;
    EXPECT_EQ(driver_.pixel(602, 399), dot);
    EXPECT_NE(driver_.pixel(600, 400), dot);  // the old place is clean
    for (const auto& [x, y] : {std::pair{592, 399}, std::pair{612, 399}, std::pair{602, 389},
                               std::pair{602, 409}, std::pair{600, 390}, std::pair{610, 400}})
        EXPECT_NE(driver_.pixel(x, y), 0xFF00FF) << x << "," << y;
}

TEST_F(Adjustment, DialogShowsItsFourArrowPictures) {
    start_standalone();
    load(with_points({{300, 300}}));
    int pictures = 0;
    driver_.answers().dialog(IDD_PIXEL, [&](DialogDriver& dlg) {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->pixmap().isNull()) ++pictures;
        dlg.press(platform::IDCANCEL);
    });
    ASSERT_TRUE(driver_.click_menu(1, kAdjustmentItem));
    EXPECT_EQ(pictures, 4);
}

TEST(ArrowPictures, WhiteArrowsWithABlackOutlineOnLightGreyPointingTheirWay) {
    struct Case {
        const char* file;
        int width, height;
        QPoint tip, beyond_tip, inside;
    };
    const Case cases[] = {
        {":/tessara/arrow_right.bmp", 19, 15, {17, 7}, {18, 7}, {8, 7}},
        {":/tessara/arrow_left.bmp", 19, 15, {1, 7}, {0, 7}, {10, 7}},
        {":/tessara/arrow_up.bmp", 15, 19, {7, 1}, {7, 0}, {7, 10}},
        {":/tessara/arrow_down.bmp", 15, 19, {7, 17}, {7, 18}, {7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QImage image(c.file);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(c.width, c.height));
        EXPECT_LE(image.colorCount(), 16);
        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xC0C0C0u);
        EXPECT_EQ(image.pixel(c.width - 1, c.height - 1) & 0xFFFFFF, 0xC0C0C0u);
        EXPECT_EQ(image.pixel(c.tip) & 0xFFFFFF, 0x000000u);
        EXPECT_EQ(image.pixel(c.beyond_tip) & 0xFFFFFF, 0xC0C0C0u);
        EXPECT_EQ(image.pixel(c.inside) & 0xFFFFFF, 0xFFFFFFu);
        // Only the three colours.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const unsigned rgb = image.pixel(x, y) & 0xFFFFFF;
                EXPECT_TRUE(rgb == 0xC0C0C0u || rgb == 0u || rgb == 0xFFFFFFu) << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace tessara::testing
