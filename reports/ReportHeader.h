// The head of every HTML and PDF report, calculation or batch, written the
// same way through either writer, and the few pieces of mark-up in which
// the two writers differ.
#pragma once

#include "reports/HTMLReportFile.h"
#include "reports/PDFReportFile.h"

#include <wx/string.h>

struct ReportHeader
{
    wxString generator;   // the application's versioned title
    wxString title;
    wxString description; // the page's description, in bold
    wxString inputFile;   // finished mark-up; empty: no input-file line
    wxString worldModel;  // text after "World Model: "
    bool magneticModel = true;
};

// The page head: HTML on the report's light cyan page.
inline void WriteHead(HTMLReportFile& writer) { writer.WriteHeader("#e0ffff"); }
inline void WriteHead(PDFReportFile& writer) { writer.WriteHeader(); }

// A line break inside a cell, and the superscript tags.
inline const char* CellLineBreak(const HTMLReportFile&) { return "<br>"; }
inline const char* CellLineBreak(const PDFReportFile&) { return "<br/>"; }
inline const char* SuperscriptTwo(const HTMLReportFile&) { return "<sup>2</sup>"; }
inline const char* SuperscriptTwo(const PDFReportFile&) { return "<SUP>2</SUP>"; }

// "WMM-2020,  Epoch: 2025 \n": the model and the year of its evaluation.
wxString MagneticModelText();

// Generator, title, head, description, input file, models, then an open table.
template <class Writer>
void WriteReportHeader(Writer& writer, const ReportHeader& header)
{
    writer.SetGenerator(header.generator);
    writer.SetTitle(header.title);
    WriteHead(writer);
    writer.BeginParagraph("");
    writer.LineBreak(1);
    writer.WriteText(header.description, true);
    if (!header.inputFile.empty())
    {
        writer.BeginParagraph("");
        writer.WriteText("Input File: ", true);
        writer.WriteText(header.inputFile, false);
    }
    writer.BeginParagraph("");
    writer.WriteText("World Model: ", true);
    writer.WriteText(header.worldModel, false);
    if (header.magneticModel)
    {
        writer.BeginParagraph("");
        writer.WriteText("Magnetic Model: ", true);
        writer.WriteText(MagneticModelText(), false);
    }
    writer.LineBreak(2);
    writer.BeginTable("");
}
