// Plain-HTTP endpoints on 127.0.0.1 for the version-check tests: a server
// (Python's http.server, run by tests/app/serve_versions.py) that publishes
// texts written into a folder of its own, and a port where nothing listens.
#pragma once

#include "app/CheckUpdatesWxurl.h"
#include "tests/support/ChildProcess.h"

#include <wx/string.h>

#include <memory>
#include <string>

class VersionServer
{
public:
    VersionServer();  // starts the server; Ok() tells whether it runs
    ~VersionServer(); // removes its folder once the server has stopped

    bool Ok() const { return port_ > 0; }
    // Publishes these exact bytes as the file name and returns its address.
    wxString Publish(const std::string& name, const std::string& bytes);
    // The address of a file that does not exist on the server.
    wxString Missing() const;

private:
    wxString folder_;
    std::unique_ptr<ChildProcess> server_;
    int port_ = 0;
};

// While it lives, a request of the check may take PatienceSeconds instead
// of the program's limit: tests of what a reply holds pass on a machine too
// busy to hear from the local server within that limit.
class PatientChecks
{
public:
    PatientChecks() { CheckUpdates::SetTimeLimitForTests(std::chrono::seconds(PatienceSeconds)); }
    ~PatientChecks() { CheckUpdates::SetTimeLimitForTests(CheckUpdates::TimeLimit); }
    PatientChecks(const PatientChecks&) = delete;
    PatientChecks& operator=(const PatientChecks&) = delete;
};

// A port on 127.0.0.1 held bound without listening, so connections to it
// are refused for as long as the object lives.
class ClosedPort
{
public:
    ClosedPort();
    ~ClosedPort();

    wxString Address(const wxString& path) const;

private:
    int socket_ = -1;
    int port_ = 0;
};
