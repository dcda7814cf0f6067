// KML 2.2 output of a map list: point placemarks for marked points, one
// line placemark per run of two or more records, the view over the first.
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include <wx/log.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>

#include "geodesy/NumberFormat.h"
#include "mapdata/KMLStyleList.h"
#include "mapdata/MapList.h"
#include "fileio/FileMessages.h"
#include "fileio/TextFileWriter.h"

namespace {

const char* const KMLNamespace = "http://www.opengis.net/kml/2.2";

// Drops the characters XML 1.0 cannot hold: the control characters but tab,
// line feed and carriage return (which the toolkit's writer escapes), and
// U+FFFE, U+FFFF.
wxString XmlSafeText(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (const wxUniChar c : text)
    {
        const wxUint32 code = c.GetValue();
        if ((code >= 0x20 && code != 0xFFFE && code != 0xFFFF) || code == '\t' || code == '\n' || code == '\r')
            out += c;
    }
    return out;
}

// The caller's comment made fit for an XML comment, which may hold no "--"
// and may not end in '-': "//" and "-->" go, runs of '-' become one '-', and
// a final '-' gets a space after it.
wxString KMLCommentText(wxString comment)
{
    comment.Replace("//", "");
    comment.Replace("-->", "");
    comment = XmlSafeText(comment);
    while (comment.Replace("--", "-") > 0)
    {
    }
    if (comment.EndsWith("-"))
        comment += ' ';
    return comment;
}

// Appends "%f" of the C library, whatever the locale.
void AppendFixed6(std::string& text, double value)
{
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    text.append(buffer, written.ptr);
}

// Appends "lon,lat,alt\n"; no altitude is written as 0.
void AppendKMLPosition(std::string& text, const MapPoint& record)
{
    AppendFixed6(text, record.lon);
    text += ',';
    AppendFixed6(text, record.lat);
    text += ',';
    AppendFixed6(text, record.alt > -9999 ? record.alt : 0);
    text += '\n';
}

// The bytes the toolkit's XML writer gives, kept in a string. Its memory
// stream grows by exactly each small write, and a realloc that cannot grow in
// place (always, under the address sanitizer) copies the whole text every
// time: a document of 1000 placemarks then took seconds to write.
class ByteStringOutputStream : public wxOutputStream
{
public:
    const std::string& Bytes() const { return bytes_; }

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        bytes_.append(static_cast<const char*>(buffer), size);
        return size;
    }
    wxFileOffset OnSysTell() const override { return static_cast<wxFileOffset>(bytes_.size()); }

private:
    std::string bytes_;
};

wxString KMLPosition(const MapPoint& record)
{
    std::string text;
    AppendKMLPosition(text, record);
    return AsciiText(text);
}

// Stands in the tree for the coordinates of a line, which go to the file
// straight from the records: the toolkit's writer would escape and convert
// 10^5 positions character by character through wide strings.
const char LineMarker = '\x01';

// Readers drop the white space at either end of a name as layout, as
// "<name>\n  Sydney\n</name>" shows, but keep it written as character
// references; the toolkit's writer cannot write those, so these markers
// stand in the tree for a space, a tab and a line feed at either end of a
// name. Like LineMarker they are bytes no other text of the document
// holds: names and the comment lose their control characters.
const char BlankMarkers[] = "\x02\x03\x04";
const std::string_view BlankReferences[] = {"&#32;", "&#9;", "&#10;"};

bool IsMarker(char c)
{
    return c >= LineMarker && c <= BlankMarkers[2];
}

// The name as it stands in the tree: XML-safe, its white space at either end marked.
wxString KMLNameText(const wxString& name)
{
    wxString text = XmlSafeText(name);
    const auto mark = [&text](size_t i) {
        const size_t blank = wxString(" \t\n").find(text[i]);
        if (blank == wxString::npos)
            return false;
        text[i] = BlankMarkers[blank];
        return true;
    };
    size_t first = 0;
    while (first < text.length() && mark(first))
        ++first;
    for (size_t last = text.length(); last > first && mark(last - 1);)
        --last;
    return text;
}

wxXmlNode* AddElement(wxXmlNode* parent, const wxString& name, const wxString& text = wxString())
{
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    if (!text.empty())
        element->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), text));
    parent->AddChild(element);
    return element;
}

void AddLookAt(wxXmlNode* document, const MapPoint& record)
{
    wxXmlNode* lookAt = AddElement(document, "LookAt");
    AddElement(lookAt, "altitudeMode", "clampToGround");
    AddElement(lookAt, "altitude", "0");
    AddElement(lookAt, "heading", "0");
    AddElement(lookAt, "tilt", "0");
    AddElement(lookAt, "range", "5000000");
    AddElement(lookAt, "longitude", FormatShortNumber(record.lon, 6));
    AddElement(lookAt, "latitude", FormatShortNumber(record.lat, 6));
}

wxString AltitudeModeText(const MapPoint& record)
{
    if (record.alt <= -9999)
        return "clampToGround";
    if (record.altMode == AltitudeAbsolute)
        return "absolute";
    if (record.altMode == AltitudeRelative)
        return "relativeToGround";
    return wxString();
}

} // namespace

wxXmlNode* MapList::AddKMLPlacemark(wxXmlNode* document, wxXmlNode*& lastChild, MapPoint record, bool line)
{
    // Appended after the last child directly: AddChild walks all siblings.
    auto* placemark = new wxXmlNode(wxXML_ELEMENT_NODE, "Placemark");
    document->InsertChildAfter(placemark, lastChild);
    lastChild = placemark;

    const wxString name = KMLNameText(record.name);
    if (!name.empty())
        AddElement(placemark, "name", name);
    wxXmlNode* style = AddElement(placemark, "Style");
    const wxString colour = KMLColourString(record.colour);
    if (!name.empty())
    {
        wxXmlNode* labelStyle = AddElement(style, "LabelStyle");
        AddElement(labelStyle, "color", colour);
        AddElement(labelStyle, "colorMode", "normal");
        AddElement(labelStyle, "scale", "2");
    }
    wxXmlNode* geometry;
    if (line)
    {
        wxXmlNode* lineStyle = AddElement(style, "LineStyle");
        AddElement(lineStyle, "color", colour);
        AddElement(lineStyle, "width", "2");
        geometry = AddElement(placemark, "LineString");
        AddElement(geometry, "tessellate", "1");
    }
    else
        geometry = AddElement(placemark, "Point");
    AddElement(geometry, "altitudeMode", AltitudeModeText(record));
    return AddElement(geometry, "coordinates", KMLPosition(record));
}

bool MapList::SaveKML(const wxString& name, const wxString& comment)
{
    if (empty())
    {
        wxLogError("Found no data to save!  ");
        return false;
    }
    if (name.empty())
        return false;

    wxXmlDocument xml;
    xml.SetFileType(wxTextFileType_Dos);
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "kml");
    root->AddAttribute("xmlns", KMLNamespace);
    xml.SetRoot(root);
    const wxString note = KMLCommentText(comment);
    if (!note.empty())
        xml.AppendToProlog(new wxXmlNode(wxXML_COMMENT_NODE, wxString(), note));

    wxXmlNode* document = AddElement(root, "Document");
    const_iterator view = begin();
    if (view->kind == CirclePoint && std::next(view) != end())
        ++view; // a circle run opens with its radius record; view its centre
    AddLookAt(document, *view);
    wxXmlNode* lastChild = document->GetChildren();

    // One walk over the records finds the marked points and the lines. A line
    // runs from its start up to the next break; its positions go to the file
    // in the place of its marker.
    std::vector<const MapPoint*> marked;
    std::vector<const_iterator> lineStarts;
    bool lineOpen = false;
    const auto isBreak = [this](const_iterator it) { return it == end() || it->kind == PathBreak; };
    for (const_iterator it = begin(); it != end(); ++it)
    {
        if (it->kind == PathBreak)
            lineOpen = false;
        // A record alone between breaks starts no line: a vertex there is
        // written as a point, or it would be lost.
        const bool alone = !lineOpen && !isBreak(it) && isBreak(std::next(it));
        if (it->kind == MarkedPoint || (alone && it->kind == PathVertex))
            marked.push_back(&*it);
        if (lineOpen || isBreak(it) || isBreak(std::next(it)))
            continue;
        if (it->kind == CirclePoint)
        {
            // Radius record, centre, then the perimeter: only the perimeter
            // is drawn, from its first point on.
            const const_iterator centre = std::next(it);
            const const_iterator perimeter = std::next(centre);
            if (isBreak(perimeter) || isBreak(std::next(perimeter)))
                continue;
            if (centre->kind == MarkedPoint)
                marked.push_back(&*centre);
            it = perimeter;
        }
        lineStarts.push_back(it);
        lineOpen = true;
    }
    for (const MapPoint* record : marked)
        AddKMLPlacemark(document, lastChild, *record, false);
    for (const const_iterator start : lineStarts)
        AddKMLPlacemark(document, lastChild, *start, true)->GetChildren()->SetContent(wxString(LineMarker));

    ByteStringOutputStream bytes;
    if (!xml.Save(bytes, 2))
    {
        FileWriteErrorMessage(name);
        return false;
    }
    const char* text = bytes.Bytes().data();
    const char* const textEnd = text + bytes.Bytes().size();
    TextFileWriter out(name);
    std::string position;
    auto line = lineStarts.begin();
    for (;;)
    {
        const char* marker = std::find_if(text, textEnd, IsMarker);
        out.Write(text, marker - text);
        if (marker == textEnd)
            break;
        if (*marker != LineMarker)
        {
            const std::string_view reference = BlankReferences[*marker - BlankMarkers[0]];
            out.Write(reference.data(), reference.size());
        }
        else
            for (const_iterator it = *line++; !isBreak(it); ++it)
            {
                position.clear();
                AppendKMLPosition(position, *it);
                out.Write(position.data(), position.size());
            }
        text = marker + 1;
    }
    return out.Finish();
}
