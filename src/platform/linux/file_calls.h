#pragma once

#include <sys/types.h>

namespace tallyn::linux_platform {

// The system calls through which the preferences reach the disk. Each one
// answers as the call of the same name does: -1 with errno set on failure.
// Tests put calls of their own in place to watch their order or to make one
// fail; those must be safe to call from any thread.
class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual int open(const char *path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void *data, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    // Replaces `to` when it exists.
    virtual int rename(const char *from, const char *to);
    // Fails with EEXIST when `to` exists.
    virtual int renameNoReplace(const char *from, const char *to);
};

} // namespace tallyn::linux_platform
