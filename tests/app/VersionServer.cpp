#include "tests/app/VersionServer.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

wxString Localhost(int port, const wxString& path)
{
    return wxString::Format("http://127.0.0.1:%d/", port) + path;
}

} // namespace

VersionServer::VersionServer()
{
    // CreateTempFileName makes a file with a unique name; removing it frees that name for a
    // folder.
    folder_ = wxFileName::CreateTempFileName("versions");
    wxRemoveFile(folder_);
    if (!wxMkdir(folder_))
        return;
    // The server's first line is its port.
    server_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        "python3", KESTRILON_SOURCE_DIR "/tests/app/serve_versions.py", folder_.utf8_string()});
    std::string port;
    // If no line comes, port_ stays 0 and Ok() reports false.
    if (server_->ReadLine(port))
        port_ = std::atoi(port.c_str());
}

VersionServer::~VersionServer()
{
    server_.reset();
    if (!folder_.empty())
        wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE);
}

wxString VersionServer::Publish(const std::string& name, const std::string& bytes)
{
    wxFFile file(folder_ + "/" + name, "wb");
    file.Write(bytes.data(), bytes.size());
    file.Close();
    return Localhost(port_, name);
}

wxString VersionServer::Missing() const
{
    return Localhost(port_, "missing.txt");
}

ClosedPort::ClosedPort()
{
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address asks for port 0, so bind picks a free port, which getsockname then reads
    // back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ >= 0 && bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port_ = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort()
{
    if (socket_ >= 0)
        close(socket_);
}

wxString ClosedPort::Address(const wxString& path) const
{
    return Localhost(port_, path);
}
