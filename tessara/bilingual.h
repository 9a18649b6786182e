#pragma once
// Texts in Tessara's two languages. Every routine shows the text of LANGUAGE_CODE and, for a
// code that is neither 1 nor 2, none at all.
#include <optional>
#include <string>
#include <string_view>

namespace tessara {

struct Bilingual {
    std::string_view portuguese;
    std::string_view english;
};

// A dialog control and the text the dialog gives it in place of its table's.
struct ControlText {
    int control;
    Bilingual text;
};

// The text of this language code, or nothing for a code other than 1 and 2.
std::optional<std::string_view> in_language(const Bilingual& text, int language_code);

// A reason this program gives for a file it refuses ("not a regular file"), in LANGUAGE_CODE;
// the system's own reasons pass unchanged.
std::string reason_in_language(const std::string& reason);

// Why a file was not opened, as a warning says it after what failed: "The file could not be
// opened: Permission denied." in LANGUAGE_CODE ("" with another code).
std::string could_not_open(const std::string& reason);

// The warning box ("Atenção" / "Attention", warning icon, OK) in LANGUAGE_CODE; with another
// code nothing is shown.
void warn(const Bilingual& text, std::string_view appended = {});

// The Yes/No question without icon under the same captions; true only for Yes (with another
// code nothing is shown and nothing is done).
bool ask_yes(const Bilingual& text);

}  // namespace tessara
