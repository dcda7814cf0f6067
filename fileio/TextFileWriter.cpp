#include "fileio/TextFileWriter.h"

#include "fileio/FileMessages.h"
#include "fileio/Utf8Text.h"

#include <wx/filename.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The folder part of a path, with its final slash; "./" when it has none.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// The file a path names once its symbolic links are followed, whether that
// file exists yet or not. A loop of links is left to fail at the open.
std::string FollowLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        char link[PATH_MAX];
        const ssize_t n = readlink(path.c_str(), link, sizeof link);
        if (n <= 0 || size_t(n) == sizeof link)
            break;
        std::string next(link, size_t(n));
        if (next[0] != '/')
            next.insert(0, FolderOf(path));
        path = std::move(next);
    }
    return path;
}

// The target's name, cut so that ".<stem>.<six letters>" stays within the
// longest name its folder takes: a target whose name is near that limit can
// be saved too. A character of several bytes is never cut in two.
std::string TemporaryStem(const std::string& target)
{
    const long longest = pathconf(FolderOf(target).c_str(), _PC_NAME_MAX);
    const size_t room = size_t(longest > 0 ? longest : NAME_MAX) - 8;
    std::string stem = target.substr(target.rfind('/') + 1);
    if (stem.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
            --cut;
        stem.resize(cut);
    }
    return stem;
}

// A new hidden file beside target, ".<stem>.<six letters>", opened for
// writing with mode (less the umask); -1 when none can be made.
int CreateTemporary(const std::string& target, mode_t mode, std::string& name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<unsigned> counter{0};
    const std::string base = FolderOf(target) + "." + TemporaryStem(target) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned long long seed = std::chrono::steady_clock::now().time_since_epoch().count();
        seed ^= (static_cast<unsigned long long>(getpid()) << 32) ^ (counter++ * 0x9E3779B97F4A7C15ull);
        name = base;
        for (int i = 0; i < 6; ++i, seed /= 62)
            name += letters[seed % 62];
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    // No name of a file not made here is left to be removed.
    const int error = errno;
    name.clear();
    errno = error;
    return -1;
}

// Whether the error of a file that could not be made says that its folder
// takes no new file from this user.
bool FolderRefuses(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// The descriptor the save writes to: a temporary beside a regular or missing
// target (its name in temporary), or the target itself when it is a device
// or a pipe. -1 when the target cannot be written; `folderRefused` says when
// that is because its folder takes no new file.
int OpenForReplacing(const std::string& target, std::string& temporary, bool& folderRefused)
{
    struct stat status;
    if (stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT)
            return -1;
        const int fd = CreateTemporary(target, 0666, temporary);
        folderRefused = fd < 0 && FolderRefuses(errno);
        return fd;
    }
    if (S_ISDIR(status.st_mode))
        return -1;
    if (!S_ISREG(status.st_mode)) {
        // Non-blocking, so a pipe without a reader fails instead of waiting for ever.
        const int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
    }
    // A file the user may not write is not replaced behind its back.
    if (access(target.c_str(), W_OK) != 0)
        return -1;
    const int fd = CreateTemporary(target, 0600, temporary);
    if (fd < 0) {
        folderRefused = FolderRefuses(errno);
        return -1;
    }
    // The owner first: changing it clears the set-id bits that fchmod then
    // restores. Only root may give a file away; a user's own file needs no change.
    [[maybe_unused]] const bool owned = fchown(fd, status.st_uid, status.st_gid) == 0;
    if (fchmod(fd, status.st_mode & 07777) != 0) {
        close(fd);
        unlink(temporary.c_str());
        temporary.clear();
        return -1;
    }
    return fd;
}

// Makes the rename itself lasting; a folder that cannot be synced loses
// nothing written so far.
void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// Repeats a read or a write until count bytes are done; `move` is given the
// bytes done so far and returns what pread or pwrite returns. False when one
// fails or ends short.
template <typename Move>
bool MoveAll(size_t count, Move move)
{
    for (size_t done = 0; done < count;) {
        const ssize_t n = move(done);
        if (n > 0)
            done += size_t(n);
        else if (n == 0 || errno != EINTR)
            return false;
    }
    return true;
}

// Writes count bytes from the start of the file; false when a write fails.
bool WriteStart(int fd, const char* bytes, size_t count)
{
    return MoveAll(count, [&](size_t done) { return pwrite(fd, bytes + done, count - done, off_t(done)); });
}

// The file's first count bytes, in bytes; false when they cannot be read
// or held.
bool ReadStart(int fd, size_t count, std::string& bytes)
{
    try {
        bytes.resize(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return MoveAll(count, [&](size_t done) { return pread(fd, bytes.data() + done, count - done, off_t(done)); });
}

// Whether the file's disk has free blocks enough for it to grow from
// oldLength to newLength bytes; true when the disk does not say.
bool RoomFor(int fd, off_t oldLength, off_t newLength)
{
    struct statvfs disk;
    if (newLength <= oldLength || fstatvfs(fd, &disk) != 0 || disk.f_frsize == 0)
        return true;
    const auto blocks = [&](off_t length) { return (uintmax_t(length) + disk.f_frsize - 1) / disk.f_frsize; };
    return blocks(newLength) - blocks(oldLength) <= disk.f_bavail;
}

} // namespace

size_t WriteUTF8BOM(wxFFile& file)
{
    static const char bom[] = "\xEF\xBB\xBF";
    return file.IsOpened() ? std::fwrite(bom, 1, 3, file.fp()) : 0;
}

TextFileWriter::TextFileWriter(const wxString& path, FailureReport report)
    : path_(path), report_(report)
{
    // A name the file system's encoding cannot hold converts to nothing.
    const wxCharBuffer name = path.fn_str();
    if (name.data() && *name.data())
        target_ = FollowLinks(name.data());
    const int fd = target_.empty() ? -1 : OpenForReplacing(target_, temporary_, folderRefused_);
    FILE* stream = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!stream && fd >= 0)
        close(fd);
    // The old file cannot be kept safe here, but it may be written over
    // once the new text is whole.
    if (fd < 0 && folderRefused_ && access(target_.c_str(), W_OK) == 0) {
        stream = open_memstream(&memory_, &memorySize_);
        inPlace_ = stream != nullptr;
    }
    if (stream)
        file_.Attach(stream, path);
    if (!stream) {
        Abandon();
        if (report_ == FailureReport::Logged) {
            OpenFailedMessage(path);
            FolderRefusedMessage();
        }
    }
}

TextFileWriter::~TextFileWriter()
{
    Abandon();
}

void TextFileWriter::Abandon()
{
    if (file_.IsOpened())
        std::fclose(file_.Detach());
    if (!temporary_.empty())
        unlink(temporary_.c_str());
    temporary_.clear();
    std::free(memory_);
    memory_ = nullptr;
    memorySize_ = 0;
}

void TextFileWriter::FolderRefusedMessage() const
{
    if (!folderRefused_)
        return;
    wxFileName folder(wxString(FolderOf(target_).c_str(), *wxConvFileName));
    folder.MakeAbsolute();
    NoFolderWritePermissionMessage(folder.GetPath());
}

bool TextFileWriter::WriteInPlace() const
{
    // Read as well as written: the old text may have to be kept. A file the
    // user may write but not read is opened all the same, and refused below
    // when its old text is needed.
    int fd = open(target_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        fd = open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0) {
        if (fd >= 0)
            close(fd);
        return false;
    }
    const off_t oldLength = status.st_size, newLength = off_t(memorySize_);
    // Room for the whole text first: a disk that runs full, a quota or a
    // limit on the file's size then fails the save before the old text is
    // touched. A file system that cannot reserve has its free blocks counted
    // instead, and the old text is kept to be put back.
    std::string old;
    bool ok = newLength == 0 || fallocate(fd, 0, 0, newLength) == 0;
    if (!ok && (errno == EOPNOTSUPP || errno == ENOSYS)) {
        if (!RoomFor(fd, oldLength, newLength) || !ReadStart(fd, size_t(oldLength), old)) {
            close(fd);
            return false;
        }
        ok = true;
    }
    ok = ok && WriteStart(fd, memory_, memorySize_) && ftruncate(fd, newLength) == 0 && fsync(fd) == 0;
    // Where the file may have grown, or its old text was kept, the old
    // length gives back the blocks taken (ext4 keeps those of a failed
    // reservation, and the length it reached) and the old text goes back.
    // A file system that copies what is overwritten, such as btrfs, can
    // still run out of room after a reservation: only the length comes back.
    if (!ok && (!old.empty() || newLength > oldLength)) {
        [[maybe_unused]] const bool restored =
            ftruncate(fd, oldLength) == 0 && WriteStart(fd, old.data(), old.size()) && fsync(fd) == 0;
    }
    return close(fd) == 0 && ok;
}

void TextFileWriter::Write(const wxString& text)
{
    utf8_.clear();
    AppendUtf8(utf8_, text);
    Write(utf8_.data(), utf8_.size());
}

void TextFileWriter::Write(const char* bytes, size_t count)
{
    // A memory stream that cannot grow sets no error flag: only the count
    // tells, and a save whose text is cut must not go on.
    if (file_.IsOpened() && count > 0 && !shortWrite_)
        shortWrite_ = std::fwrite(bytes, 1, count, file_.fp()) != count;
}

bool TextFileWriter::Failed()
{
    return !file_.IsOpened() || shortWrite_ || std::ferror(file_.fp());
}

bool TextFileWriter::Finish()
{
    if (!file_.IsOpened())
        return false;
    FILE* stream = file_.Detach();
    // The length of the text gathered for a save in place. The flush and the
    // close say nothing when the memory stream cannot grow for the NUL they
    // put after it, and the text they hand over is then a byte short, or gone.
    const off_t gathered = inPlace_ ? ftello(stream) : 0;
    bool ok = !shortWrite_ && std::fflush(stream) == 0 && !std::ferror(stream);
    // On the disk before it takes the target's name: a crash then leaves the
    // old file or the whole new one, never a part.
    if (ok && !temporary_.empty())
        ok = fsync(fileno(stream)) == 0;
    // Closed by hand: wxFFile::Close closes a second time after a failed close.
    ok = std::fclose(stream) == 0 && ok;
    if (ok && inPlace_)
        ok = memory_ && off_t(memorySize_) == gathered && WriteInPlace();
    if (ok && !temporary_.empty()) {
        // Named before the rename: once the new file stands in the old one's
        // place, no allocation may fail the save.
        const std::string folder = FolderOf(target_);
        ok = std::rename(temporary_.c_str(), target_.c_str()) == 0;
        if (ok) {
            temporary_.clear();
            SyncFolder(folder);
        }
    }
    Abandon();
    // The folder had its say when the save began: a file written in place
    // fails for the write's own reasons (a full disk, say), not the folder's.
    if (!ok && report_ == FailureReport::Logged)
        FileWriteErrorMessage(path_);
    return ok;
}
