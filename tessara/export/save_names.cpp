#include "tessara/export/save_names.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime/file_steps.h"
#include "platform/runtime/host.h"
#include "platform/runtime/system.h"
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
    const std::filesystem::path file = platform::resolve_name(name);
    int error = file.filename().native().size() > NAME_MAX ? ENAMETOOLONG : 0;
    if (error == 0) {
        platform::TemporaryFile probe;
        error = platform::make_temporary_file(file, probe);
        if (error == 0) ::unlink(probe.name.c_str());
    }
    if (error == 0) return true;
    warn_not_written(name, platform::system_reason(error));
    return false;
}

}  // namespace tessara
