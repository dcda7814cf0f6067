#include "tests/app/VersionServer.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/url.h>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

wxString Localhost(int port, const wxString& path)
{
    return wxString::Format("http://127.0.0.1:%d/", port) + path;
}

} // namespace

VersionServer::VersionServer()
{
    // The toolkit would send every request through a proxy named in
    // $HTTP_PROXY; the local server is reached directly.
    unsetenv("HTTP_PROXY");
    wxURL::SetDefaultProxy(wxString());
    folder_ = wxFileName::CreateTempFileName("versions");
    wxRemoveFile(folder_);
    if (!wxMkdir(folder_))
        return;
    // The server reads its standard input until this process closes the
    // other end, at exit however it comes, and then ends itself.
    int out[2], in[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return;
    if (pipe2(in, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    const std::string script = KESTRILON_SOURCE_DIR "/tests/app/serve_versions.py";
    const std::string folder = folder_.utf8_string();
    char* argv[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                    const_cast<char*>(folder.c_str()), nullptr};
    const bool spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(in[0]);
    stdin_ = in[1];
    if (!spawned) {
        pid_ = -1;
        close(out[0]);
        return;
    }
    // The server's first line is its port; EOF means it did not start.
    FILE* reply = fdopen(out[0], "r");
    if (std::fscanf(reply, "%d", &port_) != 1)
        port_ = 0;
    std::fclose(reply);
}

VersionServer::~VersionServer()
{
    if (stdin_ >= 0)
        close(stdin_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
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
