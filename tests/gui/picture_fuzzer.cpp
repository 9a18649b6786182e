// Any bytes as a picture file, through the whole of the loader: recognition of the format, the
// checks of the structure and of the size, and the decoder. Built with FUZZ=ON (clang's
// libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer); scripts/fuzz builds and
// runs it.
#include <QCoreApplication>
#include <QImageReader>
#include <QRect>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/gui/picture_reading.h"

namespace {

int file_descriptor = -1;
std::filesystem::path file_name;  // the file, by a name the loader can open

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);  // the decoders' plugins are found through it
    // Decoded pictures of at most 64 MB: a picture the file declares is then far below the
    // fuzzer's memory limits, and only what the declared size does not explain reaches them.
    QImageReader::setAllocationLimit(64);
    file_descriptor = memfd_create("picture", 0);
    if (file_descriptor < 0) std::abort();
    file_name = "/proc/self/fd/" + std::to_string(file_descriptor);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (::ftruncate(file_descriptor, 0) != 0) std::abort();
    if (::pwrite(file_descriptor, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
    platform::detail::PicturePart part;
    // The part Tessara's work area shows of a graph's picture.
    platform::detail::read_picture(file_name, QRect(0, 0, 1170, 820), part);
    return 0;
}
