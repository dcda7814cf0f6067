// How a viewer first shows a PDF file: cairo writes no page layout or open
// action, so they are added to its finished file as an incremental update (a
// new version of the document catalog appended after the original bytes).
#pragma once

#include <string>

enum class PdfZoom { Default, FullPage, FullWidth, Real };
enum class PdfLayout { Default, SinglePage, Continuous, TwoColumns };

// Appends the update to pdf. False, leaving pdf unchanged, when its
// structure is not the plain cross-reference table cairo writes. Nothing is
// added when both are Default.
bool AddOpenAction(std::string& pdf, PdfZoom zoom, PdfLayout layout);
