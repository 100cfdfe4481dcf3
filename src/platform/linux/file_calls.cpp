/*
 * Each method hands its arguments to the global call of the same name, and errno reaches the
 * caller as that call left it; renameNoReplace alone adds a fallback.
 */
#include "platform/linux/file_calls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tallyn::linux_platform {

int FileCalls::open(const char *path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

ssize_t FileCalls::write(int fd, const void *data, size_t size)
{
    return ::write(fd, data, size);
}

int FileCalls::fsync(int fd)
{
    return ::fsync(fd);
}

int FileCalls::close(int fd)
{
    return ::close(fd);
}

int FileCalls::rename(const char *from, const char *to)
{
    return ::rename(from, to);
}

int FileCalls::renameNoReplace(const char *from, const char *to)
{
    const int result = ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
    // Only EINVAL leads to the fallback; success and other errors, EEXIST among them, return as
    // they are.
    if (result == 0 || errno != EINVAL)
        return result;
    // A file system that cannot rename without replacing: look first.
    if (::access(to, F_OK) == 0) {
        // A successful access() reports no error, so errno is set here.
        errno = EEXIST;
        return -1;
    }
    return ::rename(from, to);
}

} // namespace tallyn::linux_platform
