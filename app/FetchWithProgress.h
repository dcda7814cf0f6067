// An HTTP GET awaited with a small progress window: its Cancel (or close
// box) ends the request, the other windows take no input meanwhile, and the
// event loop keeps the program painted.
#pragma once

#include "app/HttpGet.h"

// The outcome of HttpGet for these arguments; reply holds what came.
HttpGet::Outcome FetchWithProgress(const wxString& title, const wxString& message, const wxString& host,
                                   unsigned short port, const wxString& path, std::size_t maxBytes,
                                   std::chrono::milliseconds time, std::string& reply);
