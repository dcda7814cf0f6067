#include "mapdata/GeoJSON.h"

#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "mapdata/XmlScan.h"

const char* const GeoJSONTypeNames[9] = {"Point",           "MultiPoint", "LineString",
                                         "MultiLineString", "Polygon",    "MultiPolygon",
                                         "GeometryCollection", "Feature", "FeatureCollection"};

int GeoJSONTypeIndex(const wxString& type)
{
    // Compared as wxString: a comparison with a narrow literal converts it
    // at every call.
    static const std::vector<wxString> names(std::begin(GeoJSONTypeNames), std::end(GeoJSONTypeNames));
    for (int i = 0; i < 9; ++i)
        if (type == names[i])
            return i;
    return -1;
}

std::string GeoJSONColourText(const wxColour& colour)
{
    static const char digits[] = "0123456789ABCDEF";
    const unsigned char channels[] = {colour.Red(), colour.Green(), colour.Blue(), colour.Alpha()};
    const int written = colour.Alpha() == wxALPHA_OPAQUE ? 3 : 4;
    std::string text = "#";
    for (int i = 0; i < written; ++i)
    {
        text += digits[channels[i] >> 4];
        text += digits[channels[i] & 15];
    }
    return text;
}

namespace {

// What the reader makes of a name's text: cut at the first line feed, HTML
// mark-up removed, entities decoded.
wxString NameFromText(wxString text)
{
    const size_t lineFeed = text.find('\n');
    if (lineFeed != wxString::npos)
        text.Truncate(lineFeed);
    return DecodeXmlEntities(StripHtmlTags(text));
}

} // namespace

void BeginGeoJSONFeature(wxJSONFile::Writer& out, const char* geometryType)
{
    out.BeginObject();
    out.Key("type");
    out.String("Feature");
    out.Key("geometry");
    out.BeginObject();
    out.Key("type");
    out.String(geometryType);
    out.Key("coordinates");
    out.BeginArray();
}

void EndGeoJSONFeature(wxJSONFile::Writer& out, const wxColour& colour, std::string_view name, bool styled)
{
    out.EndArray();
    out.EndObject();
    const std::string colourText = GeoJSONColourText(colour);
    for (const char* member : {"properties", "style"})
    {
        out.Key(member);
        out.BeginObject();
        out.Key("color");
        out.String(colourText);
        out.Key("stroke");
        out.String(colourText);
        if (!name.empty())
            for (const char* key : {"name", "title", "description"})
            {
                out.Key(key);
                out.String(name);
            }
        out.EndObject();
        if (!styled)
            break;
    }
    out.EndObject();
}

void WriteGeoJSONPointFeature(wxJSONFile::Writer& out, const LonLatAlt& position, std::string_view name,
                              const wxColour& colour)
{
    BeginGeoJSONFeature(out, "Point");
    out.Number(position.lon);
    out.Number(position.lat);
    if (position.hasAlt)
        out.Number(position.alt);
    EndGeoJSONFeature(out, colour, name);
}

wxColour GeoJSONColour(const JsonValue& object)
{
    const auto properties = object.find("properties");
    if (properties == object.end())
        return wxColour();
    for (const char* key : {"stroke", "color"})
    {
        wxString text;
        wxJSONFile::GetStringMember(*properties, key, text);
        if (!text.empty())
        {
            wxColour colour;
            colour.Set(text);
            return colour;
        }
    }
    return wxColour();
}

wxString GeoJSONName(const JsonValue& object)
{
    const char* const keys[] = {"name", "title", "description"};
    wxString name;
    for (const char* key : keys)
        if (name.empty())
            wxJSONFile::GetStringMember(object, key, name);
    const auto properties = object.find("properties");
    if (properties != object.end())
        for (const char* key : keys)
            if (name.empty())
                wxJSONFile::GetStringMember(*properties, key, name);
    return NameFromText(name);
}

std::string_view GeoJSONNameText(std::string_view name, std::string& storage)
{
    if (name.find_first_of("\n<&") == std::string_view::npos)
        return name;
    const wxString text = wxString::FromUTF8(name.data(), name.size());
    if (NameFromText(text) == text)
        return name;
    storage.clear();
    for (const char c : name)
    {
        if (c == '&')
            storage += "&amp;";
        else if (c == '<')
            storage += "&lt;";
        else if (c == '\n')
            storage += "&#10;";
        else
            storage += c;
    }
    return storage;
}

wxString JsonText(const JsonValue& value)
{
    return value.is_string() ? wxString::FromUTF8(value.get_ref<const std::string&>()) : wxString();
}
