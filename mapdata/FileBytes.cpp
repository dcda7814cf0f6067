#include "mapdata/FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void FileBytes::Close()
{
    std::string().swap(bytes_);
}

bool FileBytes::Open(const wxString& path)
{
    Close();
    const int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Sized from the file's length, then read to its true end: the file may
    // have grown or shrunk since, and devices report no length at all.
    struct stat status;
    size_t expected = 0;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        expected = size_t(status.st_size);
    bytes_.resize(expected + 1);
    size_t used = 0;
    ssize_t n;
    for (;;) {
        if (used == bytes_.size())
            bytes_.resize(bytes_.size() + (1 << 16));
        n = read(fd, bytes_.data() + used, bytes_.size() - used);
        if (n > 0)
            used += size_t(n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fd);
    if (n < 0) {
        Close();
        return false;
    }
    bytes_.resize(used);
    return true;
}
