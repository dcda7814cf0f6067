// A report written as an HTML 4.01 Transitional page in UTF-8 (no byte-order
// mark): a head with the program's style sheet, a heading with the title, a
// generator line, then the paragraphs and tables its caller asks for. Every
// piece goes straight to the file. Only the title, the generator and the
// file's path are escaped here; the other texts are finished mark-up.
// PDFReportFile offers the same operations, so one report generator drives both.
#pragma once

#include "fileio/TextFileWriter.h"

#include <wx/string.h>

class HTMLReportFile
{
public:
    // Starts the save of path, which replaces any file there only when Close
    // succeeds; the caller checks file.IsOpened(). Nothing is logged here.
    explicit HTMLReportFile(const wxString& path);
    // A page not closed leaves any old file as it was.
    ~HTMLReportFile() = default;
    HTMLReportFile(const HTMLReportFile&) = delete;
    HTMLReportFile& operator=(const HTMLReportFile&) = delete;

    void SetGenerator(const wxString& text);
    void SetTitle(const wxString& text);
    // The page head, heading and generator line; bodyBackground is a CSS colour.
    void WriteHeader(const wxString& bodyBackground);
    // n "<br>" lines; nothing for n <= 0.
    void LineBreak(int n);
    // Closes an open paragraph first; style is a class name ("mid", "top",
    // "red", "ver", "note", "nomarg") or empty.
    void BeginParagraph(const wxString& style);
    void WriteText(const wxString& text, bool bold);
    void EndParagraph();
    void BeginTable(const wxString& style);
    void EndTable();
    void BeginRow(const wxString& style);
    // Nothing at all unless colspan and rowspan are both positive.
    void BeginCell(int colspan, int rowspan, const wxString& style);
    void WriteCell(const wxString& text, bool bold, const wxString& paragraphStyle, int colspan,
                   int rowspan);
    // One plain cell per TAB-separated field; a trailing TAB gives no empty cell.
    void WriteRow(const wxString& tabText, const wxString& paragraphStyle);
    // Ends the open tables and the page.
    void EndDocument();

    // Flushes and closes the file; true when everything written reached it.
    bool Close();

    TextFileWriter file;     // callers may write finished mark-up into it
    bool paragraphOpen = false;
    int tableDepth = 0;
    wxString title = "HTML REPORT FORMAT";
    wxString generator;
    wxString path;           // normalised; empty when the path could not be normalised

private:
    void Put(const wxString& text);
};
