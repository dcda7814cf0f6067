// Scratch files of the report tests.
#pragma once

#include <string>

// A fresh path for a scratch file of the given name in a folder of this test run.
std::string ScratchPath(const std::string& name);
