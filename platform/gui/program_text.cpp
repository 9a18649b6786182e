#include "platform/gui/program_text.h"

#include <array>

#include "platform/runtime/fixed_text.h"

namespace platform::detail {
namespace {

// Windows-1252 bytes 0x80..0x9F; the five it leaves undefined keep their own code.
constexpr std::array<char16_t, 32> windows_1252_high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QChar windows_1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return QChar(windows_1252_high[byte - 0x80u]);
    return QChar(static_cast<char16_t>(byte));  // the rest is Latin-1
}

}  // namespace

QString to_qstring(std::string_view text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    // Runs of valid UTF-8 are converted whole; each byte between them is one character.
    std::size_t run = 0, at = 0;
    const auto end_run = [&] {
        result.append(QString::fromUtf8(text.data() + run, static_cast<qsizetype>(at - run)));
    };
    while (at < text.size()) {
        const std::size_t length = utf8_character_length(text, at);
        if (length > 0) {
            at += length;
            continue;
        }
        end_run();
        result.append(windows_1252(static_cast<unsigned char>(text[at])));
        run = ++at;
    }
    end_run();
    return result;
}

}  // namespace platform::detail
