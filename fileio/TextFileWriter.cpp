#include "fileio/TextFileWriter.h"

#include "fileio/FileMessages.h"
#include "fileio/Utf8Text.h"

#include <wx/filename.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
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
void SyncFolder(const std::string& path)
{
    const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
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
    const int fd = open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Room for the whole text first: a disk that runs full then fails the
    // save before the old text is touched.
    // (A file system that cannot reserve is written all the same.)
    bool ok = memorySize_ == 0 || fallocate(fd, 0, 0, off_t(memorySize_)) == 0 || errno == EOPNOTSUPP
              || errno == ENOSYS;
    for (size_t done = 0; ok && done < memorySize_;) {
        const ssize_t n = pwrite(fd, memory_ + done, memorySize_ - done, off_t(done));
        if (n > 0)
            done += size_t(n);
        else if (n == 0 || errno != EINTR)
            ok = false;
    }
    ok = ok && ftruncate(fd, off_t(memorySize_)) == 0 && fsync(fd) == 0;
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
    if (file_.IsOpened() && count > 0)
        std::fwrite(bytes, 1, count, file_.fp());
}

bool TextFileWriter::Failed()
{
    return !file_.IsOpened() || std::ferror(file_.fp());
}

bool TextFileWriter::Finish()
{
    if (!file_.IsOpened())
        return false;
    FILE* stream = file_.Detach();
    bool ok = std::fflush(stream) == 0 && !std::ferror(stream);
    // On the disk before it takes the target's name: a crash then leaves the
    // old file or the whole new one, never a part.
    if (ok && !temporary_.empty())
        ok = fsync(fileno(stream)) == 0;
    // Closed by hand: wxFFile::Close closes a second time after a failed close.
    ok = std::fclose(stream) == 0 && ok;
    if (ok && inPlace_)
        ok = WriteInPlace();
    if (ok && !temporary_.empty()) {
        ok = std::rename(temporary_.c_str(), target_.c_str()) == 0;
        if (ok) {
            temporary_.clear();
            SyncFolder(target_);
        }
    }
    Abandon();
    // The folder had its say when the save began: a file written in place
    // fails for the write's own reasons (a full disk, say), not the folder's.
    if (!ok && report_ == FailureReport::Logged)
        FileWriteErrorMessage(path_);
    return ok;
}
