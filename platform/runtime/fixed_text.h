#pragma once
// Fixed-length, blank-padded text: assignment pads with blanks or cuts, as the programs'
// texts behave. Lengths count bytes, as the programs' records lay them out. Positions are
// 1-based where a routine numbers characters.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {

// The length of the valid UTF-8 character that starts at `at` (1 to 4 bytes), or 0 when the
// bytes there are not one: then the byte stands for a character of its own.
inline std::size_t utf8_character_length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    if (first < 0x80) return 1;
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    std::size_t length = 0;
    if (first >= 0xC2 && first <= 0xDF) length = 2;
    else if (first >= 0xE0 && first <= 0xEF) length = 3;
    else if (first >= 0xF0 && first <= 0xF4) length = 4;
    else return 0;
    if (first == 0xE0) low = 0xA0;
    if (first == 0xED) high = 0x9F;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = at + 2; i < at + length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

// The longest prefix of `text` of at most `limit` bytes that does not end inside a UTF-8
// character: a cut there would leave half a character that shows as garbage.
inline std::size_t character_boundary_cut(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    // A character that the cut would split starts at most three bytes back.
    for (std::size_t back = 1; back <= 3 && back <= limit; ++back) {
        const std::size_t start = limit - back;
        const std::size_t length = utf8_character_length(text, start);
        if (length > back) return start;
        if (length != 0) break;  // a whole character ends before the cut
    }
    return limit;
}

// Fills a blank-padded field of `length` bytes with the text, cut at a character boundary.
inline void fill_fixed_text(char* chars, std::size_t length, std::string_view text) {
    const std::size_t n = character_boundary_cut(text, length);
    if (n > 0) std::memcpy(chars, text.data(), n);
    std::memset(chars + n, ' ', length - n);
}

template <std::size_t N>
class FixedText {
public:
    FixedText() { chars_.fill(' '); }
    FixedText(std::string_view text) { assign(text); }  // NOLINT: texts convert like literals

    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }

    // Pads with blanks; a longer text is cut, never inside a character (the rest is blanks).
    void assign(std::string_view text) { fill_fixed_text(chars_.data(), N, text); }

    static constexpr std::size_t length() { return N; }

    // The whole text, trailing blanks included.
    std::string_view view() const { return {chars_.data(), N}; }
    // The text without its trailing blanks (only the space counts as a blank).
    std::string_view trimmed() const {
        std::size_t n = N;
        while (n > 0 && chars_[n - 1] == ' ') --n;
        return {chars_.data(), n};
    }
    std::string str() const { return std::string(trimmed()); }

    // 1-based character access.
    char at(std::size_t position) const { return chars_.at(position - 1); }
    char& at(std::size_t position) { return chars_.at(position - 1); }

    char* data() { return chars_.data(); }
    const char* data() const { return chars_.data(); }

    bool operator==(const FixedText&) const = default;
    bool operator==(std::string_view text) const { return trimmed() == FixedText(text).trimmed(); }

private:
    std::array<char, N> chars_{};
};

}  // namespace platform
