#pragma once
// Tessara started standalone with a picture and calibrated axes set up directly in the state:
// Xmin 0 at (100, 800), Xmax 10 at (500, 800), Ymin 0 at (100, 800), Ymax 100 at (100, 400), so
// a pixel is 0.025 along x and 0.25 along y (the mark (300, 600) is the point (5, 50)).
#include <QColor>
#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/host.h"
#include "tessara/export/export_options.h"
#include "tessara/export/save_data_file.h"
#include "tests/tessara/tessara_fixture.h"

namespace tessara::testing {

constexpr int kFileMenu = 1;
constexpr int kSaveDataFileItem = 6;
constexpr int kSaveProjectItem = 12;

inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The lines as a text file holds them.
inline std::string crlf_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

class ExportProgram : public TessaraProgram {
protected:
    ExportProgram() {
        EXPORT_OPTIONS = {};
        set_hand_over_written_hook(nullptr);
        std::filesystem::create_directories(folder_.path() / "Results");
        std::filesystem::create_directories(folder_.path() / "TB" / "Projects");
    }
    ~ExportProgram() override { set_hand_over_written_hook(nullptr); }

    std::string path_of(const std::string& name) const { return (folder_.path() / name).string(); }

    // A picture of one colour (0xRRGGBB) shown as loaded by Step 1.
    void show_picture(const std::string& name = "picture.bmp", int width = 300, int height = 200,
                      unsigned rgb = 0x336699) {
        QImage image(width, height, QImage::Format_RGB888);
        image.fill(QColor::fromRgb(rgb));
        ASSERT_TRUE(image.save(QString::fromStdString(path_of(name)), "BMP"));
        DIGITIZING_STATE.BITMAP_PATH = path_of(name);
        DIGITIZING_STATE.BITMAP_LOADED = 1;
    }

    void calibrate(float xmin = 0, float xmax = 10, float ymin = 0, float ymax = 100,
                   bool log_x = false, bool log_y = false) {
        DigitizingState& s = DIGITIZING_STATE;
        const int xs[] = {100, 500, 100, 100};
        const int ys[] = {800, 800, 800, 400};
        for (int i = 1; i <= 4; ++i) {
            s.MARK_X(i) = xs[i - 1];
            s.MARK_Y(i) = ys[i - 1];
        }
        s.MARK_COUNT = 4;
        s.XMIN = xmin;
        s.XMAX = xmax;
        s.YMIN = ymin;
        s.YMAX = ymax;
        s.LOG_X = log_x;
        s.LOG_Y = log_y;
    }

    void add_mark(int x, int y) {
        DigitizingState& s = DIGITIZING_STATE;
        ++s.MARK_COUNT;
        s.MARK_X(s.MARK_COUNT) = x;
        s.MARK_Y(s.MARK_COUNT) = y;
    }

    // Standalone start, a picture, the upright calibration and these marks.
    void start_with_marks(std::initializer_list<std::pair<int, int>> marks) {
        start_standalone();
        show_picture();
        calibrate();
        for (const auto& [x, y] : marks) add_mark(x, y);
    }
};

}  // namespace tessara::testing
