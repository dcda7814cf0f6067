/*
 * Reads and writes the GeoJSON members that a map list uses: type names, feature objects, colours
 * and names. Writers open a feature with BeginGeoJSONFeature, write coordinates into the open
 * array, and close it with EndGeoJSONFeature, which closes that array and the geometry before the
 * properties. Readers take the colour and name from a parsed JsonNode, and GeoJSONNameText escapes
 * a name just enough for GeoJSONName to read it back unchanged. GeoJSONColour may run on several
 * threads, so it serialises the toolkit's conversion and returns a colour that shares no data.
 */
#include "mapdata/GeoJSON.h"

#include <mutex>

#include "fileio/XmlScan.h"

// The order matches the GeoJSONType enum, whose values are indexes into this array.
const char* const GeoJSONTypeNames[9] = {"Point",           "MultiPoint", "LineString",
                                         "MultiLineString", "Polygon",    "MultiPolygon",
                                         "GeometryCollection", "Feature", "FeatureCollection"};

// The comparison is case-sensitive, so "point" gives -1.
int GeoJSONTypeIndex(std::string_view type)
{
    for (int i = 0; i < 9; ++i)
        if (type == GeoJSONTypeNames[i])
            return i;
    return -1;
}

std::string GeoJSONColourText(const wxColour& colour)
{
    static const char digits[] = "0123456789ABCDEF";
    const unsigned char channels[] = {colour.Red(), colour.Green(), colour.Blue(), colour.Alpha()};
    // Alpha is written only when the colour is not opaque: opaque red 255, green 128, blue 0 gives
    // "#FF8000", and with alpha 64 it gives "#FF800040".
    const int written = colour.Alpha() == wxALPHA_OPAQUE ? 3 : 4;
    std::string text = "#";
    for (int i = 0; i < written; ++i)
    {
        // The high nibble comes first, then the low one.
        text += digits[channels[i] >> 4];
        text += digits[channels[i] & 15];
    }
    return text;
}

namespace {

// What the reader makes of a name's text: HTML mark-up removed, entities
// decoded. Line breaks stay, as other readers keep them.
wxString NameFromText(const wxString& text)
{
    return DecodeXmlEntities(StripHtmlTags(text));
}

// Whether NameFromText may find anything to change in the UTF-8 text.
bool MayChangeOnReading(std::string_view text)
{
    return text.find_first_of("<&") != std::string_view::npos;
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
    // The coordinates array is left open, and EndGeoJSONFeature closes it and the geometry object.
    out.BeginArray();
}

void EndGeoJSONFeature(wxJSONFile::Writer& out, const wxColour& colour, std::string_view name, bool styled)
{
    out.EndArray();
    out.EndObject();
    const std::string colourText = GeoJSONColourText(colour);
    // The same object is written as "properties" and, only when styled, again as "style";
    // otherwise the loop breaks after its first pass.
    for (const char* member : {"properties", "style"})
    {
        out.Key(member);
        out.BeginObject();
        out.Key("color");
        out.String(colourText);
        out.Key("stroke");
        out.String(colourText);
        // A name is repeated under three keys, and an empty name writes none of them.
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
    // The default styled of false means a point gets no "style" member.
    EndGeoJSONFeature(out, colour, name);
}

wxColour GeoJSONColour(const JsonNode& object)
{
    const JsonNode properties = object.Find("properties");
    std::string storage;
    // "stroke" is tried before "color", and a missing, null or empty member falls through to the
    // next key.
    for (const char* key : {"stroke", "color"})
    {
        const JsonNode member = properties.Find(key);
        const std::string_view text = member && !member.IsNull() ? member.TextForm(storage) : std::string_view();
        if (!text.empty())
        {
            // The toolkit's conversion fills its colour database on first
            // use and copies colours out of it: one thread at a time.
            static std::mutex converting;
            const wxString name = wxString::FromUTF8(text.data(), text.size());
            // The lock is taken only around the toolkit's conversion, after the UTF-8 decoding.
            const std::lock_guard<std::mutex> lock(converting);
            wxColour colour;
            colour.Set(name);
            // The copy from OwnColour shares no reference with the colour the conversion produced.
            return OwnColour(colour);
        }
    }
    return wxColour();
}

wxColour OwnColour(const wxColour& colour)
{
    wxColour own;
    // Building from the channels gives a fresh colour instead of a shared reference, and an
    // invalid colour stays default-constructed.
    if (colour.IsOk())
        own.Set(colour.Red(), colour.Green(), colour.Blue(), colour.Alpha());
    return own;
}

MapPointName GeoJSONName(const JsonNode& object)
{
    std::string storage;
    std::string_view text;
    // The object's own members come first, then those of its properties, each in the order name,
    // title, description. The first non-empty text wins.
    for (const JsonNode& from : {object, object.Find("properties")})
        for (const char* key : {"name", "title", "description"})
        {
            const JsonNode member = from.Find(key);
            if (text.empty() && member && !member.IsNull())
                text = member.TextForm(storage);
        }
    MapPointName name;
    // Most names hold nothing the reading changes, and are taken as they are.
    if (!MayChangeOnReading(text))
        name.AssignUtf8(text);
    else
        name = NameFromText(wxString::FromUTF8(text.data(), text.size()));
    return name;
}

std::string_view GeoJSONNameText(std::string_view name, std::string& storage)
{
    if (!MayChangeOnReading(name))
        return name;
    const wxString text = wxString::FromUTF8(name.data(), name.size());
    // The name is escaped only when reading it would alter it; otherwise it is written as it is.
    if (NameFromText(text) == text)
        return name;
    storage.clear();
    // NameFromText strips tags before it decodes entities, so the references written here are
    // decoded back to '&' and '<' instead of being taken as mark-up.
    for (const char c : name)
    {
        if (c == '&')
            storage += "&amp;";
        else if (c == '<')
            storage += "&lt;";
        else
            storage += c;
    }
    return storage;
}
