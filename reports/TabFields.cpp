/*
 * Splits text at each TAB; the text after the last TAB becomes a field only when it is not empty.
 */
#include "reports/TabFields.h"

std::vector<wxString> TabFields(const wxString& text)
{
    std::vector<wxString> fields;
    size_t start = 0;
    for (size_t tab = text.find('\t'); tab != wxString::npos; tab = text.find('\t', start)) {
        fields.push_back(text.substr(start, tab - start));
        start = tab + 1;
    }
    if (start < text.length())
        fields.push_back(text.substr(start));
    return fields;
}
