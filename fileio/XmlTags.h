// The tag scanner of the GPX and KML readers: not an XML parser, it finds
// tags in text read line by line and leaves everything between them to the
// caller. These functions take a tag only when its '>' is on the same line;
// ReadWrappedXmlTag (fileio/XmlScan.h) joins the lines of a tag that goes on.
#pragma once

#include "fileio/TextBuffer.h"
#include "fileio/TextFileReader.h"

#include <wx/string.h>

#include <string_view>

// Removes leading white space from text; when text then begins with a tag
// ("<" up to the first ">", quotes not considered) moves it into tag.
bool NextXmlTag(TextBuffer& text, wxString& tag);
bool NextXmlTag(wxString& text, wxString& tag);

// The tag's element name in lower case; closing for "</x>", selfClosing for
// "<x />", comments, declarations and processing instructions, and for a text
// that is no tag (whose name is then empty).
wxString XmlTagName(const wxString& tag, bool& closing, bool& selfClosing);
// The same name as written in the tag, letter case kept; valid while the tag
// is unchanged.
std::wstring_view XmlTagNameAsWritten(const wxString& tag, bool& closing, bool& selfClosing);

// The next tag of the buffer, refilled from in while it is empty; false when
// the buffer begins with text or with a tag unfinished on its line. eof tells
// whether in is exhausted.
bool ReadXmlTag(TextBuffer& buffer, wxString& tag, TextFileReader& in, bool& eof);
bool ReadXmlTag(wxString& buffer, wxString& tag, TextFileReader& in, bool& eof);

// Left-trims the buffer and refills it until it holds text; returns whether
// in is exhausted (true on the last line too).
bool NextNonEmptyLine(TextBuffer& buffer, TextFileReader& in);
bool NextNonEmptyLine(wxString& buffer, TextFileReader& in);

// Drops text, across lines, until the buffer begins with marker; returns
// whether in is exhausted.
bool SkipToMarker(TextBuffer& buffer, TextFileReader& in, const wxString& marker);
bool SkipToMarker(wxString& buffer, TextFileReader& in, const wxString& marker);

// Removes every tag; an unclosed tag and all text after it go too.
void StripXmlTags(wxString& text);
