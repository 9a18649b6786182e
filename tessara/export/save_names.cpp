#include "tessara/export/save_names.h"

#include "platform/runtime/host.h"
#include "platform/runtime/units.h"
#include "tessara/digitizing_state.h"
#include "tessara/export/point_lines.h"

namespace tessara {

namespace {
constexpr Bilingual kRiskCaption{"Atenção: Risco de perda de dados",
                                 "Attention: Risk of data loss"};

// Tried by opening the file in this mode and abandoning what was opened: a new file is deleted
// again, a replacement leaves the file as it was. So the platform's own rules decide.
bool can_be_opened(const std::string& name, platform::OpenMode mode, std::string& reason) {
    platform::FileOutcome outcome = platform::try_opening(name, mode);
    reason = std::move(outcome.reason);
    return outcome.done;
}

}  // namespace

bool can_be_replaced(const std::string& name, std::string& reason) {
    return can_be_opened(name, platform::OpenMode::SafeReplace, reason);
}

bool keep_existing(const Bilingual& question) {
    const int language = DIGITIZING_STATE.LANGUAGE_CODE;
    const auto text = in_language(question, language);
    if (!text) return true;
    return platform::MESSAGEBOXQQ(*text, *in_language(kRiskCaption, language),
                                  platform::MB_YESNO) != platform::MB_RESULT_NO;
}

bool can_be_created_or_warn(const std::string& name) {
    std::string reason;
    if (can_be_opened(name, platform::OpenMode::New, reason)) return true;
    warn_not_written(name, reason);
    return false;
}

}  // namespace tessara
