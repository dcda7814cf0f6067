// The name of a map record, held as UTF-8: a list of a million named points
// holds its names in a third of the memory that wide characters take, and a
// name of up to 15 bytes needs no memory of its own. It reads and assigns
// like the wxString it stands for.
#pragma once

#include <wx/string.h>

#include <string>

class MapPointName
{
public:
    MapPointName() = default;
    MapPointName(const wxString& text) { *this = text; } // implicit, like the wxString it replaces

    MapPointName& operator=(const wxString& text);
    operator wxString() const { return wxString::FromUTF8Unchecked(utf8_.data(), utf8_.size()); }

    bool empty() const { return utf8_.empty(); }
    const std::string& utf8_string() const { return utf8_; }

    friend bool operator==(const MapPointName& a, const MapPointName& b) { return a.utf8_ == b.utf8_; }

private:
    std::string utf8_;
};

// Comparisons with text as wxString compares it.
bool operator==(const MapPointName& name, const wxString& text);
inline bool operator==(const wxString& text, const MapPointName& name) { return name == text; }
inline bool operator==(const MapPointName& name, const char* text) { return name == wxString(text); }
inline bool operator==(const MapPointName& name, const wchar_t* text) { return name == wxString(text); }
template <typename Text>
bool operator!=(const MapPointName& name, const Text& text) { return !(name == text); }
