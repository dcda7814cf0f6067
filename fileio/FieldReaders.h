// Field readers: each takes one field off the front of the unread text of a
// line, so a line is read by calling them in turn until it is empty.
// Numbers are read with the point as decimal separator whatever the locale;
// "nan", "inf" and hexadecimal forms are not numbers, and a value too large
// for a double is read as the largest finite one.
#pragma once

#include "fileio/TextBuffer.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <string_view>

// Blanks that the numeric readers skip.
extern const wxString BlankChars;      // " \t"
// Separators of the point-list and AMG-list lines.
extern const wxString FieldSeparators; // "\t ,"

// A decimal integer clamped to the 32-bit range (0 when none); the number and
// the character after it are consumed.
int GetInt(TextBuffer& src);
int GetInt(wxString& src);

// A decimal number (0 when none); with dropDelimiter the character after it
// is consumed too. A rest of one character is always consumed.
double GetDouble(TextBuffer& src, bool dropDelimiter);
double GetDouble(wxString& src, bool dropDelimiter);

// The text up to the first delim outside double quotes; quotes switch quoting
// and are not copied, and two quotes in a quoted section give one. With the
// quote itself as delim, the token ends at the first closing quote.
wxString GetToken(TextBuffer& src, wxChar delim);
wxString GetToken(wxString& src, wxChar delim);
// The same on UTF-8 text, with an ASCII delimiter.
std::string GetToken(std::string_view& src, char delim);

// Two hexadecimal digits, either case (0 and nothing consumed when fewer than two remain).
int GetHexByte(TextBuffer& src);
int GetHexByte(wxString& src);

void TrimLeftChars(TextBuffer& s, const wxString& chars);
void TrimLeftChars(wxString& s, const wxString& chars);
void TrimRightChars(TextBuffer& s, const wxString& chars);
void TrimRightChars(wxString& s, const wxString& chars);

// A line's UTF-8 bytes trimmed of FieldSeparators at both ends, into `text`
// in wide characters up to a head of LongLineHead bytes, which holds any
// command and the numbers of a point; returns the rest, as the UTF-8 it is.
// A line as long as its file is then never held whole in wide characters,
// at four bytes a character.
std::string_view ReadLineHead(std::string_view bytes, TextBuffer& text);
constexpr size_t LongLineHead = 1 << 16;

// Lines split at line feeds outside quoted sections; a final line feed adds no empty line.
wxArrayString SplitLines(const wxString& text);

// True when the whole of text is one number as GetDouble reads it, blanks
// around it allowed.
bool IsNumber(const wxString& text);
// The same on the n characters at text, with the number's value.
bool ReadNumber(const wchar_t* text, size_t n, double& value);
