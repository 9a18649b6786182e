// Any bytes as a picture file, through the whole of the loader: the test of the first bytes, the
// checks of the header and of the size, and the decoding of plain and run-length bitmaps. Built
// with FUZZ=ON (clang's libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer);
// scripts/fuzz builds and runs it. Besides what the sanitizers catch, a result that breaks the
// loader's promises stops the run: content that is not a BMP refused as such, a picture given
// with the part it says.
#include <QCoreApplication>
#include <QImageReader>
#include <QRect>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/gui/picture_reading.h"

namespace {

int file_descriptor = -1;
std::filesystem::path file_name;  // the file, by a name the loader can open

// The part Tessara's work area shows of a graph's picture.
const QRect kWanted(0, 0, 1170, 820);

bool starts_like_bmp(const std::uint8_t* data, std::size_t size) {
    return size >= 2 && std::memcmp(data, "BM", 2) == 0;
}

// The part read lies in the picture, covers what is wanted of it and is what it says.
bool is_the_part_said(const platform::detail::PicturePart& part) {
    const QRect picture(QPoint(0, 0), part.picture_size);
    const QRect needed = kWanted.intersected(picture);
    if (picture.isEmpty()) return false;
    if (part.rect.isEmpty()) return needed.isEmpty() && part.image.isNull();
    return picture.contains(part.rect) && part.rect.contains(needed) && part.image.size() == part.rect.size() &&
           part.image.format() == QImage::Format_RGB32;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);  // as in the programs
    // Decoded pictures of at most 64 MB: a picture the file declares is then far below the
    // fuzzer's memory limits, and only what the declared size does not explain reaches them.
    QImageReader::setAllocationLimit(64);
    file_descriptor = memfd_create("picture", 0);
    if (file_descriptor < 0) std::abort();
    file_name = "/proc/self/fd/" + std::to_string(file_descriptor);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::PictureRefusal;
    if (::ftruncate(file_descriptor, 0) != 0) std::abort();
    if (::pwrite(file_descriptor, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
    platform::detail::PicturePart part;
    const platform::PictureLoadResult result = platform::detail::read_picture(file_name, kWanted, part);
    if ((result.refusal == PictureRefusal::not_bmp) == starts_like_bmp(data, size)) std::abort();
    if (result.refusal == PictureRefusal::none && !is_the_part_said(part)) std::abort();
    return 0;
}
