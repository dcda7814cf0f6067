// Helpers of the scanning XML readers (KML and GPX): entity decoding, tags
// whose attributes wrap onto the following lines, and comments and CDATA
// sections passed over.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

#include "fileio/TextBuffer.h"
#include "fileio/TextFileReader.h"

// Decodes, in one left-to-right pass, the predefined entities (&amp; &lt;
// &gt; &quot; &apos;), &nbsp; (as a plain space) and numeric character
// references (&#65; &#x41;). Decoded text is never decoded again, so
// "&amp;lt;" gives "&lt;". Anything else, unknown entities and references to
// characters XML cannot hold included, stays as written.
wxString DecodeXmlEntities(const wxString& text);
// The same on UTF-8 text.
std::string DecodeUtf8XmlEntities(std::string_view text);

// Removes the tags of HTML text mark-up ("<b>", "</font>", "<br/>",
// "<a href=...>") that names and descriptions often carry. Other text in
// angle brackets, such as the "<HQ>" of "Fish & Chips <HQ>", is part of the
// name and stays.
wxString StripHtmlTags(const wxString& text);
// The same on UTF-8 text.
std::string StripUtf8HtmlTags(std::string_view text);

// ReadXmlTag, except that a tag whose '>' lies on a later line is read whole:
// following lines are joined to it, each after one space, until its '>'
// arrives or the input ends. Comments and CDATA sections are left to the
// caller. Returns true when a tag was taken into `tag`.
bool ReadWrappedXmlTag(TextBuffer& buffer, wxString& tag, TextFileReader& in, bool& eof);

// ReadWrappedXmlTag past comments and CDATA sections, however many lines they
// span: the tags written inside them are never returned. Returns true when a
// tag was taken into `tag`; false when the buffer begins with text, or is
// empty with the input exhausted.
bool ReadTagOutsideSections(TextBuffer& buffer, wxString& tag, TextFileReader& in, bool& eof);

// A name as the KML and GPX readers take it, from the front of the buffer
// up to the next tag: the element's text as an XML reader gives it, its
// character data with entities decoded once and line ends as line feeds,
// its CDATA sections joined in and its comments left out; a CDATA section,
// where names often hold HTML, loses its mark-up and has its entities
// decoded. White space at either end goes unless it is written as a
// character reference. The buffer keeps what follows the text. Even a name
// of many megabytes is never held in wide characters whole.
std::string NameText(TextBuffer& buffer, TextFileReader& in);
