// Unread text with a read position: the field and tag readers take what they
// read off the front by moving the position, never by erasing, so a line of
// many megabytes reads in linear time.
#pragma once

#include <wx/string.h>

#include <string>

class TextBuffer
{
public:
    TextBuffer() = default;
    explicit TextBuffer(const wxString& text);

    // Replaces the whole text; reading starts again at its front.
    void Assign(const wxString& text);
    // The same from UTF-8 bytes, reusing the storage of the text before.
    void AssignUtf8(const char* bytes, size_t length);

    bool Empty() const { return pos_ >= text_.size(); }
    // Number of unread characters.
    size_t Length() const { return text_.size() - pos_; }
    // Unread character i (0 = the front); the caller keeps i < Length().
    wchar_t At(size_t i) const { return text_[pos_ + i]; }
    wchar_t Front() const { return text_[pos_]; }
    wchar_t Back() const { return text_.back(); }
    const wchar_t* Data() const { return text_.data() + pos_; }

    // Position of c or s in the unread text, counted from the front; npos when absent.
    size_t Find(wchar_t c, size_t from = 0) const;
    size_t Find(const wchar_t* s) const;

    void Skip(size_t n) { pos_ = n < Length() ? pos_ + n : text_.size(); }
    void DropBack(size_t n) { text_.resize(n < Length() ? text_.size() - n : pos_); }
    void Clear() { text_.clear(); pos_ = 0; }
    // Puts text back in front of the unread text.
    void Prepend(const wxString& text);

    // The first n unread characters (all when n is larger), not consumed.
    wxString Peek(size_t n) const;
    wxString Rest() const { return Peek(Length()); }

    // How far reading has come; From(offset) is the text from that point on,
    // read or not, until Prepend or Assign replace it.
    size_t Offset() const { return pos_; }
    wxString From(size_t offset) const;

    static constexpr size_t npos = std::wstring::npos;

private:
    std::wstring text_;
    size_t pos_ = 0;
};
