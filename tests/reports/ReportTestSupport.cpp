/*
 * Gives each test a path in one scratch folder shared by the whole run.
 */
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>

std::string ScratchPath(const std::string& name)
{
    static const ScratchFolder folder("kestrilon-report-tests-");
    const std::filesystem::path path = std::filesystem::path(folder.path.utf8_string()) / name;
    // Removes whatever an earlier test left at that path.
    std::filesystem::remove_all(path);
    return path.string();
}
