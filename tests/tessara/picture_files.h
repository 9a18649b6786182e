#pragma once
// Small one-colour bitmaps written by the tests themselves.
#include <QColor>
#include <QImage>
#include <QString>

#include <filesystem>

namespace tessara::testing {

// A 24-bit BMP of one colour (0xBBGGRR, as the canvas reports pixels); folders are created.
inline bool write_picture(const std::filesystem::path& file, int width, int height,
                          std::int32_t bgr) {
    std::filesystem::create_directories(file.parent_path());
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    return picture.save(QString::fromStdString(file.string()), "BMP");
}

}  // namespace tessara::testing
