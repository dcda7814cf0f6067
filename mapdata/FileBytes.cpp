#include "mapdata/FileBytes.h"

#include "mapdata/FileMessages.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The largest file read, in bytes: a quarter of the machine's memory, as the
// records built from a text take several times its size.
size_t MaxFileSize()
{
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return size_t(1) << 30;
    return size_t(pages) / 4 * size_t(pageSize);
}

} // namespace

void FileBytes::Close()
{
    std::string().swap(bytes_);
}

bool FileBytes::Open(const wxString& path)
{
    Close();
    // Without O_NONBLOCK opening a FIFO waits for a writer that may never come.
    const int fd = open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        OpenFailedMessage(path);
        return false;
    }
    struct stat status;
    bool read = false, tooLarge = false;
    if (fstat(fd, &status) != 0)
        OpenFailedMessage(path);
    else if (!S_ISREG(status.st_mode))
        NotAFileMessage(path);
    else if (uintmax_t(status.st_size) > MaxFileSize())
        tooLarge = true;
    else {
        // Reads of a regular file wait as usual (O_NONBLOCK would make a
        // mandatory lock an error).
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        read = ReadAll(fd, size_t(status.st_size), tooLarge);
        if (!read && !tooLarge)
            FileReadErrorMessage(path);
    }
    close(fd);
    if (tooLarge)
        FileTooLargeMessage(path);
    if (!read)
        Close();
    return read;
}

bool FileBytes::ReadAll(int fd, size_t expected, bool& tooLarge)
{
    // Sized from the file's length, then read to its true end: the file may
    // have grown or shrunk since.
    const size_t limit = MaxFileSize();
    size_t used = 0;
    try {
        bytes_.resize(expected + 1);
        for (;;) {
            if (used == bytes_.size()) {
                if (used > limit) {
                    tooLarge = true;
                    return false;
                }
                bytes_.resize(bytes_.size() + (1 << 16));
            }
            const ssize_t n = ::read(fd, bytes_.data() + used, bytes_.size() - used);
            if (n > 0)
                used += size_t(n);
            else if (n == 0)
                break;
            else if (errno != EINTR)
                return false;
        }
    } catch (const std::bad_alloc&) {
        tooLarge = true;
        return false;
    }
    bytes_.resize(used);
    return true;
}
