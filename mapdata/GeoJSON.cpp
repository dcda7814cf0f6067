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

JsonValue ColourProperties(const wxColour& colour)
{
    const std::string text = GeoJSONColourText(colour);
    return JsonValue{{"color", text}, {"stroke", text}};
}

// A member added to an ordered object moves the members before it by copying
// them (their keys are const), so every member stands in place before the
// coordinates, which may hold 10^5 positions, are moved in. A styled feature
// repeats its properties as "style".
JsonValue Feature(const char* geometryType, JsonValue coordinates, JsonValue properties, bool styled = false)
{
    JsonValue feature{{"type", "Feature"},
                      {"geometry", {{"type", geometryType}, {"coordinates", nullptr}}},
                      {"properties", properties}};
    if (styled)
        feature["style"] = std::move(properties);
    feature["geometry"]["coordinates"] = std::move(coordinates);
    return feature;
}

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

void WriteGeoJSONPointFeature(wxJSONFile::Writer& out, const LonLatAlt& position, std::string_view name,
                              const wxColour& colour)
{
    // The members in the order Feature gives every other feature.
    out.BeginObject();
    out.Key("type");
    out.String("Feature");
    out.Key("geometry");
    out.BeginObject();
    out.Key("type");
    out.String("Point");
    out.Key("coordinates");
    out.BeginArray();
    out.Number(position.lon);
    out.Number(position.lat);
    if (position.hasAlt)
        out.Number(position.alt);
    out.EndArray();
    out.EndObject();
    out.Key("properties");
    out.BeginObject();
    const std::string colourText = GeoJSONColourText(colour);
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
    out.EndObject();
}

JsonValue GeoJSONMultiPointFeature(JsonValue positions, const wxColour& colour)
{
    return Feature("MultiPoint", std::move(positions), ColourProperties(colour));
}

JsonValue GeoJSONLineFeature(JsonValue lines, const wxColour& colour)
{
    return Feature("MultiLineString", std::move(lines), ColourProperties(colour), true);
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
