// One plain-HTTP GET run by the event loop (GIO's asynchronous sockets, which
// the toolkit's GTK loop dispatches), so nothing blocks while the server is
// awaited; bounded in the bytes it reads and in the time it takes. No proxy.
#pragma once

#include <wx/string.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

typedef struct _GAsyncResult GAsyncResult;
typedef struct _GCancellable GCancellable;
typedef struct _GError GError;
typedef struct _GObject GObject;
typedef struct _GSocketClient GSocketClient;
typedef struct _GSocketConnection GSocketConnection;

class HttpGet
{
public:
    enum class Outcome
    {
        Running,
        Received,    // the reply ended, or maxBytes of it came
        HostNotFound,
        NotConnected, // refused, unreachable, or no connection within the time
        Unanswered,  // connected, but the reply did not end within the time
        Cancelled,
    };

    // Sends "GET path" to host:port and reads at most maxBytes of the reply,
    // all within `time` from now. `done` runs from the event loop once the
    // outcome is known.
    HttpGet(const wxString& host, unsigned short port, const wxString& path, std::size_t maxBytes,
            std::chrono::milliseconds time, std::function<void()> done);
    // Only once done has run: the event loop still owes callbacks before.
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    // Ends the request; done follows from the event loop.
    void Cancel();
    Outcome outcome() const { return outcome_; }
    // The reply as it came: status line, header and body.
    const std::string& reply() const { return reply_; }

private:
    static void OnConnected(GObject* source, GAsyncResult* result, void* self);
    static void OnSent(GObject* source, GAsyncResult* result, void* self);
    static void OnRead(GObject* source, GAsyncResult* result, void* self);
    static int OnTimeUp(void* self);

    void ReadMore();
    // Ends with the outcome of a failed step (error freed).
    void Fail(GError* error);
    void Finish(Outcome outcome);

    std::string request_;
    std::size_t maxBytes_;
    std::function<void()> done_;
    Outcome outcome_ = Outcome::Running;
    bool timeUp_ = false;
    std::string reply_;
    char chunk_[16384];
    GCancellable* cancellable_ = nullptr;
    GSocketClient* client_ = nullptr;
    GSocketConnection* connection_ = nullptr;
    unsigned timer_ = 0; // the GLib source that ends the request at its time
};
