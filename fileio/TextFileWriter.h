// The one writer of every file the program saves: texts, reports, pictures
// and the preferences. The bytes go to a temporary file in the target's
// folder, which replaces the target only once every byte is on the disk, so
// a failed save leaves the old file as it was and no temporary behind. A full
// disk often shows only at the flush or the close: Finish checks both and
// reports any failure once, in the program's words. A write past a limit on
// file size fails the same way, as the program catches SIGXFSZ at its start
// (app/main.cpp); a process that leaves the signal's default action is ended
// by it instead. A file the user may write in a folder that takes no new file
// is written in place, once the whole of its new text is known (held in
// memory until Finish, which fails the save when that memory could not
// grow): room for that text is reserved before the old text is touched or,
// where the file system cannot reserve, its free blocks are counted and the
// old text is kept to be put back. A save that fails for want of room (a
// full disk, a quota, a limit on file size) then leaves that file as it was
// too, its length and the disk's free room included.
#pragma once

#include <wx/ffile.h>
#include <wx/string.h>

#include <string>

// Writes the UTF-8 byte-order mark EF BB BF; returns the bytes written (3 on success).
size_t WriteUTF8BOM(wxFFile& file);

// Who says that a save failed: the writer, or its caller in its own words.
enum class FailureReport { Logged, ByCaller };

class TextFileWriter
{
public:
    // Starts the save of path. A symbolic link is followed: the file it points
    // to is replaced, not the link. The new file keeps the permission bits of
    // the one it replaces; a new file gets those of the user's umask. A device
    // or pipe has no contents to keep and is written in place. Logs
    // OpenFailedMessage when nothing can be written, unless the caller reports.
    explicit TextFileWriter(const wxString& path, FailureReport report = FailureReport::Logged);
    // Abandons a save that Finish did not end: the temporary file is removed
    // and the target keeps its old contents. Reports nothing.
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    bool IsOpened() const { return file_.IsOpened(); }
    wxFFile& File() { return file_; }

    // Once a write has failed, the later ones write nothing.
    void Write(const wxString& text);
    void Write(const char* bytes, size_t count);
    // True once a write has failed.
    bool Failed();

    // Flushes, syncs and closes the temporary file and renames it over the
    // target; false, after FileWriteErrorMessage unless the caller reports,
    // when any step failed. A file written in place because its folder takes
    // no new file fails for the write's reasons: the folder is not named then.
    bool Finish();

private:
    void Abandon();
    // Writes the text held in memory over the target; false, with the
    // target's old text, length and blocks back, when that fails.
    bool WriteInPlace() const;
    // Says that the target's folder takes no new file, naming the folder.
    void FolderRefusedMessage() const;

    wxString path_;
    FailureReport report_;
    std::string target_;    // the file replaced, links followed (file-system bytes)
    std::string temporary_; // empty when writing to the target itself
    bool folderRefused_ = false; // the target's folder takes no new file
    bool inPlace_ = false;  // the text is held in memory, then written over the target
    char* memory_ = nullptr; // that text, of memorySize_ bytes
    size_t memorySize_ = 0;
    wxFFile file_;
    bool shortWrite_ = false; // a write took fewer bytes than it was given
    std::string utf8_; // the text being written, kept for its storage
};
