/*
 * Writes the report's HTML through Put straight into a TextFileWriter, with no buffering of its
 * own. SetGenerator and SetTitle store escaped texts that WriteHeader reads, so they come first;
 * paragraphs, tables, rows and cells follow, then EndDocument and Close. paragraphOpen and
 * tableDepth record what is open. A paragraph gets "</p>" when EndParagraph, BeginParagraph or
 * BeginTable closes it, while cells, rows and paragraphs left open inside cells end by HTML's
 * implied tags. EndDocument closes every table still counted open.
 */
#include "reports/HTMLReportFile.h"

#include "fileio/FilePaths.h"
#include "reports/MarkupText.h"
#include "reports/TabFields.h"

// The caller reports a failure in the program's own words.
HTMLReportFile::HTMLReportFile(const wxString& outputPath)
    : file(outputPath, FailureReport::ByCaller), path(NormalisedPath(outputPath))
{
}

void HTMLReportFile::Put(const wxString& text)
{
    file.Write(text);
}

void HTMLReportFile::SetGenerator(const wxString& text)
{
    generator = MarkupText(text);
}

void HTMLReportFile::SetTitle(const wxString& text)
{
    title = MarkupText(text);
}

void HTMLReportFile::WriteHeader(const wxString& bodyBackground)
{
    Put("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
        "\"http://www.w3.org/TR/html4/loose.dtd\">\n"
        "<html>\n"
        "\t<head>\n"
        "\t\t<meta http-equiv=\"CONTENT-TYPE\" content=\"text/html; charset=UTF-8\">\n");
    // The path is escaped as well, since a file name may hold "&" or "<"; an empty normalised path
    // leaves the title starting with " - ".
    Put("\t\t<title>" + MarkupText(path) + " - " + title + " - " + generator + "</title>\n");
    // MarkupText has turned '"' into "&quot;", so the generator cannot end the attribute value.
    Put("\t\t<meta name=\"GENERATOR\" content=\"" + generator + "\">\n");
    Put("\t\t<meta name=\"ROBOTS\" content=\"NOINDEX,NOFOLLOW\">\n"
        "\t\t<style type=\"text/css\">\n"
        "\t\t<!--\n");
    // bodyBackground goes in as given, unescaped.
    Put("\t\t\tbody { background:" + bodyBackground + "; color:black; margin-left:80px;}\n");
    Put("\t\t\ttable { border: solid blue; border-width:1px; padding:0; border-spacing:0; "
        "margin-left:auto; margin-right:auto; text-align:center; float:left;}\n"
        "\t\t\ttable.nofrill { border: none;}\n"
        "\t\t\tTP,TD { border: solid black; border-width:1px; padding:2px;}\n"
        "\t\t\tTP.nofrill,TD.nofrill { border: none;}\n"
        "\t\t\tH1 { color: black; background: none; font-weight: bold; font-family: \"Arial\", "
        "sans-serif; font-size: 18pt; text-align:left; margin-top:0px; margin-bottom:6pt;}\n"
        "\t\t\tH2 { color: black; background: none; font-weight: bold; font-family: \"Arial\", "
        "sans-serif; font-size: 16pt; text-align:left; margin-top:6pt; margin-bottom:6pt; }\n"
        "\t\t\tH3 { color: black; background: none; font-weight: bold; font-family: \"Arial\", "
        "sans-serif; font-size: 10pt; text-align:left; margin-top:10pt; margin-bottom:1pt;}\n"
        "\t\t\tP { margin-top:2pt; margin-bottom:2pt; margin-left:6pt; margin-right:6pt; "
        "font-family: \"Arial\", sans-serif; font-size: 10pt; text-align:left; }\n"
        "\t\t\tTD P {text-align:left; }\n"
        "\t\t\tTD P.red {text-align:center; background-color:#e00000;}\n"
        "\t\t\tP.mid,TD P.mid {text-align:center; }\n"
        "\t\t\tP.top,TD P.top {text-align:center; font-size: 12pt; font-weight:bold;}\n"
        "\t\t\tP.ver {font-size: 8pt;}\n"
        "\t\t\tP.note {font-size: 8pt; width:700px; text-align:justify; }\n"
        "\t\t\tP.nomarg {margin-left:0px;}\n"
        "\t\t-->\n"
        "\t\t</style>\n"
        "\t</head>\n"
        "<body>\n\n");
    Put("<h1>" + title + "</h1>\n");
    Put("<p class=\"ver\">" + generator + "<br></p>\n\n");
}

void HTMLReportFile::LineBreak(int n)
{
    for (int i = 0; i < n; ++i)
        Put("<br>\n");
}

void HTMLReportFile::BeginParagraph(const wxString& style)
{
    // Paragraphs never nest; with none open this writes nothing.
    EndParagraph();
    Put(style.empty() ? wxString("<p>") : "<p class=\"" + style + "\">");
    paragraphOpen = true;
}

void HTMLReportFile::WriteText(const wxString& text, bool bold)
{
    Put(bold ? "<b>" + text + "</b>" : text);
}

void HTMLReportFile::EndParagraph()
{
    if (paragraphOpen)
        Put("</p>\n");
    paragraphOpen = false;
}

void HTMLReportFile::BeginTable(const wxString& style)
{
    EndParagraph();
    Put("\n<table " + (style.empty() ? wxString() : "class=\"" + style + "\" ") + ">\n");
    ++tableDepth;
}

void HTMLReportFile::EndTable()
{
    // Rows, cells and paragraphs in cells end by the implied end tags of HTML.
    // Never below 0, so a stray call cannot leave later tables unclosed.
    if (tableDepth > 0) {
        Put("\n</table>&nbsp;\n");
        --tableDepth;
    }
    // Tables float left in the style sheet; this break keeps what follows below the table, and it
    // is written even when no table was counted.
    Put("<br style=\"clear:left\">\n");
    paragraphOpen = false;
}

void HTMLReportFile::BeginRow(const wxString& style)
{
    Put("\n<tr" + (style.empty() ? wxString() : " class=\"" + style + "\" ") + ">\n");
    // A paragraph left open in the previous row's cell ends by HTML's implied tags, so no "</p>"
    // is owed for it.
    paragraphOpen = false;
}

void HTMLReportFile::BeginCell(int colspan, int rowspan, const wxString& style)
{
    // A zero or negative span writes nothing and leaves paragraphOpen as it was.
    if (colspan <= 0 || rowspan <= 0)
        return;
    wxString cell = "\n\t<td";
    if (!style.empty())
        cell += " class=\"" + style + "\"";
    // A span of 1 is HTML's default, so only larger spans get an attribute.
    if (colspan > 1)
        cell += wxString::Format(" colspan=\"%d\"", colspan);
    if (rowspan > 1)
        cell += wxString::Format(" rowspan=\"%d\"", rowspan);
    Put(cell + ">");
    paragraphOpen = false;
}

void HTMLReportFile::WriteCell(const wxString& text, bool bold, const wxString& paragraphStyle,
                               int colspan, int rowspan)
{
    // The cell and its paragraph stay open for the next cell or row to end: WriteCell("RESULTS",
    // false, "top", 5, 1) writes <td colspan="5"><p class="top">RESULTS.
    BeginCell(colspan, rowspan, "");
    BeginParagraph(paragraphStyle);
    WriteText(text, bold);
}

void HTMLReportFile::WriteRow(const wxString& tabText, const wxString& paragraphStyle)
{
    BeginRow("");
    for (const wxString& field : TabFields(tabText))
        WriteCell(field, false, paragraphStyle, 1, 1);
}

void HTMLReportFile::EndDocument()
{
    // Each table closed here also gets its clear:left break.
    while (tableDepth > 0)
        EndTable();
    Put("\n</body>\n</html>\n");
    paragraphOpen = false;
}

bool HTMLReportFile::Close()
{
    // Put checks nothing, so Finish's result is the one report of a failed write.
    return file.Finish();
}
