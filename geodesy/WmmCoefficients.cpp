/*
 * Splits the embedded coefficient resource into lines once, on first use, and returns that same
 * vector to every caller. A carriage return before each newline is dropped.
 */
#include "geodesy/WmmCoefficients.h"

#include "resources/Resource.h"

#include <string_view>

namespace {

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty())
    {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        // A last line without a newline is still kept, and a text that ends in a newline adds no
        // empty last line.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace

const std::vector<std::string>& WMMCoefficients()
{
    static const std::vector<std::string> lines = [] {
        const ResourceData file = GetResource("WMM2020.COF");
        return SplitLines({reinterpret_cast<const char*>(file.data), file.size});
    }();
    return lines;
}
