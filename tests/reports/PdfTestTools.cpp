/*
 * Runs poppler's pdfinfo and pdftotext and qpdf on a PDF through the shell and turns their output
 * into values a test can compare: one info field, the drawn text with runs of blanks collapsed,
 * every word with its page and box, and whether a font maps a glyph to U+2010. PdfWords scans
 * pdftotext's XHTML by hand, carrying the size and number of the last page tag seen into each word
 * after it, with two local helpers that read a numeric attribute and decode entities. InOrder
 * works on any text, such as PdfText's result.
 */
#include "tests/reports/PdfTestTools.h"

#include "tests/support/ShellCommand.h"

#include <charconv>
#include <sstream>

std::string PdfInfoField(const std::string& path, const std::string& field)
{
    std::istringstream lines(RunCommand("pdfinfo " + ShellQuote(path)).output);
    for (std::string line; std::getline(lines, line);) {
        // Only a line that starts with the field and a colon matches, so "Page size" never matches
        // a query for "Page". For "Pages:          3" and field "Pages", the search for a
        // non-blank starts at index 6 and the value is "3".
        if (line.rfind(field + ":", 0) != 0)
            continue;
        // A field with nothing after its padding gives "", the same as a field pdfinfo does not
        // print.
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
        // Only spaces are merged, not tabs or line ends: "a   b" becomes "a b", while "a \n b"
        // keeps both spaces.
        if (c == ' ' && !text.empty() && text.back() == ' ')
            continue;
        text += c;
    }
    return text;
}

bool DrawsAddedHyphen(const std::string& path)
{
    const std::string uncompressed =
        RunCommand("qpdf --qdf --object-streams=disable " + ShellQuote(path) + " -", CommandErrors::Passed).output;
    // With object streams disabled and --qdf, the fonts' character maps appear as plain text,
    // where the hyphen's code is written as the hex string searched for here.
    return uncompressed.find("<2010>") != std::string::npos;
}

bool InOrder(const std::string& text, const std::vector<std::string>& parts, std::string& missing)
{
    size_t at = 0;
    for (const std::string& part : parts) {
        // Each search starts just past the previous match, so parts cannot overlap and a repeated
        // part needs a second occurrence: "ab ab" with {"ab", "ab"} matches at 0 and then 3. On
        // success `missing` is left as it was.
        at = text.find(part, at);
        if (at == std::string::npos) {
            missing = part;
            return false;
        }
        at += part.size();
    }
    return true;
}

namespace {

// The value of name="..." in an element's start tag, as a number whatever the locale.
double NumberAttribute(const std::string& tag, const std::string& name)
{
    double value = 0;
    const size_t at = tag.find(" " + name + "=\"");
    if (at != std::string::npos)
        std::from_chars(tag.data() + at + name.size() + 3, tag.data() + tag.size(), value);
    return value;
}

// The text of an XHTML element with its entities decoded.
std::string DecodedText(const std::string& text)
{
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    std::string decoded;
    for (size_t i = 0; i < text.size();) {
        bool matched = false;
        for (const auto& [entity, character] : entities) {
            // The cursor moves past a decoded entity, so each entity is decoded once: "&amp;lt;"
            // becomes "&lt;", not "<".
            if (text.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
                decoded += character;
                i += std::char_traits<char>::length(entity);
                matched = true;
                break;
            }
        }
        if (!matched)
            decoded += text[i++];
    }
    return decoded;
}

} // namespace

std::vector<PdfWord> PdfWords(const std::string& path)
{
    // pdftotext says "no word list" on its standard error for a page without text.
    const std::string xhtml =
        RunCommand("pdftotext -bbox " + ShellQuote(path) + " - 2>/dev/null", CommandErrors::Passed).output;
    std::vector<PdfWord> words;
    int page = 0;
    double pageWidth = 0, pageHeight = 0;
    // Every "<" is taken as a tag start, so closing tags such as "</word>" are seen too and fall
    // through both tests; a word before any page tag gets page 0 and size 0.
    for (size_t at = xhtml.find('<'); at != std::string::npos; at = xhtml.find('<', at + 1)) {
        const size_t tagEnd = xhtml.find('>', at);
        if (tagEnd == std::string::npos)
            break;
        const std::string tag = xhtml.substr(at, tagEnd + 1 - at);
        if (tag.rfind("<page ", 0) == 0) {
            ++page;
            pageWidth = NumberAttribute(tag, "width");
            pageHeight = NumberAttribute(tag, "height");
        } else if (tag.rfind("<word ", 0) == 0) {
            // The word's text is everything between its start tag and the next "</word>", decoded
            // afterwards.
            const size_t end = xhtml.find("</word>", tagEnd);
            words.push_back({page, pageWidth, pageHeight, NumberAttribute(tag, "xMin"), NumberAttribute(tag, "xMax"),
                             NumberAttribute(tag, "yMin"), NumberAttribute(tag, "yMax"), DecodedText(xhtml.substr(tagEnd + 1, end - tagEnd - 1))});
        }
    }
    return words;
}
