#pragma once
// Sequential text files by unit number. Names are matched case-insensitively in their folder,
// '\' is a folder separator. Files are read with CR LF or LF line ends and written with CR LF.
//
// Every operation takes an optional status. With a status pointer the operation stores
// 0 (done), -1 (end of file) or a positive error number and returns; without one a failure
// ends the program through the fatal run-time report naming the operation, unit and file, the
// system's reason where there is one ("Permission denied", "No space left on device") and, for
// a read, the number of the record.
//
// A file read (Existing, OpenOrCreate) must be a regular file: a folder, a named pipe or a
// device is refused like a file that cannot be opened, and opening never blocks. A file
// written (New, Replace) may also be a device such as /dev/null.
//
// A record is at most kMaxRecordLength characters: a longer one (a file with no line ends,
// say) is a read error, and the next read goes on with the record after it.
//
// Units may be used from several threads, but one unit from one thread at a time.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/system.h"

namespace platform {

enum class OpenMode {
    Existing,      // the file must exist
    New,           // the file must not exist; it is created
    Replace,       // truncated, or created when missing
    OpenOrCreate,  // kept as it is, or created empty when missing
    // Safe replacement of a file (see safe_replacement.h): the unit writes the new file, and
    // closing it with close_unit puts that file in the target's place. The target is left as
    // it was when
    //  - a write to the unit failed, or the final flush, sync or rename fails: close_unit
    //    then fails (status kStatusCloseFailed, or the fatal report);
    //  - the unit is closed with close_unit_and_delete (the replacement is abandoned);
    //  - the program ends with the unit still open: only a close says the file is complete.
    // Reads from the unit see only what it wrote.
    // A file written in place (one the user may write where no new file can take its place,
    // see safe_replacement.h) has fewer guarantees. Every failure is reported as above, but
    // the target is left as it was only while nothing has been written to the unit: after the
    // first write, a failure, close_unit_and_delete or the program's end leave the target as
    // far as it was written, and a stop while it is written (a kill, a crash, a power cut)
    // leaves it empty or cut. Until the first write, reads from the unit see the old content;
    // the first write drops what follows the unit's position.
    SafeReplace,
    // SafeReplace without the sync before the rename: much faster, for files the program
    // rebuilds every time it needs them (curve files of a drawing). A power cut soon after the
    // close may leave such a file empty or cut; a crash of the program cannot, unless the file
    // is written in place.
    SafeReplaceUnsynced,
};

// Status values beside 0 and -1.
constexpr int kStatusEndOfFile = -1;
constexpr int kStatusOpenFailed = 10;
constexpr int kStatusNotOpen = 11;
constexpr int kStatusBadValue = 12;
constexpr int kStatusWriteFailed = 13;
constexpr int kStatusCloseFailed = 14;  // closing failed, or the file could not be deleted
constexpr int kStatusRecordTooLong = 15;  // a record longer than kMaxRecordLength
constexpr int kStatusReadFailed = 16;     // the system could not read the file

// The longest record a read takes (1 MiB), line end not counted.
constexpr std::size_t kMaxRecordLength = std::size_t{1} << 20;

// The path a name stands for: each component of the name is looked up case-insensitively in
// its folder (relative names from the current folder); an existing entry of any case is used,
// a missing one keeps the spelling given. Trailing blanks of the name are dropped, as they are
// when a fixed-length text holds the name.
std::filesystem::path resolve_name(std::string_view name);
bool file_exists(std::string_view name);

// Opens the file as open_unit would, without a unit, and abandons it at once as
// close_unit_and_delete would: a New file is deleted again, a replacement dropped with its
// target left as it was. Tells whether the file may be written so, and the system's reason
// when not. (Not for Replace, which empties the file when it opens it.)
FileOutcome try_opening(std::string_view name, OpenMode mode);

// Opening a unit that is open closes it first.
void open_unit(int unit, std::string_view name, OpenMode mode, int* status = nullptr);
// Closing a unit that is not open does nothing.
void close_unit(int unit, int* status = nullptr);
// Close and delete the file (for a SafeReplace unit: drop the new file, keep the target).
void close_unit_and_delete(int unit, int* status = nullptr);

// Reads the next record (line) without its line end. At end of file: status -1, every time.
bool read_record(int unit, std::string& record, int* status = nullptr);
// Puts the last record read back, so that the next read starts on it again.
void unread_record(int unit);
// How many records the unit has read or written since it was opened, a record put back not
// counted: 1 right after the read of a file's first record. 0 when the unit is not open.
long unit_record_number(int unit);
// Writes one record and its CR LF. The first write after opening or reading ends the file
// there: what followed the current position is dropped, as a sequential file does.
void write_record(int unit, std::string_view record, int* status = nullptr);
// Writes the bytes as they are, no line end added: for a binary file such as a bitmap, written
// through a SafeReplace unit so that a failure keeps the old file.
void write_bytes(int unit, std::string_view bytes, int* status = nullptr);

// The system's reason ("No space left on device", "Permission denied") for the failure that the
// last operation of this thread given a status reported, "" when it succeeded or the system
// gave no reason; for a program message naming why a file could not be written.
std::string last_failure_reason();

// The whole of the file open on the unit, from its start, without moving the unit's position:
// the very file the unit reads, whatever stands under its name now. False where the unit is
// not open or the file cannot be read.
bool unit_file_contents(int unit, std::string& bytes);

// The file name a unit was opened with (resolved), or "" when the unit is not open.
std::string unit_file_name(int unit);

// Ends an operation of this module or of list_io: stores `code` through `status` when the
// caller asked for one; otherwise a nonzero code ends the program through the fatal run-time
// report naming the operation, the unit and its file. Returns code == 0.
bool finish_unit_operation(std::string_view operation, int unit, int code, int* status);

}  // namespace platform
