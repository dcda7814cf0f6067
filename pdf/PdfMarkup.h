// The XML-like mark-up that PdfDocument::WriteXml renders, read into a small
// tree. Element names are matched without regard to case ("<B>" and "<b>"),
// attribute names are kept in lower case. Text holds the decoded characters
// of the five XML entities (&amp; &lt; &gt; &quot; &apos;); any other "&" is
// an error, as is an unclosed or mismatched element.
#pragma once

#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

struct MarkupNode
{
    wxString name; // lower case; empty for a text node
    std::map<wxString, wxString> attributes;
    wxString text; // text nodes only
    std::vector<MarkupNode> children;

    bool IsText() const { return name.empty(); }
    // The attribute's value, or fallback when the element has none.
    wxString Attribute(const wxString& key, const wxString& fallback = wxString()) const;
};

// Parses a sequence of elements and text (no single root needed) into the
// children of an unnamed root. False, with error set, when the text is not
// well-formed.
bool ParseMarkup(const wxString& markup, MarkupNode& root, wxString& error);

// The characters of the mark-up's text with its tags left out and its
// entities decoded ("A &amp; <b>B</b>" gives "A & B"); the text itself when
// it is not well-formed.
wxString MarkupPlainText(const wxString& markup);
