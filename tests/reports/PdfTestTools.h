// What poppler and qpdf say about a PDF file: independent readers of the
// documents the PDF layer writes.
#pragma once

#include <string>
#include <vector>

// pdfinfo's value of a field ("Title", "Pages", "Page size"), or "".
std::string PdfInfoField(const std::string& path, const std::string& field);
// pdftotext -raw (the text in the order it was drawn) with every run of
// blanks made one blank.
std::string PdfText(const std::string& path);
// A word as pdftotext -bbox places it, in points from the page's left edge.
struct PdfWord
{
    int page; // from 1
    double pageWidth, pageHeight;
    double xMin, xMax;
    double yMin, yMax; // from the page's top edge
    std::string text;
};
// Every word of every page, in pdftotext's reading order.
std::vector<PdfWord> PdfWords(const std::string& path);
// Whether a font of the document maps a glyph to U+2010 HYPHEN, as pango
// adds one where it breaks a word between letters. Text extractors do not
// show that hyphen (cairo gives it the broken letter's text): qpdf shows the
// fonts' character maps.
bool DrawsAddedHyphen(const std::string& path);
// Whether the texts appear in the given order.
bool InOrder(const std::string& text, const std::vector<std::string>& parts, std::string& missing);
