// A stand-in for the desktop's opener: an xdg-open of the test's own, first
// on PATH while the object lives, that writes each of its arguments to a
// record file, one a line, then "--", and ends with the exit status that
// its script gives.
#pragma once

#include "tests/app/ExportTestSupport.h"
#include "tests/support/Patience.h"
#include "tests/support/ShellCommand.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>

#include <sys/stat.h>

class FakeOpener
{
public:
    // exitStatus: shell text after "exit", e.g. "0" or a case over "$1".
    explicit FakeOpener(const std::string& exitStatus = "0")
    {
        if (wxFileExists(record))
            wxRemoveFile(record);
        const wxString bin = exporttest::Scratch("fake-opener");
        wxFileName::Mkdir(bin, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        const std::string log = ShellQuote(record.utf8_string());
        EXPECT_TRUE(exporttest::WriteText(bin + "/xdg-open",
                                          "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> " + log +
                                              "; done\nprintf -- '--\\n' >> " + log + "\nexit " + exitStatus +
                                              "\n"));
        EXPECT_EQ(chmod((bin + "/xdg-open").fn_str(), 0755), 0);
        wxGetEnv("PATH", &path_);
        wxSetEnv("PATH", bin + ":" + path_);
    }
    ~FakeOpener() { wxSetEnv("PATH", path_); }

    // Runs the event loop, where the ends of openers are reported, until
    // `done` holds; false when it still fails after the tests' patience.
    template <class Condition>
    static bool Await(Condition done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(PatienceSeconds);
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        return done();
    }

    const wxString record = exporttest::Scratch("opened.txt");

private:
    wxString path_;
};
