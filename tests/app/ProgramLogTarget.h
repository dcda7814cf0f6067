// Puts the program's own log target (the one its application traits make) in
// place of the test log while it lives, so that messages reach the user's
// boxes as in the running program.
#pragma once

#include "app/MyAppTraits.h"

#include <wx/log.h>

#include <memory>

class ProgramLogTarget
{
public:
    ProgramLogTarget() : target_(MyAppTraits().CreateLogTarget()), previous_(wxLog::SetActiveTarget(target_.get())) {}
    ~ProgramLogTarget() { wxLog::SetActiveTarget(previous_); }
    ProgramLogTarget(const ProgramLogTarget&) = delete;
    ProgramLogTarget& operator=(const ProgramLogTarget&) = delete;

    wxLog& log() { return *target_; }

private:
    std::unique_ptr<wxLog> target_;
    wxLog* previous_;
};
