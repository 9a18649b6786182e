#pragma once
// What a picture file in another format than BMP declares, checked before Qt's decoder is given
// it. A decoder allocates what the file declares before it reads what follows, and some make a
// picture of another size than they report: the structure is checked where a decoder would
// trust it, and the size checked is that of the picture the decoder will make.
#include <QByteArray>
#include <QSize>

#include "platform/gui/picture_file.h"

namespace platform::detail {

// Whether the file, recognised as `format` by its first bytes, is in a format whose decoder
// the programs use: one whose reading is bounded by the checks here and by the size check.
// A decoder added to the system later is not given the programs' files.
bool is_readable_format(const QByteArray& format);

struct DeclaredPicture {
    PictureRefusal refusal = PictureRefusal::none;  // damaged or too_large
    // The decoded picture's width and height where the file's structure tells them; 0 where
    // the decoder's reported size tells.
    QSize size{0, 0};
};

// The file's structure checked, as far as `format` needs, up to `end`.
DeclaredPicture check_declared_picture(const PictureFile& file, const QByteArray& format, qint64 end);

// The size of the picture the decoder will make: each side as declared, else as reported.
QSize decoded_size(QSize declared, QSize reported);

}  // namespace platform::detail
