#pragma once
// A FAT file system mounted through FUSE (fusefat) in a fresh folder, as a memory stick formatted
// elsewhere is: no second names, no rename that never replaces, no permissions, and a file
// rewritten in place keeps its identity (inode, size, times set back). Made from an image by
// mkfs.vfat; unmounted and removed at the end. Where none can be made here (no /dev/fuse, no
// fusefat, mounting not allowed), `folder()` is empty and `why_not()` says why.
#include <fcntl.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

class VfatMount {
public:
    VfatMount() {
        std::random_device random;
        base_ = std::filesystem::temp_directory_path() / ("vfat_" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(base_ / "mount");
        const std::string image = (base_ / "image").string(), mount = (base_ / "mount").string();
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            why_not_ = "/dev/fuse cannot be opened";
        } else if (run({"mkfs.vfat", "-C", image, "8192"}) != 0) {
            why_not_ = "mkfs.vfat could not make an image (is dosfstools installed?)";
        } else if (run({"fusefat", "-o", "rw+", image, mount}) != 0) {
            why_not_ = "fusefat could not mount the image (is fusefat installed, and mounting allowed?)";
        } else if (!is_fuse(mount)) {
            why_not_ = "fusefat ended without a mount";
        } else {
            mounted_ = true;
        }
    }
    ~VfatMount() {
        if (mounted_) run({"fusermount", "-u", (base_ / "mount").string()});
        std::error_code error;
        if (!mounted_ || !is_fuse((base_ / "mount").string())) std::filesystem::remove_all(base_, error);
    }
    VfatMount(const VfatMount&) = delete;
    VfatMount& operator=(const VfatMount&) = delete;

    std::filesystem::path folder() const { return mounted_ ? base_ / "mount" : std::filesystem::path(); }
    const std::string& why_not() const { return why_not_; }

private:
    static bool is_fuse(const std::string& folder) {
        constexpr long kFuseMagic = 0x65735546;
        struct statfs info {};
        return ::statfs(folder.c_str(), &info) == 0 && info.f_type == kFuseMagic;
    }

    // The command's exit status once it has ended (fusefat's once the mount is made and it has
    // gone to the background), its output dropped; -1 where it cannot be run.
    static int run(const std::vector<std::string>& command) {
        const pid_t child = ::fork();
        if (child < 0) return -1;
        if (child == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            std::vector<char*> argv;
            for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    std::filesystem::path base_;
    bool mounted_ = false;
    std::string why_not_;
};
