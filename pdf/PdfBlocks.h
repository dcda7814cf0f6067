// The blocks of a piece of mark-up: paragraphs (a <p> element, or a run of
// inline content outside one) and tables, in document order.
#pragma once

#include "pdf/PdfMarkup.h"
#include "pdf/PdfParagraph.h"

#include <vector>

struct PdfBlock
{
    const MarkupNode* table = nullptr; // a table block; else a paragraph
    PdfAlign align = PdfAlign::Left;
    std::vector<const MarkupNode*> inlineNodes;
};

// Splits the children of parent into blocks. False, with error set, for a
// table inside a paragraph, or any table when tablesAllowed is false (table
// cells hold text only).
bool SplitBlocks(const MarkupNode& parent, bool tablesAllowed, std::vector<PdfBlock>& blocks,
                 wxString& error);

// The paragraphs of one table cell, each laid out with the given base style.
bool CellParagraphs(PangoContext* context, const MarkupNode& cell, const PdfTextStyle& base,
                    double lineHeight, std::vector<PdfParagraph>& paragraphs, wxString& error);
