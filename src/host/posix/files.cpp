// A temporary file is marked as in use by an advisory lock, which the system lets go of when the
// process ends, however it ends: a leftover of a killed run can be told from a file being written.
#include "host/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vesk {
namespace {

std::FILE* stream_of(int descriptor) {
    if (descriptor < 0) return nullptr;
    std::FILE* const stream = fdopen(descriptor, "wb");
    if (!stream) {
        const int error = errno;
        close(descriptor);
        errno = error;
    }
    return stream;
}

bool is_same_file(int descriptor, const std::string& path) {
    struct stat opened, named;
    return fstat(descriptor, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

std::FILE* host_create_in_use(const std::string& path) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return nullptr;

    // Between the creation and the lock another process may have taken the file for a leftover,
    // and removed it; the name is then free again, and taken as though it had been in use.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 || !is_same_file(descriptor, path)) {
        close(descriptor);
        errno = EEXIST;
        return nullptr;
    }
    return stream_of(descriptor);
}

bool host_is_abandoned(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) return false;
    const bool abandoned = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    close(descriptor);
    return abandoned;
}

std::FILE* host_open_in_place(const std::string& path) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        close(descriptor);
        errno = error;
        return nullptr;
    }
    return stream_of(descriptor);
}

}  // namespace vesk
