// UTF-8 to and from the wide characters of wxString (UTF-32 here), without
// the toolkit's converters, which allocate for every text they convert.
#pragma once

#include <wx/string.h>

#include <string>

// A surrogate or a value beyond U+10FFFF, which UTF-8 cannot carry, is
// written as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);
void AppendUtf8(std::string& out, const wxString& text);
// The number of bytes of the UTF-8 form of text, and that form written to
// `out`, which has room for them.
size_t Utf8Length(const wxString& text);
void EncodeUtf8(const wxString& text, char* out);
// The same for `length` wide characters.
size_t Utf8Length(const wchar_t* text, size_t length);
void EncodeUtf8(const wchar_t* text, size_t length, char* out);

// Replaces out by the characters of the UTF-8 bytes, keeping its storage.
// Meant for text already checked or repaired; a sequence cut short still
// gives U+FFFD rather than reading past the end.
void DecodeUtf8(const char* bytes, size_t length, std::wstring& out);
