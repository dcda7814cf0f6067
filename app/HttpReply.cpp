/*
 * Parses the bytes received so far of an HTTP reply: the status line, the header lines up to the
 * empty line, and everything after as body. Incomplete or unrecognised input gives a partial
 * HttpReply rather than an error. That lets HttpGet parse after every chunk, and lets
 * GetVersionFrom reject replies whose status is 0 or whose headerEnded is false.
 */
#include "app/HttpReply.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace {

// Header lines end in CR LF; a bare LF is taken too.
std::string_view WithoutCR(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // prefix must be lowercase: only the text side is lowered.
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// "HTTP/1.1 200 OK" -> 200; 0 for anything else.
int StatusCode(std::string_view line)
{
    if (!StartsWithNoCase(line, "http/"))
        return 0;
    const auto blank = line.find(' ');
    // For "HTTP/1.1 200 OK" the blank is at 8 and the code is "200"; "HTTP/1.1 20" is too short.
    if (blank == std::string_view::npos || line.size() < blank + 4)
        return 0;
    const std::string_view code = line.substr(blank + 1, 3);
    // Rejects a longer number such as "HTTP/1.1 2000".
    if (line.size() > blank + 4 && line[blank + 4] != ' ')
        return 0;
    int status = 0;
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), status);
    // Non-digits and codes below 100 give 0.
    return error == std::errc() && end == code.data() + code.size() && status >= 100 ? status : 0;
}

std::optional<std::size_t> ContentLength(std::string_view line)
{
    constexpr std::string_view name = "content-length:";
    if (!StartsWithNoCase(line, name))
        return std::nullopt;
    // "Content-Length:  42 " gives "42" after trimming blanks and tabs.
    std::string_view value = line.substr(name.size());
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    // A sign, trailing text, an empty value or an overflow of size_t all count as no length.
    if (error != std::errc() || end != value.data() + value.size() || value.empty())
        return std::nullopt;
    return length;
}

} // namespace

HttpReply ParseHttpReply(const std::string& bytes)
{
    HttpReply reply;
    const std::string_view text(bytes);
    std::size_t start = 0;
    for (bool first = true;; first = false) {
        const auto end = text.find('\n', start);
        // Without a newline the line is unfinished: a partial status line leaves status 0, and in
        // either case headerEnded stays false.
        if (end == std::string_view::npos)
            return reply; // the header goes on
        const std::string_view line = WithoutCR(text.substr(start, end - start));
        start = end + 1;
        if (first) {
            reply.status = StatusCode(line);
            // A first line that is not a status line stops parsing, so headerEnded stays false.
            if (reply.status == 0)
                return reply;
            continue;
        }
        if (line.empty())
            break;
        if (const auto length = ContentLength(line))
            reply.contentLength = length;
    }
    reply.headerEnded = true;
    reply.body = bytes.substr(start);
    return reply;
}

bool HasWholeBody(const HttpReply& reply)
{
    // Without Content-Length this is never true, so only the server closing or maxBytes ends the
    // read.
    return reply.headerEnded && reply.contentLength && reply.body.size() >= *reply.contentLength;
}
