#include "app/CheckUpdatesWxurl.h"

#include "app/FetchWithProgress.h"
#include "app/HttpReply.h"
#include "mapdata/FieldReaders.h"

#include <wx/convauto.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/txtstrm.h>

#include <algorithm>

namespace CheckUpdates
{

namespace {

const wxString VersionListPath = "/soft/versions.txt";

wxString& VersionListOverride()
{
    static wxString url;
    return url;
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

bool GetVersionFrom(const wxString& url, const wxString& product, wxString& version, bool* cancelled)
{
    wxLogDebug("%s\n", "URL:\n" + url);
    if (cancelled)
        *cancelled = false;
    const wxURL address(url);
    unsigned long port = 80;
    wxURLError error = address.GetError();
    if (error == wxURL_NOERR && address.GetScheme() != "http")
        error = wxURL_NOPROTO;
    else if (error == wxURL_NOERR && address.HasPort() && (!address.GetPort().ToULong(&port) || port > 65535))
        error = wxURL_SNTXERR;
    if (error != wxURL_NOERR) {
        ErrorMessageWxURL(error, url);
        return false;
    }
    wxString path = address.GetPath().empty() ? wxString("/") : address.GetPath();
    if (address.HasQuery())
        path += "?" + address.GetQuery();

    std::string bytes;
    switch (FetchWithProgress("Check for Updates", "Asking for the latest version of " + product + "...",
                              address.GetServer(), static_cast<unsigned short>(port), path, MaxReplyBytes,
                              TimeLimit, bytes)) {
    case HttpGet::Outcome::Received:
        break;
    case HttpGet::Outcome::Cancelled:
        if (cancelled)
            *cancelled = true;
        return false;
    case HttpGet::Outcome::HostNotFound:
        ErrorMessageWxURL(wxURL_NOHOST, url);
        return false;
    case HttpGet::Outcome::NotConnected:
    case HttpGet::Outcome::Running:
        ErrorMessageWxURL(wxURL_CONNERR, url);
        return false;
    case HttpGet::Outcome::Unanswered:
        ErrorMessageWxURL(wxURL_PROTOERR, url);
        return false;
    }
    HttpReply reply = ParseHttpReply(bytes);
    if (reply.status != 200 || !reply.headerEnded) {
        ErrorMessageWxURL(wxURL_PROTOERR, url);
        return false;
    }
    // A reply cut at the limit ends in a line that may be cut too: it is not read.
    if (bytes.size() >= MaxReplyBytes && !HasWholeBody(reply))
        reply.body.erase(std::min(reply.body.size(), reply.body.find_last_of("\r\n") + 1));

    wxMemoryInputStream input(reply.body.data(), reply.body.size());
    // A byte-order mark decides the encoding, else UTF-8, else the fallback.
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

} // namespace CheckUpdates
