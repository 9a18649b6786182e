#include "platform/gui/picture_reading.h"

#include <QImageReader>
#include <algorithm>

#include "platform/gui/bmp_picture.h"
#include "platform/gui/declared_picture.h"
#include "platform/gui/picture_device.h"
#include "platform/gui/picture_file.h"

namespace platform::detail {
namespace {

// A picture's header, with the size it declares, lies in its first bytes; the colour profiles
// and notes some formats put before it stay well within this. Without such an end, some decoders
// (JPEG, GIF, XPM) would search a damaged file to its end for a header.
constexpr qint64 kLargestPictureHeader = 16LL * 1024 * 1024;

// A picture in another format than BMP, recognised by its first bytes. Its structure and size
// are checked before any pixel is read: a file that does not give a size is not what its first
// bytes say, and a picture too large to show is refused without being decoded.
PictureLoadResult read_other_format(const PictureFile& file, QImage& image) {
    PictureDevice device(file);
    device.end_at(kLargestPictureHeader);
    const QByteArray format = QImageReader::imageFormat(&device);
    if (!is_readable_format(format)) return refused(PictureRefusal::not_a_picture);
    const qint64 end = std::min(file.size(), kLargestPictureFile);  // where the device ends for the decoder
    const DeclaredPicture declared = check_declared_picture(file, format, end);
    if (declared.refusal != PictureRefusal::none) return refused(declared.refusal);
    QImageReader reader(&device, format);
    if (reader.supportsOption(QImageIOHandler::Size)) {
        const QSize size = decoded_size(declared.size, reader.size());
        if (!size.isValid()) return refused(PictureRefusal::damaged);
        if (!fits_in_memory(size.width(), size.height())) return refused(PictureRefusal::too_large);
    }
    device.end_at(kLargestPictureFile);
    image = reader.read();
    if (image.isNull()) return refused(PictureRefusal::damaged);
    // What no check above foresaw is not shown either.
    if (!fits_in_memory(image.width(), image.height())) return refused(PictureRefusal::too_large);
    return {};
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
