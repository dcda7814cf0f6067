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
// Whether the texts appear in the given order.
bool InOrder(const std::string& text, const std::vector<std::string>& parts, std::string& missing);
