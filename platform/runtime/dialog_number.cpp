#include "platform/runtime/dialog_number.h"

#include "platform/runtime/list_io.h"

namespace platform {

namespace {

// The blanks of the free-format reader.
constexpr std::string_view kBlanks = " \t";

// The text between its leading and trailing blanks.
std::string_view without_blanks_around(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

bool fits_dialog_field(std::string_view text, std::size_t field_length) {
    return text.size() <= field_length ||
           text.find_first_not_of(kBlanks, field_length) == std::string_view::npos;
}

template <typename T>
std::optional<T> read_dialog_number(std::string_view text, std::size_t field_length) {
    if (!fits_dialog_field(text, field_length)) return std::nullopt;
    const std::string_view number = without_blanks_around(text);
    // A separator inside would end the value early (or make it a null value): the reader
    // must see exactly one value, the whole of what was typed.
    if (number.empty() || number.find_first_of(" \t,/") != std::string_view::npos)
        return std::nullopt;
    T value{};
    if (read_list_from_text(number, {&value}) != 0) return std::nullopt;
    return value;
}

template std::optional<float> read_dialog_number<float>(std::string_view, std::size_t);
template std::optional<double> read_dialog_number<double>(std::string_view, std::size_t);
template std::optional<std::int32_t> read_dialog_number<std::int32_t>(std::string_view,
                                                                       std::size_t);

}  // namespace platform
