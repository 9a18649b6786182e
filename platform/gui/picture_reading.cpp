#include "platform/gui/picture_reading.h"

#include <QBuffer>
#include <QImageReader>

#include "platform/gui/bmp_picture.h"
#include "platform/gui/picture_file.h"

namespace platform::detail {
namespace {

// Enough for any format's signature.
constexpr qint64 kSignatureBytes = 4096;

// A picture in another format than BMP, recognised by its first bytes before the rest is read.
PictureLoadResult read_other_format(const PictureFile& file, QImage& image) {
    QByteArray bytes(static_cast<qsizetype>(std::min(file.size(), kSignatureBytes)), '\0');
    if (!file.read_at(0, bytes.data(), bytes.size())) return refused(PictureRefusal::damaged);
    QBuffer head(&bytes);
    head.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&head);
    head.close();
    if (format.isEmpty()) return refused(PictureRefusal::not_a_picture);
    if (file.size() > kLargestPictureFile) return refused(PictureRefusal::too_large);
    bytes.resize(static_cast<qsizetype>(file.size()));
    if (!file.read_at(0, bytes.data(), bytes.size())) return refused(PictureRefusal::damaged);
    QBuffer whole(&bytes);
    whole.open(QIODevice::ReadOnly);
    QImageReader reader(&whole, format);
    const QSize size = reader.size();
    if (size.isValid() && !fits_in_memory(size.width(), size.height()))
        return refused(PictureRefusal::too_large);
    image = reader.read();
    return image.isNull() ? refused(PictureRefusal::damaged) : PictureLoadResult{};
}

}  // namespace

PictureLoadResult read_picture(const std::filesystem::path& path, QRect wanted, PicturePart& part) {
    const PictureFile file(path);
    if (!file.is_open()) return PictureLoadResult{PictureRefusal::cannot_open, file.failure_reason()};
    switch (read_plain_bmp_part(file, wanted, part)) {
        case PlainBmp::read: return {};
        case PlainBmp::cut_off: return refused(PictureRefusal::damaged);
        case PlainBmp::not_plain: break;
    }
    QImage image;
    const PictureLoadResult result =
        looks_like_bmp(file) ? read_bmp(file, image) : read_other_format(file, image);
    if (result.refusal != PictureRefusal::none) return result;
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return refused(PictureRefusal::too_large);
    part = PicturePart{image.size(), image.rect(), image};
    return {};
}

}  // namespace platform::detail
