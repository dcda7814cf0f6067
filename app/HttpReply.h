// The parts of a plain-HTTP reply, from the bytes received so far.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

struct HttpReply
{
    int status = 0;          // 0 until a whole status line "HTTP/x.y NNN ..." came
    bool headerEnded = false; // the empty line after the header came
    std::string body;        // what came after that line
    std::optional<std::size_t> contentLength; // bytes of body the header announces
};

HttpReply ParseHttpReply(const std::string& bytes);

// The reply holds all the body its header announces (servers that keep the
// connection open send no end of their own).
bool HasWholeBody(const HttpReply& reply);
