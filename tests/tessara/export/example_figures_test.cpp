// The example figures of examples/digitizer digitized as a user would: Step 1 with the figure,
// the four calibration ticks clicked and their values typed, then every marker clicked; and a
// project of the same clicks opened in Step 1 beside its figure. The values must match what the
// figure's generator computed for the same pixels (its own 2 x 2 solve from the tick pixels) and
// the Misra1a data the markers were drawn from. Then Save Data File, standalone and hosted: the
// file written must be the generator's expected data file, to the last digit's rounding.
//
// With TESSARA_EXAMPLE_SCREENSHOT=file.png the window after the linear figure's last marker is
// written there, to be looked at (examples/digitizer/README.md); with
// TESSARA_EXAMPLE_DIALOG_SCREENSHOT=file.png the screen while the xy Data dialog of the linear
// figure's data file is open.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "export_fixture.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/mouse.h"
#include "platform/runtime/system.h"
#include "tessara/export/export_dialogs.h"

namespace tessara::testing {
namespace {

namespace fs = std::filesystem;

// The dialogs and controls of Step 1 and of the axis values.
constexpr int kBitmapDialog = 114;
constexpr int kNewProject = 1003;
constexpr int kExistingProject = 1004;
constexpr int kXminDialog = 109;
constexpr int kXDialog = 101;
constexpr int kYminDialog = 110;
constexpr int kYDialog = 102;
constexpr int kLowEdit = 1000;
constexpr int kHighEdit = 1001;
constexpr int kLogBox = 1002;

// Where the figure is drawn in the window.
constexpr int kFigureLeft = 2;
constexpr int kFigureTop = 67;

struct Tick {
    int x = 0, y = 0;  // figure pixel
    std::string value;
};

struct Marker {
    int x = 0, y = 0;  // figure pixel
    double data_x = 0, data_y = 0;
    double affine_x = 0, affine_y = 0;
};

struct PixelList {
    Tick xmin, xmax, ymin, ymax;
    bool log_x = false, log_y = false;
    std::vector<Marker> markers;
};

PixelList read_pixel_list(const fs::path& path) {
    PixelList list;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "calibration") {
            std::string name;
            Tick t;
            fields >> name >> t.x >> t.y >> t.value;
            (name == "Xmin" ? list.xmin : name == "Xmax" ? list.xmax
                              : name == "Ymin" ? list.ymin : list.ymax) = t;
        } else if (kind == "scale") {
            std::string x, y;
            fields >> x >> y;
            list.log_x = x == "log";
            list.log_y = y == "log";
        } else if (kind == "marker") {
            int n;
            Marker m;
            fields >> n >> m.x >> m.y >> m.data_x >> m.data_y >> m.affine_x >> m.affine_y;
            list.markers.push_back(m);
        }
    }
    return list;
}

struct FigureCase {
    const char* name;
    // One pixel's worth on each axis (the figure's design: 1 unit of x per pixel; 6 pixels per
    // unit of linear y; 540 pixels per decade of log y).
    double x_per_pixel;
    double y_per_pixel;  // log y: decades per pixel
    // The value box after the last marker and the angle box, worked out from the last marker's
    // listed values and from the tick pixels.
    const char* last_value_box;
    const char* angle_box;
};

const FigureCase kFigures[] = {
    {"misra1a_linear", 1.0, 1.0 / 6.0, "(0.760E+03 ; 0.818E+02)", "H-X: 0.0 °    X-Y: 90. °"},
    // Tilt atan(21 / 600) = 2.005 degrees; the axes meet at 90.01 degrees.
    {"misra1a_log_turned", 1.0, 1.0 / 540.0, "(0.760E+03 ; 0.816E+02)",
     "H-X: 2.0 °    X-Y: 90. °"},
};

class ExampleFigures : public ExportProgram {
protected:
    void SetUp() override {
        driver_.set_screen_size(1280, 1024);
        // Every click comes a second after the last, beyond the 0.25 s between two marks.
        platform::set_elapsed_clock([this] { return now_; });
        start_standalone();
        DIGITIZING_STATE.LANGUAGE_CODE = kEnglish;
    }
    void TearDown() override { platform::set_elapsed_clock(nullptr); }

    fs::path copy_figure(const std::string& name) {
        const fs::path from = fs::path(EXAMPLES_DIR) / "digitizer";
        fs::copy_file(from / (name + ".bmp"), folder_.path() / (name + ".bmp"));
        return folder_.path() / (name + ".bmp");
    }

    void step_1(const fs::path& bitmap, bool new_project) {
        driver_.answers().dialog(kBitmapDialog, [new_project](auto& dialog) {
            EXPECT_TRUE(dialog.checked(kNewProject));
            if (!new_project) dialog.set_checked(kExistingProject, true);
            dialog.press(1);
        });
        driver_.answers().open_file(bitmap.string());
        driver_.answers().message_box(new_project ? "Put the cursor on the mark of Xmin"
                                                  : "Click on the remaining points");
        ASSERT_TRUE(driver_.click_menu(kFileMenu, 1));
        ASSERT_TRUE(wait_until_idle());
        ASSERT_EQ(DIGITIZING_STATE.BITMAP_LOADED, 1);
    }

    void click(int figure_x, int figure_y) {
        now_ += 1.0;
        driver_.mouse(platform::MOUSE_LBUTTONDOWN, platform::MOUSE_KS_LBUTTON,
                      figure_x + kFigureLeft, figure_y + kFigureTop);
    }

    void calibrate(const PixelList& list) {
        const std::string prompt = "Put the cursor on the mark of ";
        driver_.answers().dialog(kXminDialog, [&](auto& d) {
            d.set_text(kLowEdit, list.xmin.value);
            d.press(1);
        });
        driver_.answers().message_box(prompt + "Xmax");
        click(list.xmin.x, list.xmin.y);
        driver_.answers().dialog(kXDialog, [&](auto& d) {
            EXPECT_EQ(d.text(kLowEdit), "0.100000E+03");  // 100 as the Xmin tick's value
            d.set_text(kHighEdit, list.xmax.value);
            d.set_checked(kLogBox, list.log_x);
            d.press(1);
        });
        driver_.answers().message_box(prompt + "Ymin");
        click(list.xmax.x, list.xmax.y);
        driver_.answers().dialog(kYminDialog, [&](auto& d) {
            d.set_text(kLowEdit, list.ymin.value);
            d.press(1);
        });
        driver_.answers().message_box(prompt + "Ymax");
        click(list.ymin.x, list.ymin.y);
        driver_.answers().dialog(kYDialog, [&](auto& d) {
            EXPECT_EQ(d.text(kLowEdit), "0.100000E+02");  // 10 as the Ymin tick's value
            d.set_text(kHighEdit, list.ymax.value);
            d.set_checked(kLogBox, list.log_y);
            d.press(1);
        });
        driver_.answers().message_box("Put the cursor on the center of each point");
        click(list.ymax.x, list.ymax.y);
        ASSERT_EQ(driver_.answers().pending(), 0);
        ASSERT_EQ(DIGITIZING_STATE.MARK_COUNT, 4);
    }

    // The values of marks 5 on against the generator's and against the data.
    void expect_values(const FigureCase& c, const PixelList& list) {
        const DigitizingState& s = DIGITIZING_STATE;
        ASSERT_EQ(s.MARK_COUNT, 4 + static_cast<int>(list.markers.size()));
        const double x_range = std::stod(list.xmax.value) - std::stod(list.xmin.value);
        const double y_range = std::stod(list.ymax.value) - std::stod(list.ymin.value);
        for (std::size_t i = 0; i < list.markers.size(); ++i) {
            const Marker& m = list.markers[i];
            const int k = 5 + static_cast<int>(i);
            SCOPED_TRACE(std::string(c.name) + " marker " + std::to_string(i + 1));
            EXPECT_EQ(s.MARK_X(k), m.x + kFigureLeft);
            EXPECT_EQ(s.MARK_Y(k), m.y + kFigureTop);
            EXPECT_NEAR(s.VALUE_X(k), m.affine_x, 1e-5 * x_range);
            EXPECT_NEAR(s.VALUE_Y(k), m.affine_y, 1e-5 * y_range);
            EXPECT_NEAR(s.VALUE_X(k), m.data_x, c.x_per_pixel);
            if (list.log_y)
                EXPECT_NEAR(std::log10(s.VALUE_Y(k) / m.data_y), 0.0, c.y_per_pixel);
            else
                EXPECT_NEAR(s.VALUE_Y(k), m.data_y, c.y_per_pixel);
        }
    }

    // Step 1 with a copy of the figure, the calibration and every marker clicked in order.
    void digitize(const std::string& name, const PixelList& list) {
        ASSERT_NO_FATAL_FAILURE(step_1(copy_figure(name), true));
        ASSERT_NO_FATAL_FAILURE(calibrate(list));
        for (const Marker& m : list.markers) click(m.x, m.y);
        ASSERT_EQ(driver_.answers().pending(), 0);
    }

    // The last text drawn from a status box's text point.
    std::string last_text_at(int x, int y) {
        std::string text = "<none>";
        for (const auto& r : driver_.journal().of("OUTGTEXT"))
            if (r.args == std::vector<int>{x, y}) text = r.text;
        return text;
    }

    double now_ = 100.0;
};

// Step 1 scripted, the four ticks clicked and their values typed, every marker clicked.
TEST_F(ExampleFigures, TicksAndMarkersClickedGiveTheGeneratorsValuesWithinAPixelOfTheData) {
    for (const FigureCase& c : kFigures) {
        SCOPED_TRACE(c.name);
        const PixelList list =
            read_pixel_list(fs::path(EXAMPLES_DIR) / "digitizer" / (std::string(c.name) + "_pixels.txt"));
        ASSERT_EQ(list.markers.size(), 14u);
        ASSERT_NO_FATAL_FAILURE(step_1(copy_figure(c.name), true));
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 0);
        driver_.journal().clear();
        ASSERT_NO_FATAL_FAILURE(calibrate(list));
        EXPECT_EQ(DIGITIZING_STATE.LOG_X, list.log_x);
        EXPECT_EQ(DIGITIZING_STATE.LOG_Y, list.log_y);
        const int ox = DIGITIZING_STATE.OFFSET_X;
        EXPECT_EQ(last_text_at(ox + 610, 8), c.angle_box);
        for (const Marker& m : list.markers) click(m.x, m.y);
        EXPECT_EQ(driver_.answers().pending(), 0);
        expect_values(c, list);
        EXPECT_EQ(last_text_at(ox + 10, 8), c.last_value_box);
        const char* screenshot = std::getenv("TESSARA_EXAMPLE_SCREENSHOT");
        if (screenshot != nullptr && &c == &kFigures[0]) {
            driver_.pump(300);
            EXPECT_TRUE(driver_.grab_window(screenshot));
        }
    }
}

// The clicks as a project file beside the figure (window pixels, first record the axis values,
// the count and the two scales): opening it converts every point.
TEST_F(ExampleFigures, AProjectOfTheSameClicksOpensWithTheSameValues) {
    for (const FigureCase& c : kFigures) {
        SCOPED_TRACE(c.name);
        const PixelList list =
            read_pixel_list(fs::path(EXAMPLES_DIR) / "digitizer" / (std::string(c.name) + "_pixels.txt"));
        const fs::path bitmap = copy_figure(c.name);
        std::ofstream project(folder_.path() / (std::string(c.name) + ".dat"), std::ios::binary);
        project << list.xmin.value << " " << list.xmax.value << " " << list.ymin.value << " "
                << list.ymax.value << " " << 4 + list.markers.size() << " "
                << (list.log_x ? "T" : "F") << " " << (list.log_y ? "T" : "F") << "\r\n";
        for (const Tick& t : {list.xmin, list.xmax, list.ymin, list.ymax})
            project << t.x + kFigureLeft << " " << t.y + kFigureTop << "\r\n";
        for (const Marker& m : list.markers)
            project << m.x + kFigureLeft << " " << m.y + kFigureTop << "\r\n";
        project.close();
        driver_.journal().clear();
        ASSERT_NO_FATAL_FAILURE(step_1(bitmap, false));
        expect_values(c, list);
        const int ox = DIGITIZING_STATE.OFFSET_X;
        EXPECT_EQ(last_text_at(ox + 10, 8), c.last_value_box);
        EXPECT_EQ(last_text_at(ox + 610, 8), c.angle_box);
    }
}

// A text file's lines without their CR LF; `crlf` tells whether every line ended so.
struct TextLines {
    std::vector<std::string> lines;
    bool crlf = true;
};

TextLines split_lines(const std::string& text) {
    TextLines out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.empty() || line.back() != '\r' || end == text.size())
            out.crlf = false;
        else
            line.pop_back();
        out.lines.push_back(line);
        start = end + 1;
    }
    return out;
}

// A line with every digit as 9: the layout, which a last digit rounded the other way keeps.
std::string layout_of(std::string line) {
    for (char& c : line)
        if (std::isdigit(static_cast<unsigned char>(c))) c = '9';
    return line;
}

std::vector<std::string> fields_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string f; in >> f;) fields.push_back(f);
    return fields;
}

// One unit of the sixth digit of a number written 0.ddddddE+xx.
double sixth_digit_unit(const std::string& field) {
    return std::pow(10.0, std::stoi(field.substr(field.find('E') + 1)) - 6);
}

// The written points against the expected file and against the data; `header`: the written
// file starts with the header line too.
void expect_data_file(const std::string& written, const std::string& expected_text,
                      const FigureCase& c, const PixelList& list, bool header) {
    const TextLines got = split_lines(written);
    TextLines expected = split_lines(expected_text);
    EXPECT_TRUE(got.crlf);
    ASSERT_TRUE(expected.crlf);
    ASSERT_EQ(expected.lines.size(), list.markers.size() + 1);
    if (!header) expected.lines.erase(expected.lines.begin());
    ASSERT_EQ(got.lines.size(), expected.lines.size());
    if (header) {
        EXPECT_EQ(got.lines[0], expected.lines[0]);
    }
    const std::size_t first = header ? 1 : 0;
    for (std::size_t i = first; i < got.lines.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i + 1 - first));
        EXPECT_EQ(layout_of(got.lines[i]), layout_of(expected.lines[i]));
        const auto g = fields_of(got.lines[i]), e = fields_of(expected.lines[i]);
        ASSERT_EQ(g.size(), 2u);
        ASSERT_EQ(e.size(), 2u);
        const double x = std::stod(g[0]), y = std::stod(g[1]);
        // A hair over one unit: the decimal texts themselves are not exact in binary.
        EXPECT_NEAR(x, std::stod(e[0]), sixth_digit_unit(e[0]) * 1.000001);
        EXPECT_NEAR(y, std::stod(e[1]), sixth_digit_unit(e[1]) * 1.000001);
        const Marker& m = list.markers[i - first];
        EXPECT_NEAR(x, m.data_x, c.x_per_pixel);
        if (list.log_y)
            EXPECT_NEAR(std::log10(y / m.data_y), 0.0, c.y_per_pixel);
        else
            EXPECT_NEAR(y, m.data_y, c.y_per_pixel);
    }
}

std::string expected_data_file(const FigureCase& c) {
    return read_file(fs::path(EXAMPLES_DIR) / "digitizer" / (std::string(c.name) + "_data.txt"));
}

PixelList pixel_list(const FigureCase& c) {
    return read_pixel_list(fs::path(EXAMPLES_DIR) / "digitizer" /
                           (std::string(c.name) + "_pixels.txt"));
}

class ExampleExport : public ExampleFigures, public ::testing::WithParamInterface<int> {
protected:
    const FigureCase& figure() const { return kFigures[GetParam()]; }
};

// Standalone: the save dialog, Check as calibrated, xy Data with Tab; the file lies in Results
// and the folder is opened.
TEST_P(ExampleExport, SavedDataFileMatchesTheGeneratorsFile) {
    const FigureCase& c = figure();
    const PixelList list = pixel_list(c);
    ASSERT_NO_FATAL_FAILURE(digitize(c.name, list));
    const std::string chosen = path_of("Results/" + std::string(c.name) + ".txt");
    driver_.answers()
        .save_file(chosen)
        .dialog(IDD_CHECK,
                [&](platform::testing::DialogDriver& dlg) {
                    EXPECT_EQ(dlg.text(IDC_XMIN), "0.100000E+03");
                    EXPECT_EQ(dlg.text(IDC_XMAX), "0.700000E+03");
                    EXPECT_EQ(dlg.text(IDC_YMIN), "0.100000E+02");
                    EXPECT_EQ(dlg.checked(IDC_Y_LOG), list.log_y);
                    dlg.press(platform::IDOK);
                })
        .dialog(IDD_XY_DATA,
                [&c](platform::testing::DialogDriver& dlg) {
                    EXPECT_EQ(dlg.text(IDC_XY_GROUP), "14 points. (Showing: 1 up to 14)");
                    dlg.set_checked(IDC_TAB, true);
                    const char* screenshot = std::getenv("TESSARA_EXAMPLE_DIALOG_SCREENSHOT");
                    if (screenshot != nullptr && &c == &kFigures[0]) {
                        QTest::qWait(300);
                        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(
                            QString::fromUtf8(screenshot), "PNG"));
                    }
                    dlg.press(platform::IDOK);
                })
        .message_box("The results will be shown in \"Results\" directory! Click \"OK\" to see.");
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_EQ(driver_.answers().pending(), 0);
    expect_data_file(read_file(chosen), expected_data_file(c), c, list, true);
    EXPECT_FALSE(exists("dt_temp"));
    EXPECT_EQ(driver_.answers().documents_opened(), std::vector<std::string>{"Results"});
}

// Hosted (KVN3.bmp beside the program): the lines stay in dt_temp, without the header and with
// blanks, as the Tab box is off there, and the program ends with status 0.
TEST_P(ExampleExport, HostedSaveLeavesTheGeneratorsLinesInTheHandOverFile) {
    const FigureCase& c = figure();
    const PixelList list = pixel_list(c);
    ASSERT_NO_FATAL_FAILURE(digitize(c.name, list));
    folder_.write("KVN3.bmp", "BM");
    driver_.answers()
        .dialog(IDD_CHECK, [](platform::testing::DialogDriver& dlg) { dlg.press(platform::IDOK); })
        .dialog(IDD_XY_DATA, [](platform::testing::DialogDriver& dlg) {
            EXPECT_FALSE(dlg.enabled(IDC_TAB));
            dlg.press(platform::IDOK);
        });
    driver_.click_menu(kFileMenu, kSaveDataFileItem);
    ASSERT_TRUE(driver_.wait_for_end());
    EXPECT_EQ(driver_.exit_status(), 0);
    ASSERT_TRUE(exists("dt_temp"));
    std::string expected = expected_data_file(c);
    for (char& ch : expected)
        if (ch == '\t') ch = ' ';
    expect_data_file(file("dt_temp"), expected, c, list, false);
}

INSTANTIATE_TEST_SUITE_P(Figures, ExampleExport, ::testing::Values(0, 1));

}  // namespace
}  // namespace tessara::testing
