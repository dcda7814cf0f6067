/*
 * Gives out the bytes of a regular file, or of a string held in memory, in blocks through Read,
 * counting them in read_ against limit_ and against largest_, the load limit taken when the file
 * was opened. Open and SetBytes both call Close first, so nothing from an earlier source remains.
 */
#include "fileio/FileBytes.h"

#include "fileio/FileMessages.h"
#include "machine/LoadLimit.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

void FileBytes::Close()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    // Swapping with an empty string frees the old bytes' storage, which clear would keep.
    std::string().swap(memory_);
    size_ = read_ = 0;
    limit_ = Unlimited;
}

bool FileBytes::Open(const wxString& path)
{
    Close();
    path_ = path;
    // Without O_NONBLOCK opening a FIFO waits for a writer that may never come.
    const int fd = open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        OpenFailedMessage(path);
        return false;
    }
    // Taken once here, so every later Read checks growth against the same limit.
    largest_ = LoadLimit();
    struct stat status;
    if (fstat(fd, &status) != 0)
        OpenFailedMessage(path);
    else if (!S_ISREG(status.st_mode))
        NotAFileMessage(path);
    else if (uintmax_t(status.st_size) > largest_)
        FileTooLargeMessage(path);
    else {
        // Reads of a regular file wait as usual (O_NONBLOCK would make a
        // mandatory lock an error).
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        fd_ = fd;
        size_ = size_t(status.st_size);
        return true;
    }
    close(fd);
    return false;
}

void FileBytes::SetBytes(std::string bytes)
{
    Close();
    memory_ = std::move(bytes);
    size_ = memory_.size();
}

bool FileBytes::Read(char* out, size_t size, size_t& got)
{
    got = 0;
    // With Limit(100) and 60 bytes read, a request of 4096 is cut to 40.
    size = std::min(size, limit_ - read_);
    if (fd_ < 0) {
        // The inner min keeps the subtraction from going below zero.
        got = std::min(size, memory_.size() - std::min(read_, memory_.size()));
        if (got)
            std::memcpy(out, memory_.data() + read_, got);
        read_ += got;
        return true;
    }
    // Loops until size bytes have come or the file ends; a read cut off by a signal is tried
    // again.
    while (got < size) {
        const ssize_t n = ::read(fd_, out + got, size - got);
        if (n > 0)
            got += size_t(n);
        else if (n == 0)
            break;
        else if (errno != EINTR) {
            FileReadErrorMessage(path_);
            return false;
        }
    }
    read_ += got;
    if (read_ > largest_) {
        FileTooLargeMessage(path_);
        return false;
    }
    // A short read before Length means the file lost bytes after Open measured it.
    if (got < size && read_ < Length()) {
        FileReadErrorMessage(path_);
        return false;
    }
    return true;
}

bool FileBytes::Rewind()
{
    read_ = 0;
    // lseek returns the new offset, so any result other than 0 is a failure.
    if (fd_ >= 0 && lseek(fd_, 0, SEEK_SET) != 0) {
        FileReadErrorMessage(path_);
        return false;
    }
    return true;
}
