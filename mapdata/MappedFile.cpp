/*
 * Open maps a regular, non-empty file read-only and views the mapping; otherwise, or when mapping
 * fails, it reads the file into read_ in 64 KiB chunks and views that. Close unmaps and clears
 * both, and Open calls it first.
 */
#include "mapdata/MappedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

MappedFile::~MappedFile()
{
    Close();
}

void MappedFile::Close()
{
    if (mapping_)
        munmap(mapping_, mappedSize_);
    mapping_ = nullptr;
    mappedSize_ = 0;
    read_.clear();
    bytes_ = {};
}

bool MappedFile::Open(const wxString& path)
{
    Close();
    const int fd = open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        void* mapping = mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapping != MAP_FAILED) {
            // The mapping stays valid after its descriptor is closed.
            close(fd);
            mapping_ = mapping;
            mappedSize_ = size_t(status.st_size);
            madvise(mapping_, mappedSize_, MADV_SEQUENTIAL);
            bytes_ = std::string_view(static_cast<const char*>(mapping_), mappedSize_);
            return true;
        }
    }
    char chunk[1 << 16];
    ssize_t n;
    // Reads interrupted by a signal are retried; any other error ends the loop with n below zero.
    while ((n = read(fd, chunk, sizeof chunk)) != 0) {
        if (n > 0)
            read_.append(chunk, size_t(n));
        else if (errno != EINTR)
            break;
    }
    close(fd);
    if (n < 0) {
        read_.clear();
        return false;
    }
    bytes_ = read_;
    return true;
}
