#include "app/CheckUpdatesWxurl.h"

#include "app/FetchWithProgress.h"
#include "app/HttpReply.h"
#include "fileio/FieldReaders.h"

#include <wx/convauto.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/txtstrm.h>

#include <string>

namespace CheckUpdates
{

namespace {

const wxString VersionListPath = "/soft/versions.txt";

wxString& VersionListOverride()
{
    static wxString url;
    return url;
}

std::chrono::milliseconds& RequestTime()
{
    static std::chrono::milliseconds time = TimeLimit;
    return time;
}

} // namespace

wxString ServerAddress(const wxString& path)
{
    return wxString("http://") + KESTRILON_UPDATE_HOST + path;
}

bool GetVersion(wxString product, wxString& version, bool* cancelled)
{
    const wxString& url = VersionListOverride();
    return GetVersionFrom(url.empty() ? ServerAddress(VersionListPath) : url, product, version, cancelled);
}

namespace {

// The URL error of an address the check cannot ask: only plain HTTP, with a
// port number up to 65535 (80 when none is given).
wxURLError CheckAddress(const wxURL& address, unsigned long& port)
{
    port = 80;
    if (address.GetError() != wxURL_NOERR)
        return address.GetError();
    if (address.GetScheme() != "http")
        return wxURL_NOPROTO;
    if (address.HasPort() && (!address.GetPort().ToULong(&port) || port > 65535))
        return wxURL_SNTXERR;
    return wxURL_NOERR;
}

// The URL error that stands for a request's outcome (none when it was received).
wxURLError OutcomeError(HttpGet::Outcome outcome)
{
    switch (outcome) {
    case HttpGet::Outcome::Received:
    case HttpGet::Outcome::Cancelled:
        return wxURL_NOERR;
    case HttpGet::Outcome::HostNotFound:
        return wxURL_NOHOST;
    case HttpGet::Outcome::Running:
    case HttpGet::Outcome::NotConnected:
        return wxURL_CONNERR;
    case HttpGet::Outcome::Unanswered:
        break;
    }
    return wxURL_PROTOERR;
}

// The version of product from the first line that names it with a non-empty
// version; the lines of list are decoded by a byte-order mark, else as UTF-8,
// else in the fallback encoding.
bool FindVersion(const std::string& list, const wxString& product, wxString& version)
{
    wxMemoryInputStream input(list.data(), list.size());
    wxTextInputStream text(input, " \t", wxConvAuto());
    bool found = false;
    while (!input.Eof() && input.IsOk() && !found) {
        wxString line = text.ReadLine();
        const int at = line.Find(product);
        if (at == wxNOT_FOUND)
            continue;
        line.erase(0, at);
        GetToken(line, ',');
        version = GetToken(line, ',');
        TrimLeftChars(version, " ,\t\r\n");
        TrimRightChars(version, " ,\t\r\n");
        found = !version.empty();
    }
    return found;
}

} // namespace

bool GetVersionFrom(const wxString& url, const wxString& product, wxString& version, bool* cancelled)
{
    wxLogDebug("%s\n", "URL:\n" + url);
    if (cancelled)
        *cancelled = false;
    const wxURL address(url);
    unsigned long port;
    if (const wxURLError error = CheckAddress(address, port); error != wxURL_NOERR) {
        ErrorMessageWxURL(error, url);
        return false;
    }
    wxString path = address.GetPath().empty() ? wxString("/") : address.GetPath();
    if (address.HasQuery())
        path += "?" + address.GetQuery();

    std::string bytes;
    const HttpGet::Outcome outcome =
        FetchWithProgress("Check for Updates", "Asking for the latest version of " + product + "...",
                          address.GetServer(), static_cast<unsigned short>(port), path, MaxReplyBytes,
                          RequestTime(), bytes);
    if (outcome == HttpGet::Outcome::Cancelled) {
        if (cancelled)
            *cancelled = true;
        return false;
    }
    HttpReply reply = ParseHttpReply(bytes);
    // Only the body of a 200 reply is the list: a redirection is no list either.
    wxURLError error = OutcomeError(outcome);
    if (error == wxURL_NOERR && (reply.status != 200 || !reply.headerEnded))
        error = wxURL_PROTOERR;
    if (error != wxURL_NOERR) {
        ErrorMessageWxURL(error, url);
        return false;
    }
    // A reply cut at the limit ends in a line that may be cut too: it is not read.
    if (bytes.size() >= MaxReplyBytes && !HasWholeBody(reply)) {
        const auto lastBreak = reply.body.find_last_of("\r\n");
        reply.body.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    }
    return FindVersion(reply.body, product, version);
}

void ErrorMessageWxURL(wxURLError error, const wxString& urlText)
{
    switch (error) {
    case wxURL_NOERR:
        break;
    case wxURL_SNTXERR:
        wxLogError("Syntax error in the URL string: %s", urlText);
        break;
    case wxURL_NOPROTO:
        wxLogError("Found no protocol which can get this URL: %s", urlText);
        break;
    case wxURL_NOHOST:
        wxLogError("A valid host name is required for this protocol: %s", urlText);
        break;
    case wxURL_NOPATH:
        wxLogError("A valid path is required for this protocol: %s", urlText);
        break;
    case wxURL_CONNERR:
        wxLogError("Connection error: %s", urlText);
        break;
    case wxURL_PROTOERR:
        wxLogError("An error occurred during negotiation: %s", urlText);
        break;
    }
}

void SetVersionListForTests(const wxString& url)
{
    VersionListOverride() = url;
}

void SetTimeLimitForTests(std::chrono::milliseconds limit)
{
    RequestTime() = limit;
}

} // namespace CheckUpdates
