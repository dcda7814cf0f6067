/*
 * Writes UTF-8 bytes straight to the stdio handle of a wxFFile. Write calls never report; their
 * failures stay in the stream's error flag, which Failed and Finish read. Finish flushes, closes
 * and reports once, while the destructor closes whatever Finish left open, silently.
 */
#include "mapdata/TextFileWriter.h"

#include "mapdata/FileMessages.h"
#include "mapdata/Utf8Text.h"

#include <wx/log.h>

#include <cstdio>

size_t WriteUTF8BOM(wxFFile& file)
{
    static const char bom[] = "\xEF\xBB\xBF";
    // 0 when the file is not open, else the count fwrite wrote.
    return file.IsOpened() ? std::fwrite(bom, 1, 3, file.fp()) : 0;
}

TextFileWriter::TextFileWriter(const wxString& path)
    : path_(path)
{
    bool opened;
    {
        // A failure is said in the program's own words, not the toolkit's.
        wxLogNull quiet;
        // Binary mode writes the bytes given, with no change of line ends.
        opened = file_.Open(path, "wb");
    }
    if (!opened)
        OpenFailedMessage(path);
}

TextFileWriter::~TextFileWriter()
{
    if (file_.IsOpened())
        std::fclose(file_.Detach());
}

void TextFileWriter::Write(const wxString& text)
{
    // Cleared but not shrunk, so its storage serves the next text.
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
    // The error flag stays set after any failed write, so earlier failures are caught here too.
    bool ok = std::fflush(file_.fp()) == 0 && !std::ferror(file_.fp());
    // Closed by hand: wxFFile::Close closes a second time after a failed close.
    ok = std::fclose(file_.Detach()) == 0 && ok;
    if (!ok)
        FileWriteErrorMessage(path_);
    return ok;
}
