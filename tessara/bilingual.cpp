/*
 * Chooses the Portuguese or English half of a text pair by the language code in the digitizing
 * state, and shows the result in message boxes. The selector in_language is what every other
 * routine here goes through. When the code is neither language, each routine yields nothing: an
 * empty string, no box, or false. Only the refusal reason the program raises itself gets
 * translated.
 */
#include "tessara/bilingual.h"

#include "platform/runtime/host.h"
#include "platform/runtime/system.h"
#include "tessara/digitizing_state.h"

namespace tessara {

namespace {
constexpr Bilingual kAttention{"Atenção", "Attention"};
// The English half is the platform's own reason text, so a reason can be recognised by plain
// equality.
constexpr Bilingual kNotRegularFile{"não é um arquivo comum", platform::kNotRegularFile};
constexpr Bilingual kCouldNotOpen{"O arquivo não pôde ser aberto: ", "The file could not be opened: "};
}

std::optional<std::string_view> in_language(const Bilingual& text, int language_code) {
    if (language_code == kPortuguese) return text.portuguese;
    if (language_code == kEnglish) return text.english;
    return std::nullopt;
}

std::string reason_in_language(const std::string& reason) {
    // A system reason such as "Permission denied" comes back exactly as given.
    if (reason != platform::kNotRegularFile) return reason;
    // With an unknown language code, value_or keeps the original reason text.
    return std::string(in_language(kNotRegularFile, DIGITIZING_STATE.LANGUAGE_CODE).value_or(reason));
}

std::string could_not_open(const std::string& reason) {
    const auto head = in_language(kCouldNotOpen, DIGITIZING_STATE.LANGUAGE_CODE);
    // With an unknown code the whole message is empty, not just its head.
    if (!head) return {};
    // In English, the reason "Permission denied" gives "The file could not be opened: Permission
    // denied."
    return std::string(*head) + reason_in_language(reason) + ".";
}

void warn(const Bilingual& text, std::string_view appended) {
    const int language = DIGITIZING_STATE.LANGUAGE_CODE;
    const auto message = in_language(text, language);
    if (!message) return;
    // The Attention caption can be dereferenced without a check because the same code has just
    // matched a language.
    platform::MESSAGEBOXQQ(std::string(*message) + std::string(appended),
                           *in_language(kAttention, language), platform::MB_ICONEXCLAMATION);
}

bool ask_yes(const Bilingual& text) {
    const int language = DIGITIZING_STATE.LANGUAGE_CODE;
    const auto question = in_language(text, language);
    if (!question) return false;
    return platform::MESSAGEBOXQQ(*question, *in_language(kAttention, language),
                                  platform::MB_YESNO) == platform::MB_RESULT_YES;
}

}  // namespace tessara
