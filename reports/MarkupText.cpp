#include "reports/MarkupText.h"

#include "fileio/TextEscapes.h"

wxString MarkupText(const wxString& text)
{
    // A TAB would split a table row's cell (the writers' WriteRow), a line end a line.
    wxString escaped = EscapeAmpersand(FlattenText(text, "\t"));
    escaped.Replace("<", "&lt;");
    escaped.Replace(">", "&gt;");
    escaped.Replace("\"", "&quot;");
    return escaped;
}
