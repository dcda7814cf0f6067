#include "tests/reports/PdfTestTools.h"

#include "tests/support/ShellCommand.h"

#include <sstream>

std::string PdfInfoField(const std::string& path, const std::string& field)
{
    std::istringstream lines(RunCommand("pdfinfo " + ShellQuote(path)).output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(field + ":", 0) != 0)
            continue;
        const size_t value = line.find_first_not_of(' ', field.size() + 1);
        return value == std::string::npos ? std::string() : line.substr(value);
    }
    return {};
}

std::string PdfText(const std::string& path)
{
    const std::string raw = RunCommand("pdftotext -raw " + ShellQuote(path) + " -").output;
    std::string text;
    for (char c : raw) {
        if (c == ' ' && !text.empty() && text.back() == ' ')
            continue;
        text += c;
    }
    return text;
}

bool InOrder(const std::string& text, const std::vector<std::string>& parts, std::string& missing)
{
    size_t at = 0;
    for (const std::string& part : parts) {
        at = text.find(part, at);
        if (at == std::string::npos) {
            missing = part;
            return false;
        }
        at += part.size();
    }
    return true;
}
