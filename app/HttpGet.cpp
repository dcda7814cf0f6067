/*
 * Runs one GET as a chain of GIO callbacks: connect, write the whole request, then read chunks
 * until the server closes, maxBytes arrive or the announced body is complete. The GLib timeout and
 * Cancel both trip the same GCancellable, so the pending step fails; Fail tells a time-out from a
 * user cancel by timeUp_. Finish records the outcome and calls done.
 */
#include "app/HttpGet.h"

#include "app/HttpReply.h"

#include <gio/gio.h>
#include <wx/debug.h>

#include <algorithm>

HttpGet::HttpGet(const wxString& host, unsigned short port, const wxString& path, std::size_t maxBytes,
                 std::chrono::milliseconds time, std::function<void()> done)
    : maxBytes_(maxBytes), done_(std::move(done))
{
    // HTTP/1.0: the server sends the body as it is (never in chunks) and closes.
    const wxString hostField = port == 80 ? host : wxString::Format("%s:%u", host, unsigned(port));
    // Kept in a member because the asynchronous write reads from it until OnSent runs.
    request_ = ("GET " + path + " HTTP/1.0\r\nHost: " + hostField + "\r\nConnection: close\r\n\r\n").utf8_string();
    cancellable_ = g_cancellable_new();
    client_ = g_socket_client_new();
    g_socket_client_set_enable_proxy(client_, false);
    // The timer and the connect both get this object as user data, so it must outlive every
    // callback.
    timer_ = g_timeout_add(guint(time.count()), OnTimeUp, this);
    g_socket_client_connect_to_host_async(client_, host.utf8_str(), port, cancellable_, OnConnected, this);
}

HttpGet::~HttpGet()
{
    wxASSERT_MSG(outcome_ != Outcome::Running, "HTTP request destroyed before it ended");
    // timer_ is zero once the timeout has fired or Finish removed it, so a source is never removed
    // twice.
    if (timer_)
        g_source_remove(timer_);
    if (connection_)
        g_object_unref(connection_);
    g_object_unref(client_);
    g_object_unref(cancellable_);
}

void HttpGet::Cancel()
{
    g_cancellable_cancel(cancellable_);
}

void HttpGet::OnConnected(GObject*, GAsyncResult* result, void* self)
{
    auto& get = *static_cast<HttpGet*>(self);
    GError* error = nullptr;
    // connection_ stays null on failure, which Fail uses to tell NotConnected from Unanswered.
    get.connection_ = g_socket_client_connect_to_host_finish(get.client_, result, &error);
    if (!get.connection_)
        return get.Fail(error);
    GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(get.connection_));
    g_output_stream_write_all_async(out, get.request_.data(), get.request_.size(), G_PRIORITY_DEFAULT,
                                    get.cancellable_, OnSent, self);
}

void HttpGet::OnSent(GObject* source, GAsyncResult* result, void* self)
{
    auto& get = *static_cast<HttpGet*>(self);
    GError* error = nullptr;
    if (!g_output_stream_write_all_finish(G_OUTPUT_STREAM(source), result, nullptr, &error))
        return get.Fail(error);
    get.ReadMore();
}

void HttpGet::ReadMore()
{
    // Never asks past maxBytes; OnRead stops at maxBytes, so wanted stays positive. With maxBytes
    // 65536 and 60000 read, wanted is min(16384, 5536) = 5536.
    const std::size_t wanted = std::min(sizeof chunk_, maxBytes_ - reply_.size());
    GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection_));
    g_input_stream_read_async(in, chunk_, wanted, G_PRIORITY_DEFAULT, cancellable_, OnRead, this);
}

void HttpGet::OnRead(GObject* source, GAsyncResult* result, void* self)
{
    auto& get = *static_cast<HttpGet*>(self);
    GError* error = nullptr;
    const gssize got = g_input_stream_read_finish(G_INPUT_STREAM(source), result, &error);
    if (got < 0)
        return get.Fail(error);
    get.reply_.append(get.chunk_, std::size_t(got));
    // got == 0 is the server closing; a complete Content-Length body ends a connection the server
    // keeps open. The whole reply is parsed again after each chunk.
    if (got == 0 || get.reply_.size() >= get.maxBytes_ || HasWholeBody(ParseHttpReply(get.reply_)))
        return get.Finish(Outcome::Received);
    get.ReadMore();
}

int HttpGet::OnTimeUp(void* self)
{
    auto& get = *static_cast<HttpGet*>(self);
    // Zeroed because returning G_SOURCE_REMOVE already removes the source, so neither Finish nor
    // the destructor may remove it.
    get.timer_ = 0;
    get.timeUp_ = true;
    g_cancellable_cancel(get.cancellable_);
    return G_SOURCE_REMOVE;
}

void HttpGet::Fail(GError* error)
{
    Outcome outcome;
    // A cancellation caused by the time-out is not Cancelled: it becomes NotConnected before the
    // connection exists and Unanswered after.
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) && !timeUp_)
        outcome = Outcome::Cancelled;
    else if (error->domain == G_RESOLVER_ERROR)
        outcome = Outcome::HostNotFound;
    else
        outcome = connection_ ? Outcome::Unanswered : Outcome::NotConnected;
    g_error_free(error);
    Finish(outcome);
}

void HttpGet::Finish(Outcome outcome)
{
    outcome_ = outcome;
    if (timer_) {
        g_source_remove(timer_);
        timer_ = 0;
    }
    if (connection_)
        g_io_stream_close(G_IO_STREAM(connection_), nullptr, nullptr);
    // Called last, after outcome_ is set, since done may end the loop whose caller then destroys
    // this object.
    done_();
}
