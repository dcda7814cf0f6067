/*
 * Converts wxString or UTF-8 input into the wide text, and maps between offsets in the whole text
 * and offsets from the unread front, which all searches and copies return or take.
 */
#include "fileio/TextBuffer.h"

#include "fileio/Utf8Text.h"

TextBuffer::TextBuffer(const wxString& text)
    : text_(text.ToStdWstring())
{
}

void TextBuffer::Assign(const wxString& text)
{
    text_ = text.ToStdWstring();
    pos_ = 0;
}

void TextBuffer::AssignUtf8(const char* bytes, size_t length)
{
    DecodeUtf8(bytes, length, text_);
    pos_ = 0;
}

size_t TextBuffer::Find(wchar_t c, size_t from) const
{
    // The search starts past the read part, and a hit is given relative to the front, so a result
    // can go straight to Skip or Peek.
    const size_t at = text_.find(c, pos_ + from);
    return at == std::wstring::npos ? npos : at - pos_;
}

size_t TextBuffer::Find(const wchar_t* s) const
{
    const size_t at = text_.find(s, pos_);
    return at == std::wstring::npos ? npos : at - pos_;
}

void TextBuffer::Prepend(const wxString& text)
{
    // Erasing the read part first puts the new text right before the unread front, and Offset
    // restarts at zero.
    text_.erase(0, pos_);
    text_.insert(0, text.ToStdWstring());
    pos_ = 0;
}

wxString TextBuffer::Peek(size_t n) const
{
    return wxString(text_.data() + pos_, n < Length() ? n : Length());
}

wxString TextBuffer::From(size_t offset) const
{
    return offset < text_.size() ? wxString(text_.data() + offset, text_.size() - offset) : wxString();
}
