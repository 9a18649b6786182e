#include "tessara/project/told_pair.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tessara::project_save {

namespace {

constexpr std::size_t kLongestTold = 4096;  // far more than any told file

// A touch of this pair could have written it: a pair is mixed only where its record names
// both names, this very bitmap's among them.
bool told_of_this_pair(const ToldPair& told, const ProjectNames& names) {
    return told.pair != PairOnDisk::mixed || (told.names.size() == 2 && told.names.front().name == names.bitmap);
}

// The told file opened, and its text where it is one this user's touch of this pair could
// have written; `fd` stays open for a removal that must still find this very file under the
// name.
std::optional<ToldPair> read_told(const ProjectNames& names, platform::OwnedDescriptor& fd) {
    fd = names.folder.open_regular(names.told, O_RDONLY);
    if (!fd.is_open()) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || info.st_uid != ::geteuid()) return std::nullopt;
    std::string text;
    const int failure = platform::read_chunks(fd.get(), [&](std::string_view chunk) {
        text += chunk;
        return text.size() > kLongestTold ? EFBIG : 0;
    });
    if (failure != 0) return std::nullopt;
    std::optional<ToldPair> told = parse_told(text, names);
    if (!told || !told_of_this_pair(*told, names)) return std::nullopt;
    return told;
}

void remove_told(const ProjectNames& names, const platform::OwnedDescriptor& fd) {
    if (names.folder.still_names(names.told, fd.get())) names.folder.remove(names.told);
}

bool names_hold_as_told(const ProjectNames& names, const ToldPair& told) {
    return std::all_of(told.names.begin(), told.names.end(), [&](const ToldPair::Name& name) {
        return content_of(names.folder, name.name) == name.holds;
    });
}

}  // namespace

int keep_told_pair(const ProjectNames& names, const Record& record, const SaveReport& report) {
    ToldPair told{report.pair, record.token, {}};
    for (const Entry& entry : record.entries) {
        const fs::path path = names.path_of(entry.name);
        const auto outcome = std::find_if(report.names.begin(), report.names.end(),
                                          [&](const NameOutcome& name) { return name.name == path; });
        const bool copy_named = outcome != report.names.end() && !outcome->copy.empty();
        told.names.push_back({entry.kind, entry.name, content_of(names.folder, entry.name), copy_named});
    }
    platform::TemporaryFile made;
    int error = names.folder.make_temporary_file(names.told, made);
    if (error == 0) error = platform::write_and_sync(made.fd.get(), told_text(told));
    if (error == 0) error = names.folder.rename_replacing(made.name.string(), names.told);
    if (error != 0 && !made.name.empty()) names.folder.remove(made.name.string());
    return error;
}

std::optional<ToldPair> pair_as_told(const ProjectNames& names) {
    platform::OwnedDescriptor fd;
    std::optional<ToldPair> told = read_told(names, fd);
    if (!told) return std::nullopt;
    if (names_hold_as_told(names, *told)) return told;
    remove_told(names, fd);
    return std::nullopt;
}

SaveReport report_pair_as_told(const ProjectNames& names) {
    SaveReport report;
    const std::optional<ToldPair> told = pair_as_told(names);
    if (!told) return report;
    report.outcome = Outcome::pair_as_told;
    report.told_before = true;
    report.pair = told->pair;
    report.told_file = names.path_of(names.told);
    for (const ToldPair::Name& name : told->names) {
        report.picture_gone = report.picture_gone || (name.name == names.bitmap && !name.holds);
        const std::string copy = names.copy_name(told->token, name.kind);
        if (!name.copy_named || !names.folder.stands(copy)) continue;
        report.kept.push_back(names.path_of(copy));
        // In a mixed pair, the name whose copy was named holds the save's bytes: the line says
        // which copy puts it back.
        if (told->pair == PairOnDisk::mixed)
            report.names.push_back({NameOutcome::What::kept_with_pair, names.path_of(name.name), names.path_of(copy),
                                    NameOutcome::CopySeen::other_bytes, name.kind == Entry::Kind::project_file});
    }
    return report;
}

void end_told_pair(const ProjectNames& names) {
    platform::OwnedDescriptor fd;
    if (read_told(names, fd)) remove_told(names, fd);
}

}  // namespace tessara::project_save
