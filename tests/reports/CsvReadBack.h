// Helpers of the report tests: a scratch folder, and files read by
// independent tools (Python's csv module).
#pragma once

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <wx/filename.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace reporttest {

// A path in a folder of this test run.
inline wxString Path(const wxString& name)
{
    static const ScratchFolder folder("kestrilon-reports-");
    return folder.path + "/" + name;
}

inline std::string Read(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// stdout of a shell command; the exit status in status.
inline std::string Run(const std::string& command, int& status)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
    {
        status = -1;
        return out;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    status = pclose(pipe);
    return out;
}

using Rows = std::vector<std::vector<std::string>>;

// The rows of a CSV file as Python's csv module reads them; fails the test
// when the file has no byte-order mark, has CR line ends or does not parse.
inline Rows CsvRows(const wxString& path)
{
    int status = 0;
    const std::string out = Run(std::string("python3 " KESTRILON_SOURCE_DIR "/tests/reports/csv_rows.py '") +
                                    path.utf8_string() + "'",
                                status);
    EXPECT_EQ(status, 0) << out;
    if (status != 0)
        return {};
    return nlohmann::json::parse(out).get<Rows>();
}

inline double Number(const std::string& field)
{
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    EXPECT_TRUE(error == std::errc() && end == field.data() + field.size()) << field;
    return value;
}

} // namespace reporttest
