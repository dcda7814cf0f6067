#include "app/CheckUpdatesWxurl.h"

#include "mapdata/FieldReaders.h"

#include <wx/convauto.h>
#include <wx/log.h>
#include <wx/txtstrm.h>
#include <wx/url.h>

#include <memory>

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

bool GetVersion(wxString product, wxString& version)
{
    const wxString& url = VersionListOverride();
    return GetVersionFrom(url.empty() ? ServerAddress(VersionListPath) : url, product, version);
}

bool GetVersionFrom(const wxString& url, const wxString& product, wxString& version)
{
    wxLogDebug("%s\n", "URL:\n" + url);
    wxURL request(url);
    if (request.GetError() != wxURL_NOERR) {
        ErrorMessageWxURL(request, url);
        return false;
    }
    // Connects and sends the request; returns with the reply or a failure.
    std::unique_ptr<wxInputStream> input(request.GetInputStream());
    if (!input || !input->IsOk()) {
        ErrorMessageWxURL(request, url);
        return false;
    }
    // A byte-order mark decides the encoding, else UTF-8, else the fallback.
    wxTextInputStream text(*input, " \t", wxConvAuto());
    bool found = false;
    while (!input->Eof() && input->IsOk() && !found) {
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

void ErrorMessageWxURL(wxURL& url, const wxString& urlText)
{
    wxURLError error = url.GetError();
    // wxHTTP connects only when asked for the stream, so a server that cannot
    // be reached comes back as a protocol error whose HTTP cause is the connection.
    if (error == wxURL_PROTOERR && url.GetProtocol().GetError() == wxPROTO_CONNERR)
        error = wxURL_CONNERR;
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
