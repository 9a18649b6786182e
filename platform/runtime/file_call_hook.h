#pragma once
// A seam for the tests of the file steps (file_steps.h): a hook run before each system call a
// step makes on a name in its folder. The hook returns 0 to let the call go on, an error number
// to make the call fail with it as the file system would, or throws to stop the step right
// there, as a kill would (descriptors close as the exception unwinds, files stay as they are).
// With no hook set, a step pays one test of an empty function per system call.
#include <functional>
#include <string_view>

namespace platform {

enum class FileCall {
    look,              // fstatat, not following a link: what stands under a name
    open_file,         // openat of a file that stands
    open_new_file,     // openat that makes a new file (O_CREAT | O_EXCL)
    read_link,         // readlinkat
    make_link,         // symlinkat
    copy_bytes,        // the writes of a copy's bytes
    copy_mode,         // fchmod of a copy: the permissions of the file copied
    copy_times,        // futimens of a copy: the times of the file copied
    sync_file,         // fsync of a copy
    link,              // linkat: a second name
    unlink,            // unlinkat
    rename_noreplace,  // renameat2 with RENAME_NOREPLACE
    check_free,        // fstatat: nothing stands under the name a checked rename gives
    rename,            // renameat
    sync_folder,       // fsync of the folder
};

// The name is the one the call reads or changes (a rename's or link's new name); "." for the
// folder itself. An empty hook takes the hook away.
using FileCallHook = std::function<int(FileCall call, std::string_view name)>;
void set_file_call_hook(FileCallHook hook);

// The steps' side: 0 to go on, or the error the call is to fail with.
int before_file_call(FileCall call, std::string_view name);

}  // namespace platform
