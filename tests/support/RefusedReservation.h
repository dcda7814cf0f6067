// A file system that cannot reserve room for a file, as NFS version 3 and
// many FUSE file systems: while a RefusedReservation lives, every fallocate
// of this process, and of the children it forks, fails with EOPNOTSUPP.
// The test binary links tests/support/RefusedReservation.cpp, whose
// fallocate takes the C library's place for the whole binary and otherwise
// passes each call on to the kernel; the program's code is not changed.
#pragma once

class RefusedReservation
{
public:
    RefusedReservation();
    ~RefusedReservation();
    RefusedReservation(const RefusedReservation&) = delete;
    RefusedReservation& operator=(const RefusedReservation&) = delete;
};
