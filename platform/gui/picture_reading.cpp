#include "platform/gui/picture_reading.h"

#include "platform/gui/bmp_picture.h"
#include "platform/gui/picture_file.h"

namespace platform::detail {

PictureLoadResult read_picture(const std::filesystem::path& path, QRect wanted, PicturePart& part) {
    const PictureFile file(path);
    if (!file.is_open()) return PictureLoadResult{PictureRefusal::cannot_open, file.failure_reason()};
    // Decided by its first bytes, before any pixel is read: a file in another format never
    // reaches a decoder, whatever it would cost one.
    if (!looks_like_bmp(file)) return refused(PictureRefusal::not_bmp);
    switch (read_plain_bmp_part(file, wanted, part)) {
        case PlainBmp::read: return {};
        case PlainBmp::cut_off: return refused(PictureRefusal::damaged);
        case PlainBmp::not_plain: break;
    }
    QImage image;
    const PictureLoadResult result = read_bmp(file, image);
    if (result.refusal != PictureRefusal::none) return result;
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return refused(PictureRefusal::too_large);
    part = PicturePart{image.size(), image.rect(), image};
    return {};
}

}  // namespace platform::detail
