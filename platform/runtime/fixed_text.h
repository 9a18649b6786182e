#pragma once
// Fixed-length, blank-padded text: assignment pads with blanks or cuts, as the programs'
// texts behave. Positions are 1-based where a routine numbers characters.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

template <std::size_t N>
class FixedText {
public:
    FixedText() { chars_.fill(' '); }
    FixedText(std::string_view text) { assign(text); }  // NOLINT: texts convert like literals

    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }

    void assign(std::string_view text) {
        chars_.fill(' ');
        std::copy_n(text.begin(), std::min(text.size(), N), chars_.begin());
    }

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
