#include "platform/gui/declared_picture.h"

#include <array>
#include <cstring>

#include "platform/gui/little_endian.h"
#include "platform/gui/png_layout.h"

namespace platform::detail {
namespace {

// A GIF's decoded picture is its logical screen; a side the screen gives as 0 is that of the
// first frame, which is also the size the decoder reports.
DeclaredPicture gif_screen(const PictureFile& file) {
    std::array<unsigned char, 10> header{};
    if (!file.read_at(0, header.data(), header.size())) return {PictureRefusal::damaged};
    return {PictureRefusal::none, QSize(static_cast<int>(u16(&header[6])), static_cast<int>(u16(&header[8])))};
}

// An icon file's first picture, the one its decoder reads. A PNG there is read whole, as long as
// the icon's directory entry says, and decoded as any PNG; a bitmap there is at most 256 pixels
// wide and high, or the decoder refuses it.
DeclaredPicture first_icon(const PictureFile& file, qint64 end) {
    constexpr qint64 kEntryAt = 6;  // after the directory's own header
    std::array<unsigned char, 16> entry{};
    if (!file.read_at(kEntryAt, entry.data(), entry.size())) return {PictureRefusal::damaged};
    const qint64 length = u32(&entry[8]);
    const qint64 offset = u32(&entry[12]);
    std::array<unsigned char, 8> signature{};
    if (!file.read_at(offset, signature.data(), signature.size()) ||
        std::memcmp(signature.data(), "\x89PNG\r\n\x1A\n", signature.size()) != 0)
        return {};
    if (offset + length > end) return {PictureRefusal::damaged};
    DeclaredPicture declared;
    declared.refusal = check_png_chunks(file, offset, offset + length, declared.size);
    return declared;
}

}  // namespace

bool is_readable_format(const QByteArray& format) {
    // Qt's own decoders and the plugins of its base package.
    static const std::array<const char*, 9> kReadable = {"png", "jpeg", "gif", "ico", "ppm",
                                                          "pgm", "pbm", "xpm", "xbm"};
    for (const char* readable : kReadable)
        if (format == readable) return true;
    return false;
}

DeclaredPicture check_declared_picture(const PictureFile& file, const QByteArray& format, qint64 end) {
    DeclaredPicture declared;
    if (format == "png") declared.refusal = check_png_chunks(file, 0, end, declared.size);
    if (format == "gif") declared = gif_screen(file);
    if (format == "ico") declared = first_icon(file, end);
    return declared;
}

QSize decoded_size(QSize declared, QSize reported) {
    return QSize(declared.width() > 0 ? declared.width() : reported.width(),
                 declared.height() > 0 ? declared.height() : reported.height());
}

}  // namespace platform::detail
