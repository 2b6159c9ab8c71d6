// Files and folders that refuse writes, for tests of what the app does with them.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace zen::test {

namespace fs = std::filesystem;

// A file or folder nobody may write to: mode 0444 (0555 for a folder), and for root, whom modes do
// not stop, the immutable flag as well. False where that flag cannot be set: skip the test then.
inline bool makeReadOnly(const std::string& path) {
    const fs::perms read = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms enter = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(path, fs::is_directory(path) ? read | enter : read);
    if (::geteuid() != 0)
        return true;
    const int fd = ::open(path.c_str(), O_RDONLY);
    int flags = 0;
    const bool immutable = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                           (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (fd >= 0)
        ::close(fd);
    return immutable;
}

// Undoes makeReadOnly.
inline void makeWritable(const std::string& path) {
    if (const int fd = ::open(path.c_str(), O_RDONLY); fd >= 0) {
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    fs::permissions(path, fs::is_directory(path) ? fs::perms::owner_all
                                                 : fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace zen::test
