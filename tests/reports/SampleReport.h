// One calculation report with every kind of mark-up the report generators
// use, written through the operations that both report writers share, so
// both are judged on the same document. Names carry "&", "<", ">" and
// non-ASCII letters, prepared for mark-up as the generators prepare them.
#pragma once

#include "reports/MarkupText.h"

#include <wx/string.h>

#include <string>
#include <vector>

// The mark-up that differs between the writers' documents.
struct SampleMarkup
{
    wxString lineBreak;    // inside a column head
    wxString superscript;  // element name of the superscript
};

// Appends U+00B0, the degree sign: Degrees("12.5") gives "12.5°".
inline wxString Degrees(const char* number)
{
    return wxString(number) + wxString(L"\u00B0");
}

// The texts a reader of the finished report sees, top to bottom.
inline std::vector<std::string> SampleTextsInOrder()
{
    // Entries may stop short of a cell's whole text: "Coverage Area (km2" ends before the closing
    // parenthesis and "Forward Bearing" before the line break, so only the part before it is
    // listed. "WMM-2020, Epoch: 2026" has one blank where the body writes two, so matching it
    // needs the runs of blanks merged.
    return {"GREAT CIRCLE DISTANCE CALCULATIONS",
            "Kestrilon version 3.4",
            "Great circle distance and azimuths between two points",
            "World Model: WGS84 Ellipsoid",
            "Magnetic Model: WMM-2020, Epoch: 2026",
            "Sydney & <Bondi> Caf\u00e9",
            "Z\u00fcrich \u00ae",
            "RESULTS",
            "-33.7300\u00b0",
            "16,994.521",
            "Coverage Area (km2",
            "Forward Bearing",
            "Warning: magnetic values",
            "white = Great Circle, green = Rhumb Line"};
}

// Writer is any type with the paragraph, line break, text, table, row and cell operations called
// here; it is not constrained further.
template <class Writer>
void WriteSampleBody(Writer& writer, const SampleMarkup& markup)
{
    writer.BeginParagraph("");
    writer.LineBreak(1);
    // The flag is true for a label and false for the value written after it in the same paragraph.
    writer.WriteText("Great circle distance and azimuths between two points", true);
    writer.BeginParagraph("");
    writer.WriteText("World Model: ", true);
    writer.WriteText("WGS84 Ellipsoid \n", false);
    writer.BeginParagraph("");
    writer.WriteText("Magnetic Model: ", true);
    writer.WriteText("WMM-2020,  Epoch: 2026 \n", false);
    writer.LineBreak(2);

    writer.BeginTable("");
    writer.BeginRow("");
    // Only these two names go through MarkupText; the bytes are the UTF-8 of é, ü and ®. Every
    // other cell text is passed as mark-up as it stands.
    writer.WriteCell(MarkupText(wxString::FromUTF8("Sydney & <Bondi> Caf\xC3\xA9")), false, "top", 2, 1);
    writer.WriteCell(MarkupText(wxString::FromUTF8("Z\xC3\xBCrich \xC2\xAE")), false, "top", 2, 1);
    // The last two numbers are column span and row span: the top row spans 2 + 2 + 5 = 9 columns,
    // the second row 5 single heads plus two azimuths of 2, so also 9.
    writer.WriteCell("RESULTS", false, "top", 5, 1);
    writer.BeginRow("");
    for (const char* head : {"Latitude", "Longitude", "Latitude", "Longitude", "Distance (km)"})
        writer.WriteCell(head, true, "mid", 1, 2);
    writer.WriteCell("Forward Azimuth", true, "mid", 2, 1);
    writer.WriteCell("Reverse Azimuth", true, "mid", 2, 1);
    writer.BeginRow("");
    // These four heads fill the columns under the two azimuth heads, beside the five heads that
    // span two rows.
    for (const char* head : {"(True)", "(Magnetic)", "(True)", "(Magnetic)"})
        writer.WriteCell(head, true, "mid", 1, 1);
    // Nine values separated by tabs, one for each of the nine columns.
    writer.WriteRow(Degrees("-33.7300") + "\t" + Degrees("151.2500") + "\t" + Degrees("51.5000") +
                        "\t" + Degrees("-0.4500") + "\t16,994.521\t" + Degrees("319.6") + "\t" +
                        Degrees("306.9") + "\t" + Degrees("85.3") + "\t" + Degrees("86.1"),
                    "mid");
    writer.EndTable();

    writer.BeginTable("");
    writer.BeginRow("");
    writer.WriteCell("Distance (km)", true, "mid", 1, 1);
    // The superscript's element name comes from the writer's SampleMarkup, so the same cell works
    // for both writers.
    writer.WriteCell("Coverage Area (km<" + markup.superscript + ">2</" + markup.superscript + ">)",
                     true, "mid", 1, 1);
    // The line break mark-up also comes from the writer's SampleMarkup.
    writer.WriteCell("Forward Bearing" + markup.lineBreak + "(True)", true, "mid", 1, 1);
    writer.WriteRow("2,000.000\t12,471,254.32\t" + Degrees("12.5"), "mid");
    writer.EndTable();

    // A one-cell table of class "nofrill", which has no entry in SampleTextsInOrder.
    writer.BeginTable("nofrill");
    writer.BeginRow("");
    writer.WriteCell("no border", false, "", 1, 1);
    writer.EndTable();

    writer.BeginParagraph("note");
    // Only the opening words of this note are listed among the expected texts.
    writer.WriteText("Warning: magnetic values come from a model of the main field and can differ "
                     "from a compass reading by several degrees near local anomalies; check them "
                     "before you rely on them for navigation or survey work in the field.",
                     false);
    // The "red" and "midred" paragraphs have no entries in SampleTextsInOrder.
    writer.BeginParagraph("red");
    writer.WriteText("red text", false);
    writer.BeginParagraph("midred");
    writer.WriteText("centred red text", false);
    writer.BeginParagraph("");
    writer.LineBreak(2);
    writer.BeginParagraph("");
    // The legend comes last, after two line breaks, matching the last expected text.
    writer.WriteText("white = Great Circle, green = Rhumb Line", false);
}
