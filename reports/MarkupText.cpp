#include "reports/MarkupText.h"

#include "mapdata/TextEscapes.h"

wxString MarkupText(const wxString& text)
{
    wxString escaped = EscapeAmpersand(text);
    escaped.Replace("<", "&lt;");
    escaped.Replace(">", "&gt;");
    escaped.Replace("\"", "&quot;");
    return escaped;
}
