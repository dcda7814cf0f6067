#include "tests/support/RefusedReservation.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<bool> refused{false};

} // namespace

RefusedReservation::RefusedReservation()
{
    refused = true;
}

RefusedReservation::~RefusedReservation()
{
    refused = false;
}

// Defined under the name <fcntl.h> gives the program's own calls (fallocate64
// where files have 64-bit offsets), so the linker binds them here.
extern "C" int fallocate(int fd, int mode, off_t offset, off_t length)
{
    if (refused) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return int(syscall(SYS_fallocate, fd, mode, offset, length));
}
