/*
 * Walks the direct children of a mark-up node. Each <p> and each <table> becomes a block of its
 * own, and each run of other nodes becomes one anonymous paragraph. Table cells reuse the split
 * with tables forbidden and lay every block out as a paragraph.
 */
#include "pdf/PdfBlocks.h"

namespace {

bool HoldsTable(const MarkupNode& node)
{
    for (const MarkupNode& child : node.children)
        if (child.name == "table" || HoldsTable(child))
            return true;
    return false;
}

} // namespace

bool SplitBlocks(const MarkupNode& parent, bool tablesAllowed, std::vector<PdfBlock>& blocks,
                 wxString& error)
{
    blocks.clear();
    bool inAnonymous = false;
    for (const MarkupNode& child : parent.children) {
        if (child.name == "table" || child.name == "p") {
            // A table child fails only where tables are forbidden. A paragraph fails when any of
            // its descendants is a table.
            if (child.name == "table" ? !tablesAllowed : HoldsTable(child)) {
                error = "a table inside a paragraph or a table cell";
                return false;
            }
            PdfBlock block;
            if (child.name == "table")
                block.table = &child;
            else {
                block.align = ParsePdfAlign(child.Attribute("align"));
                for (const MarkupNode& inlineNode : child.children)
                    block.inlineNodes.push_back(&inlineNode);
            }
            blocks.push_back(std::move(block));
            // Ending the run makes inline content after a <p> or <table> start a new anonymous
            // block rather than join an earlier one.
            inAnonymous = false;
            continue;
        }
        if (HoldsTable(child)) {
            error = "a table inside inline mark-up";
            return false;
        }
        if (!inAnonymous)
            blocks.emplace_back();
        blocks.back().inlineNodes.push_back(&child);
        inAnonymous = true;
    }
    return true;
}

bool CellParagraphs(PangoContext* context, const MarkupNode& cell, const PdfTextStyle& base,
                    double lineHeight, std::vector<PdfParagraph>& paragraphs, wxString& error)
{
    std::vector<PdfBlock> blocks;
    if (!SplitBlocks(cell, false, blocks, error))
        return false;
    paragraphs.clear();
    // With tables forbidden every block is a paragraph, so the table field is not looked at.
    for (const PdfBlock& block : blocks)
        paragraphs.emplace_back(context, block.inlineNodes, base, block.align, lineHeight);
    return true;
}
