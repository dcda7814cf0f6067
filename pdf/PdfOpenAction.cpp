/*
 * Adds a page layout and an open action to a finished PDF by appending an incremental update
 * instead of rewriting the file. AddOpenAction follows the last startxref to the cross-reference
 * table and trailer. It finds the catalog through /Root and the first page through the catalog's
 * /Pages and its /Kids. It then appends a copy of the catalog under the same object number, a
 * one-entry cross-reference section, and a trailer whose /Prev names the old table. The helpers
 * return -1 or an empty string when the structure differs, and pdf changes only by the final
 * append.
 */
#include "pdf/PdfOpenAction.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The number after key (e.g. "/Root 7 0 R" gives 7) within text, or -1.
long NumberAfter(const std::string& text, const std::string& key)
{
    const size_t at = text.find(key);
    if (at == std::string::npos)
        return -1;
    const char* start = text.c_str() + at + key.size();
    char* end = nullptr;
    // strtol skips leading whitespace, so "/Root 7 0 R" and "/Root7" both give 7; end stays at
    // start when no digit follows.
    const long value = std::strtol(start, &end, 10);
    return end == start ? -1 : value;
}

// The text between the outermost "<<" and its ">>" starting at from, or "".
std::string Dictionary(const std::string& pdf, size_t from)
{
    const size_t open = pdf.find("<<", from);
    if (open == std::string::npos)
        return {};
    int depth = 0;
    for (size_t i = open; i + 1 < pdf.size(); ++i) {
        if (pdf.compare(i, 2, "<<") == 0) {
            ++depth;
            ++i;
        } else if (pdf.compare(i, 2, ">>") == 0) {
            if (--depth == 0)
                return pdf.substr(open + 2, i - open - 2);
            ++i;
        }
    }
    return {};
}

// The byte offset of object number from the cross-reference table at xref, or -1.
long ObjectOffset(const std::string& pdf, long xref, long number)
{
    if (pdf.compare(xref, 4, "xref") != 0)
        return -1;
    const char* start = pdf.c_str() + xref + 4;
    char* end = nullptr;
    const long first = std::strtol(start, &end, 10);
    const long count = std::strtol(end, &end, 10);
    // One subsection whose 20-byte entries follow its header line.
    if (first != 0 || number >= count)
        return -1;
    while (*end == ' ' || *end == '\r' || *end == '\n')
        ++end;
    // Each entry is exactly 20 bytes, so object 3's entry starts 60 bytes after the header line;
    // its leading ten digits are the byte offset.
    const size_t entry = static_cast<size_t>(end - pdf.c_str()) + 20 * number;
    if (entry + 20 > pdf.size())
        return -1;
    return std::strtol(pdf.c_str() + entry, nullptr, 10);
}

std::string OpenActionEntries(PdfZoom zoom, PdfLayout layout, long firstPage)
{
    std::string entries;
    switch (layout) {
    case PdfLayout::Default: break;
    case PdfLayout::SinglePage: entries += " /PageLayout /SinglePage"; break;
    case PdfLayout::Continuous: entries += " /PageLayout /OneColumn"; break;
    case PdfLayout::TwoColumns: entries += " /PageLayout /TwoColumnLeft"; break;
    }
    const std::string page = std::to_string(firstPage) + " 0 R";
    switch (zoom) {
    case PdfZoom::Default: break;
    case PdfZoom::FullPage: entries += " /OpenAction [" + page + " /Fit]"; break;
    case PdfZoom::FullWidth: entries += " /OpenAction [" + page + " /FitH null]"; break;
    case PdfZoom::Real: entries += " /OpenAction [" + page + " /XYZ null null 1]"; break;
    }
    return entries;
}

} // namespace

bool AddOpenAction(std::string& pdf, PdfZoom zoom, PdfLayout layout)
{
    // With both Default there is nothing to add, which counts as success.
    if (zoom == PdfZoom::Default && layout == PdfLayout::Default)
        return true;
    const size_t startxref = pdf.rfind("startxref");
    const size_t trailerAt = pdf.rfind("trailer");
    if (startxref == std::string::npos || trailerAt == std::string::npos || trailerAt > startxref)
        return false;
    const long xref = NumberAfter(pdf.substr(startxref), "startxref");
    const std::string trailer = Dictionary(pdf, trailerAt);
    const long size = NumberAfter(trailer, "/Size");
    const long root = NumberAfter(trailer, "/Root");
    const long info = NumberAfter(trailer, "/Info");
    if (xref <= 0 || static_cast<size_t>(xref) >= pdf.size() || size <= 0 || root <= 0)
        return false;

    const long catalogAt = ObjectOffset(pdf, xref, root);
    const long pagesAt = catalogAt > 0 ? ObjectOffset(pdf, xref, NumberAfter(Dictionary(pdf, catalogAt), "/Pages")) : -1;
    if (catalogAt <= 0 || pagesAt <= 0)
        return false;
    const std::string catalog = Dictionary(pdf, catalogAt);
    const long firstPage = NumberAfter(Dictionary(pdf, pagesAt), "/Kids [");
    // An existing /OpenAction or /PageLayout would appear twice in the copied catalog text, so
    // such files are refused.
    if (catalog.empty() || firstPage <= 0 || catalog.find("/OpenAction") != std::string::npos ||
        catalog.find("/PageLayout") != std::string::npos)
        return false;

    std::string update = "\n";
    // objectAt skips the leading newline, so it is the offset of the object number itself.
    const size_t objectAt = pdf.size() + update.size();
    update += std::to_string(root) + " 0 obj\n<<" + catalog +
              OpenActionEntries(zoom, layout, firstPage) + " >>\nendobj\n";
    const size_t newXref = pdf.size() + update.size();
    char entry[32];
    // Twenty bytes, as the table requires, for example "0000001234 00000 n \n".
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", objectAt);
    // This subsection covers only the catalog's number; every other object is still found through
    // the table that /Prev names.
    update += "xref\n" + std::to_string(root) + " 1\n" + entry;
    // /Size stays as it was, because the update adds no new object number.
    update += "trailer\n<< /Size " + std::to_string(size) + " /Root " + std::to_string(root) + " 0 R";
    if (info > 0)
        update += " /Info " + std::to_string(info) + " 0 R";
    update += " /Prev " + std::to_string(xref) + " >>\nstartxref\n" + std::to_string(newXref) +
              "\n%%EOF\n";
    // This is the only write to pdf, made after every check has passed.
    pdf += update;
    return true;
}
