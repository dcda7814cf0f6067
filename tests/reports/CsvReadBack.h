// Helpers of the report tests: a scratch folder, and files read by
// independent tools (Python's csv module).
#pragma once

#include "tests/support/ScratchFolder.h"
#include "tests/support/ShellCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <wx/filename.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <charconv>
#include <string>
#include <vector>

namespace reporttest {

// A path in a folder of this test run.
inline wxString Path(const wxString& name)
{
    static const ScratchFolder folder("kestrilon-reports-");
    return folder.path + "/" + name;
}

using Rows = std::vector<std::vector<std::string>>;

// The rows of a CSV file as Python's csv module reads them; fails the test
// when the file has no byte-order mark, has CR line ends or does not parse.
inline Rows CsvRows(const wxString& path)
{
    const CommandResult read =
        RunCommand("python3 " KESTRILON_SOURCE_DIR "/tests/reports/csv_rows.py " + ShellQuote(path.utf8_string()),
                   CommandErrors::Passed);
    EXPECT_EQ(read.status, 0) << read.output;
    if (read.status != 0)
        return {};
    return nlohmann::json::parse(read.output).get<Rows>();
}

inline double Number(const std::string& field)
{
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    EXPECT_TRUE(error == std::errc() && end == field.data() + field.size()) << field;
    return value;
}

} // namespace reporttest
