// A report as a landscape A4 PDF document. The report is built as mark-up
// (see PdfDocument::WriteXml) collected in `pending` and handed to the
// document one whole top-level block at a time: a closed paragraph, or a
// whole table when its outermost table ends. HTMLReportFile offers the same
// operations under the same names, so one report generator drives both;
// this writer adds raw mark-up (Write), a title block, pictures and Close.
// Texts other than the title and the generator must be finished mark-up.
#pragma once

#include "pdf/PdfDocument.h"

#include <wx/image.h>
#include <wx/string.h>

#include <memory>

class PDFReportFile
{
public:
    // Creates the document with its first page; the file is written by Close
    // (or by destruction). An empty fileName gives a writer that cannot save.
    explicit PDFReportFile(const wxString& fileName);
    // Close, when it has not run.
    ~PDFReportFile();
    PDFReportFile(const PDFReportFile&) = delete;
    PDFReportFile& operator=(const PDFReportFile&) = delete;

    // Ends the document and saves it; true when the file was written whole.
    // A document that dropped mark-up (markupError) is not saved. Runs once:
    // later calls return false.
    bool Close();

    void SetGenerator(const wxString& text);
    void SetTitle(const wxString& text);
    // Document information, title block, generator line and body font.
    void WriteHeader();
    // Appends mark-up; hands the pending mark-up over when no paragraph and no table is open.
    void Write(const wxString& markup);
    void LineBreak(int n);
    // style: "red", "mid", "midred", "top", "ver", "note"; anything else is plain.
    void BeginParagraph(const wxString& style);
    void WriteText(const wxString& text, bool bold);
    // Borderless for the style "nofrill", else bordered.
    void BeginTable(const wxString& style);
    void EndTable();
    void EndDocument();
    void BeginRow(const wxString& style);
    void EndRow();
    void BeginCell(int colspan, int rowspan, const wxString& style);
    void EndCell();
    void WriteCell(const wxString& text, bool bold, const wxString& paragraphStyle, int colspan,
                   int rowspan);
    // One plain cell per TAB-separated field; the row stays open.
    void WriteRow(const wxString& tabText, const wxString& paragraphStyle);
    // An 18-point bold left-aligned paragraph.
    void WriteTitle(const wxString& text);
    // Ends the document's open mark-up, then draws the picture at the current
    // position, width by height millimetres (0: from the picture's proportions).
    void WriteImage(const wxString& name, const wxImage& image, double width, double height);

    wxString fileName;  // emptied by Close
    std::unique_ptr<PdfDocument> document;
    bool paragraphOpen = false;
    int rowDepth = 0;   // never above tableDepth
    int cellDepth = 0;  // never above rowDepth
    int tableDepth = 0;
    wxString title = "REPORT TITLE";
    wxString generator;
    wxString pending;   // mark-up not yet handed to the document
    bool fontOpen = false;
    bool boldOpen = false;
    wxString markupError; // why the first block the document could not read was dropped

private:
    // Closes the open paragraph's elements and hands the mark-up over when it may.
    void EndParagraph();
};
