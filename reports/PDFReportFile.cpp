/*
 * Builds the PDF report as mark-up in pending and hands it to the PdfDocument through WriteXml
 * only when no paragraph and no table is open, so each paragraph or outermost table arrives as one
 * block. tableDepth, rowDepth, cellDepth, paragraphOpen, fontOpen and boldOpen record what is
 * open, so the End methods can write every closing tag the mark-up needs. The first rejected block
 * is kept in markupError, and Close then saves nothing. Calls run SetGenerator and SetTitle,
 * WriteHeader, the body, then EndDocument and Close, which the destructor also runs.
 */
#include "reports/PDFReportFile.h"

#include "pdf/PdfMarkup.h"
#include "reports/MarkupText.h"
#include "reports/TabFields.h"

namespace {

// font and bold tell EndParagraph to write "</font>" and "</b>" for a style that opened them.
struct ParagraphStyle
{
    const char* name;
    const char* opening;
    bool font;
    bool bold;
};

// The opening mark-up of each paragraph style, matched with case.
const ParagraphStyle ParagraphStyles[] = {
    {"red", "<p><font color=\"red\">", true, false},
    {"mid", "<p align=\"center\">", false, false},
    {"midred", "<p align=\"center\"><font color=\"red\">", true, false},
    {"top", "<p align=\"center\"><font size=\"12\"><b>", true, true},
    {"ver", "<p><font size=\"8\">", true, false},
    {"note", "<p align=\"justify\"><font size=\"8\">", true, false},
};

} // namespace

PDFReportFile::PDFReportFile(const wxString& name)
    : fileName(name), document(std::make_unique<PdfDocument>(wxLANDSCAPE, "mm", wxPAPER_A4))
{
    document->SetMargins(20, 15);
    document->SetDisplayMode(PdfZoom::FullPage, PdfLayout::Continuous);
    // Later pages come from the text's own page breaks.
    document->AddPage(wxLANDSCAPE, wxPAPER_A4);
}

PDFReportFile::~PDFReportFile()
{
    // Close runs once: it empties fileName, so after an explicit Close this call returns at once.
    Close();
}

bool PDFReportFile::Close()
{
    if (fileName.empty() || !document)
        return false;
    if (!pending.empty())
        EndDocument();
    // A report with a block missing is not the report: nothing is saved.
    const bool saved = markupError.empty() && document->SaveAsFile(fileName);
    // Cleared whether or not the save succeeded; SaveAsFile is not even called when a block was
    // dropped.
    fileName.clear();
    return saved;
}

void PDFReportFile::SetGenerator(const wxString& text)
{
    generator = MarkupText(text);
}

void PDFReportFile::SetTitle(const wxString& text)
{
    title = MarkupText(text);
}

void PDFReportFile::WriteHeader()
{
    // The document information holds plain text, not mark-up.
    const wxString plainGenerator = MarkupPlainText(generator);
    const wxString plainTitle = MarkupPlainText(title);
    document->SetCreator(plainGenerator);
    document->SetAuthor(plainGenerator);
    document->SetTitle(plainTitle);
    document->SetSubject(plainTitle);
    // The 18-point bold font is set for the title block; the body font follows after the generator
    // line.
    document->SetFont("Helvetica", "B", 18);
    WriteTitle(title);
    BeginParagraph("ver");
    Write(generator);
    Write("<br />");
    EndParagraph();
    document->SetFont("Helvetica", "", 10);
    document->SetLineHeight(4);
}

void PDFReportFile::Write(const wxString& markup)
{
    // Write("") from the End methods is a flush: it appends nothing and hands pending over once
    // their state says nothing is open.
    pending += markup;
    if (paragraphOpen || tableDepth >= 1 || pending.empty())
        return;
    wxString error;
    // Only the first error is kept; the failing block is dropped with the rest of pending, and
    // later blocks still go to the document.
    if (!document->WriteXml(pending, error) && markupError.empty())
        markupError = error;
    pending.clear();
}

void PDFReportFile::EndParagraph()
{
    if (boldOpen)
        Write("</b>");
    if (fontOpen)
        Write("</font>");
    if (paragraphOpen)
        Write("</p>");
    // The flags are cleared before the flush so Write sees no open paragraph; inside a table the
    // mark-up still waits.
    boldOpen = fontOpen = paragraphOpen = false;
    Write("");
}

void PDFReportFile::LineBreak(int n)
{
    for (int i = 0; i < n; ++i)
        Write("<br />");
}

void PDFReportFile::BeginParagraph(const wxString& style)
{
    if (paragraphOpen)
        EndParagraph();
    paragraphOpen = true;
    for (const ParagraphStyle& known : ParagraphStyles) {
        if (style == known.name) {
            Write(known.opening);
            fontOpen = known.font;
            boldOpen = known.bold;
            return;
        }
    }
    Write("<p>");
}

void PDFReportFile::WriteText(const wxString& text, bool bold)
{
    Write(bold ? "<b>" + text + "</b>" : text);
}

void PDFReportFile::BeginTable(const wxString& style)
{
    if (paragraphOpen)
        EndParagraph();
    ++tableDepth;
    paragraphOpen = false;
    Write(wxString("<table") + (style == "nofrill" ? " border=\"0\"" : " border=\"1\"") +
          " cellpadding=\"2\"><tbody>");
}

void PDFReportFile::EndTable()
{
    EndParagraph();
    // Example with one table, row and cell (depths 1, 1, 1): EndRow writes "</td></tr>", then
    // "</tbody></table><br />" follows while tableDepth is still 1, so the break joins the table's
    // block, handed over once the depth drops to 0.
    if (rowDepth >= tableDepth)
        EndRow();
    if (tableDepth > 0)
        Write("</tbody></table>");
    Write("<br />");
    // Never below 0, so a stray call cannot leave later tables unclosed.
    if (tableDepth > 0)
        --tableDepth;
    paragraphOpen = false;
    Write("");
}

void PDFReportFile::EndDocument()
{
    EndParagraph();
    while (tableDepth > 0)
        EndTable();
    rowDepth = 0;
    cellDepth = 0;
    paragraphOpen = false;
    Write("");
}

void PDFReportFile::BeginRow(const wxString&)
{
    EndParagraph();
    if (rowDepth >= tableDepth)
        EndRow();
    Write("<tr>");
    if (rowDepth < tableDepth)
        ++rowDepth;
    // Keeps cellDepth below the new row's depth, so the new row starts with no cell counted open.
    if (cellDepth >= rowDepth && cellDepth > 0)
        --cellDepth;
    paragraphOpen = false;
}

void PDFReportFile::EndRow()
{
    EndParagraph();
    if (rowDepth > 0) {
        if (cellDepth >= rowDepth)
            EndCell();
        Write("</tr>");
        --rowDepth;
    }
    if (cellDepth > rowDepth)
        cellDepth = rowDepth;
    paragraphOpen = false;
}

void PDFReportFile::BeginCell(int colspan, int rowspan, const wxString&)
{
    if (colspan <= 0 || rowspan <= 0)
        return;
    EndParagraph();
    // Closes the previous cell of this row; a row's first cell finds cellDepth below rowDepth and
    // closes nothing.
    if (cellDepth >= rowDepth)
        EndCell();
    wxString cell = "<td";
    if (colspan > 1)
        cell += wxString::Format(" colspan=\"%d\"", colspan);
    if (rowspan > 1)
        cell += wxString::Format(" rowspan=\"%d\"", rowspan);
    Write(cell + ">");
    if (cellDepth < rowDepth)
        ++cellDepth;
    paragraphOpen = false;
}

void PDFReportFile::EndCell()
{
    EndParagraph();
    if (cellDepth > 0) {
        Write("</td>");
        --cellDepth;
    }
    paragraphOpen = false;
}

void PDFReportFile::WriteCell(const wxString& text, bool bold, const wxString& paragraphStyle,
                              int colspan, int rowspan)
{
    BeginCell(colspan, rowspan, "");
    BeginParagraph(paragraphStyle);
    WriteText(text, bold);
}

void PDFReportFile::WriteRow(const wxString& tabText, const wxString& paragraphStyle)
{
    BeginRow("");
    for (const wxString& field : TabFields(tabText))
        WriteCell(field, false, paragraphStyle, 1, 1);
}

void PDFReportFile::WriteTitle(const wxString& text)
{
    if (paragraphOpen)
        EndParagraph();
    // fontOpen and boldOpen are set so that EndParagraph closes "</b></font></p>" after the title.
    paragraphOpen = true;
    Write("<p align=\"left\"><font size=\"18\"><b>");
    fontOpen = true;
    boldOpen = true;
    Write(text);
    EndParagraph();
}

void PDFReportFile::WriteImage(const wxString& name, const wxImage& image, double width, double height)
{
    if (!document)
        return;
    // Hands the open mark-up over first, so the picture is drawn after the text already written.
    if (!pending.empty())
        EndDocument();
    document->Image(name, image, document->GetX(), document->GetY(), width, height);
}
