// The online version check: the maker's web server publishes a plain-text
// list of versions, one line per product ("Kestrilon,3.5"), fetched over
// plain HTTP. The server's host is a build setting (KESTRILON_UPDATE_HOST).
#pragma once

#include <wx/string.h>

class wxURL;

namespace CheckUpdates
{

// "http://<update host>" + path: an address on the maker's web server.
wxString ServerAddress(const wxString& path);

// The published version of product from the server's version list: true when
// a line for it with a non-empty version was found, version then holding it.
// False on any failure (logged) or when no such line exists; version is then
// unchanged, or empty when a line for the product had an empty version.
bool GetVersion(wxString product, wxString& version);

// GetVersion on the version list at url.
bool GetVersionFrom(const wxString& url, const wxString& product, wxString& version);

// Logs at error level the message of url's error code (nothing for no error),
// naming urlText.
void ErrorMessageWxURL(wxURL& url, const wxString& urlText);

// Tests point GetVersion at a list of their own; an empty url restores the server's.
void SetVersionListForTests(const wxString& url);

} // namespace CheckUpdates
