#pragma once
// What a touch told of a pair it left mixed or could not judge, kept beside the project (the
// told file, save_record.h) for as long as every name holds what it held when that touch left
// it: each later touch finds the pair as told, until a name changes or a save lands.
#include <optional>
#include <vector>

#include "tessara/project/save_record.h"

namespace tessara::project_save {

// Keeps what the put-back of `record` told in `report` (a pair mixed or not judged), with what
// each name holds now, under the told file's name, synced; the folder is synced by the record
// marked done after it. 0 or the error.
int keep_told_pair(const ProjectNames& names, const Record& record, const SaveReport& report);

// The told file, where every name still holds what it says; a told file whose names no longer
// do is removed. Nothing where none stands, or where what stands is no told file (left alone).
std::optional<ToldPair> pair_as_told(const ProjectNames& names);

// The report of a pair found as told: not told again by the touch (its caller says it in a
// line where it matters); Outcome::clear where there is none.
SaveReport report_pair_as_told(const ProjectNames& names);

// A save of the project has landed, writing a whole pair: what a touch told of the pair before
// holds no more.
void end_told_pair(const ProjectNames& names);

}  // namespace tessara::project_save
