// The online version check: the maker's web server publishes a plain-text
// list of versions, one line per product ("Kestrilon,3.5"), fetched over
// plain HTTP. The server's host is a build setting (KESTRILON_UPDATE_HOST).
// Only the body of a 200 reply is the list: a redirection or any other
// status is a failure, as is a reply that has not ended within the time.
#pragma once

#include <wx/string.h>
#include <wx/url.h>

#include <chrono>
#include <cstddef>

namespace CheckUpdates
{

// The request (connecting, asking, reading) ends within this time, so that
// the whole check ends within 10 s on a slow machine too; of the reply only
// the first MaxReplyBytes are read (a version list is a few lines).
constexpr std::chrono::milliseconds TimeLimit{9000};
constexpr std::size_t MaxReplyBytes = 64 * 1024;

// "http://<update host>" + path: an address on the maker's web server.
wxString ServerAddress(const wxString& path);

// The published version of product from the server's version list: true when
// a line for it with a non-empty version was found, version then holding it.
// False on any failure (logged) or when no such line exists; version is then
// unchanged, or empty when a line for the product had an empty version.
// While the server is awaited a progress window offers Cancel; cancelled
// (when given) tells whether the user took it, which is not logged.
bool GetVersion(wxString product, wxString& version, bool* cancelled = nullptr);

// GetVersion on the version list at url, a plain-HTTP address.
bool GetVersionFrom(const wxString& url, const wxString& product, wxString& version,
                    bool* cancelled = nullptr);

// Logs at error level the message of this URL error code (nothing for no
// error), naming urlText.
void ErrorMessageWxURL(wxURLError error, const wxString& urlText);

// Tests point GetVersion at a list of their own; an empty url restores the server's.
void SetVersionListForTests(const wxString& url);

// Tests give a request a time of their own (TimeLimit restores the program's):
// on a machine too busy to hear from a local server within TimeLimit, only
// the tests of the limit itself need to run against it.
void SetTimeLimitForTests(std::chrono::milliseconds limit);

} // namespace CheckUpdates
