// The fields of a report row given as TAB-separated text, shared by both
// report writers: "a\t\tb" gives "a", "", "b"; a leading TAB gives an empty
// first field; a trailing TAB gives no empty last field; "" gives none.
#pragma once

#include <wx/string.h>

#include <vector>

std::vector<wxString> TabFields(const wxString& text);
