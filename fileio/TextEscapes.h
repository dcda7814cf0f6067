// Free text made fit for a CSV field, for HTML or PDF mark-up, for a file
// name, for one line of a window, and colours written as text.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include <string>
#include <string_view>

// "r,g,b" in decimal, alpha left out.
wxString ColourToString(const wxColour& colour);

// One CSV field, always quoted: quotes doubled, "\r\n" made "\n".
wxString CSVQuote(const wxString& text);

// A CSV field for a report that a spreadsheet opens: CSVQuote, with a single
// quote before a text beginning with = + - @ TAB or CR, so that a spreadsheet
// takes it as text and never as a formula.
wxString CSVTextField(const wxString& text);

// The text on one line: each line end (CR LF, CR or LF), and each character
// of alsoBlank, as one space.
wxString FlattenText(const wxString& text, const wxString& alsoBlank = wxString());

// A name as the window shows it on one line (a group label, a list row, a
// title, a map label): a line break (CR LF, CR, LF, VT, FF, NEL, U+2028 or
// U+2029), with the blanks, tabs and further breaks around it, as one blank,
// so that a name wrapped and indented in its file reads as written on one
// line; every other tab as one blank. The name itself keeps its breaks.
wxString OneLineText(const wxString& text);

// Every bare '&' as "&amp;"; an "&amp;" already there stays as it is.
wxString EscapeAmpersand(const wxString& text);

// The most characters of a file name that MakeValidFileName gives.
constexpr size_t FileNameLength = 200;
// Printable ASCII usable in a file name: other characters become '_', the
// characters no file system takes become '-', spaces '_'; at most
// FileNameLength characters.
wxString MakeValidFileName(const wxString& text);

// Text cut for showing: at most its first `characters` characters, ending at
// a cluster's edge (a letter keeps its marks, a flag or an emoji sequence
// is kept whole or left out), the embeddings it leaves open closed, and an
// ellipsis, "…", where the text goes on.
wxString Excerpt(const wxString& text, size_t characters);
std::string Excerpt(std::string_view utf8, size_t characters);
// The same without the ellipsis, for a label that marks its cut otherwise
// or not at all; what a text left whole leaves open is closed as well.
wxString ShownStart(const wxString& text, size_t characters);
std::string ShownStart(std::string_view utf8, size_t characters);
// Where the first `characters` characters of UTF-8 bytes end: the text's
// size, or the first byte of the character after them.
size_t ExcerptEnd(std::string_view utf8, size_t characters);

// The most characters of a file's text that a message quotes: a line, a
// name or a token may be as long as the file.
constexpr size_t ExcerptLength = 200;
// A file's text as a message quotes it: an Excerpt of ExcerptLength
// characters. Bytes that are not UTF-8 are cut before a character's first
// byte.
wxString MessageExcerpt(const wxString& text);
std::string MessageExcerpt(std::string_view utf8);

// The most characters of a name that a window shows and holds for showing
// (a chooser's row, a map's label, a point group's title); a longer one is
// cut there with an ellipsis. A name of 20 million characters took seconds
// to measure and draw, and each wide copy of it four times its bytes.
constexpr size_t ShownNameLength = 200;
// A name as a window shows it: an Excerpt of ShownNameLength characters.
// What the name is kept for (a file, a report) takes it whole.
wxString ShownName(const wxString& name);
// A name as a list of sites shows it, where names alike at their start must
// still read apart: whole, or its start and its end, at most `characters`
// in all, each cut at a cluster's edge, with an ellipsis between, as the
// toolkit ellipsizes in the middle.
std::string ShownNameEnds(std::string_view utf8, size_t characters = ShownNameLength);
