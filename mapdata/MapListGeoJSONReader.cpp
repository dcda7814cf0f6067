// GeoJSON input (RFC 7946): points become marked points, lines and polygon
// rings runs of path vertices. The reader stops at the first element that
// does not fit and says what was wrong.
#include <cmath>

#include <nlohmann/json.hpp>

#include <wx/log.h>

#include "mapdata/GeoJSON.h"
#include "mapdata/MapList.h"
#include "mapdata/TextFileReader.h"

namespace {

// GeometryCollections inside one another: deeper files are refused rather
// than read with ever deeper calls.
const int MaxCollectionNesting = 100;

const char* const NotJson = "Invalid JSON file.";
const char* const NoType = "Invalid GeoJSON file: GeoJSON object missing \"type\" member.";
const char* const BadPoint = "Invalid GeoJSON file: invalid Point coordinates format.";

// An object with a "type" member, whose text goes to `type`; false after
// the message when the value is no object or has no type.
bool TypedObject(const JsonValue& value, wxString& type)
{
    if (!value.is_object())
    {
        wxLogError(NotJson);
        return false;
    }
    if (!value.contains("type"))
    {
        wxLogError(NoType);
        return false;
    }
    wxJSONFile::GetStringMember(value, "type", type);
    return true;
}

// The colour and name in force for a geometry: its own where it has them.
void TakeOwnStyle(const JsonValue& geometry, wxColour& colour, wxString& name)
{
    const wxColour own = GeoJSONColour(geometry);
    if (own.IsOk())
        colour = own;
    const wxString ownName = GeoJSONName(geometry);
    if (!ownName.empty())
        name = ownName;
}

// Reads one number of a position; false when it is no finite number.
bool PositionNumber(const JsonValue& element, double& value)
{
    if (!element.is_number())
        return false;
    value = element.get<double>();
    return std::isfinite(value);
}

} // namespace

bool MapList::LoadGeoJSON(const wxString& name)
{
    StartLoad(name);

    // The features are read while the file is parsed, into a list of their
    // own and without messages: whether they count, and what is wrong with
    // the first that does not fit, is known only once the whole document is.
    MapList features;
    features.defaultColour = defaultColour;
    JsonValue faulty; // the first feature that does not fit, read again below
    bool fault = false;
    wxJSONFile::ElementSink sink;
    sink.member = "features";
    sink.begin = [&] {
        features.clear();
        fault = false;
    };
    sink.take = [&](JsonValue& feature) {
        if (fault)
            return;
        const size_t count = features.size();
        wxLogNull quiet;
        if (features.LoadFeature(feature))
            return;
        fault = true;
        features.resize(count);
        faulty = std::move(feature);
    };
    JsonValue root;
    {
        TextFileReader file;
        if (!file.Open(name) || !wxJSONFile::LoadFromText(file.Text(), root, sink))
            return false;
    }
    wxString type;
    if (!TypedObject(root, type))
        return false;
    const int index = GeoJSONTypeIndex(type);
    if (index < 0)
    {
        wxLogError("Invalid GeoJSON file: GeoJSON object has invalid type.\n%s\n", type);
        return false;
    }
    if (index == GeoJSONFeature)
        return LoadFeature(root);
    if (index == GeoJSONFeatureCollection)
    {
        const auto member = root.find("features");
        if (member == root.end())
        {
            wxLogError("Invalid GeoJSON file: FeatureCollection object missing \"features\" member.");
            return false;
        }
        if (!member->is_array())
        {
            wxLogError("Invalid GeoJSON file: \"features\" member is not array.");
            return false;
        }
        splice(end(), features);
        return !fault || LoadFeature(faulty);
    }
    return LoadGeometry(root, defaultColour, wxString());
}

bool MapList::LoadFeature(const JsonValue& value)
{
    wxString type;
    if (!TypedObject(value, type))
        return false;
    if (GeoJSONTypeIndex(type) != GeoJSONFeature)
    {
        wxLogError("Invalid GeoJSON file: Expected a feature object not %s.", type);
        return false;
    }
    const auto geometry = value.find("geometry");
    if (geometry == value.end())
    {
        wxLogError("Invalid GeoJSON file: Feature object missing \"geometry\" member.");
        return false;
    }
    if (geometry->is_null())
        return true; // a feature without a location
    wxColour colour = GeoJSONColour(value);
    if (!colour.IsOk())
        colour = defaultColour;
    const bool result = LoadGeometry(*geometry, colour, GeoJSONName(value));
    AddBreak();
    return result;
}

bool MapList::LoadGeometry(const JsonValue& value, wxColour colour, wxString name, int nesting)
{
    wxString type;
    if (!TypedObject(value, type))
        return false;
    const int index = GeoJSONTypeIndex(type);
    if (index < 0 || index > GeoJSONGeometryCollection)
    {
        wxLogError("Invalid GeoJSON file: Geometry object has invalid type.\n%s\n", type);
        return false;
    }
    if (index == GeoJSONGeometryCollection)
    {
        const auto geometries = value.find("geometries");
        if (geometries == value.end())
        {
            wxLogError("Invalid GeoJSON file: GeometryCollection object missing \"geometries\" member.");
            return false;
        }
        if (!geometries->is_array())
        {
            wxLogError("Invalid GeoJSON file: \"geometries\" member is not array.");
            return false;
        }
        if (nesting >= MaxCollectionNesting)
        {
            wxLogError("Invalid GeoJSON file: GeometryCollection objects nested more than %d deep.",
                       MaxCollectionNesting);
            return false;
        }
        TakeOwnStyle(value, colour, name);
        for (const JsonValue& member : *geometries)
        {
            const bool result = LoadGeometry(member, colour, name, nesting + 1);
            AddBreak();
            if (!result)
                return false;
        }
        return true;
    }
    const auto coordinates = value.find("coordinates");
    if (coordinates == value.end())
    {
        wxLogError("Invalid GeoJSON file: Geometry object missing \"coordinates\" member.");
        return false;
    }
    if (!coordinates->is_array())
    {
        wxLogError("Invalid GeoJSON file: \"coordinates\" member is not array.");
        return false;
    }
    if (coordinates->empty())
        return true;
    TakeOwnStyle(value, colour, name);
    const bool result = LoadCoordinates(*coordinates, index, colour, name);
    AddBreak();
    return result;
}

bool MapList::LoadCoordinates(const JsonValue& array, int type, const wxColour& colour, const wxString& name)
{
    if (type == GeoJSONPoint || type == GeoJSONLinePosition)
    {
        double lon, lat, alt = -9999;
        if (array.size() < 2 || !PositionNumber(array[0], lon) || !PositionNumber(array[1], lat)
            || (array.size() > 2 && array[2].is_number() && !PositionNumber(array[2], alt))
            || std::fabs(lat) > 90 || std::fabs(lon) > 360)
        {
            wxLogError(BadPoint);
            return false;
        }
        MapPoint record;
        record.lat = lat;
        record.lon = lon;
        record.alt = alt;
        record.kind = type == GeoJSONPoint ? MarkedPoint : PathVertex;
        record.name = name;
        record.colour = colour;
        record.altMode = AltitudeAbsolute;
        push_back(record);
        return true;
    }

    int elementType;
    const char* shape;
    switch (type)
    {
    case GeoJSONMultiPoint:
        elementType = GeoJSONPoint;
        shape = "MultiPoint";
        break;
    case GeoJSONLineString:
        elementType = GeoJSONLinePosition;
        shape = "LineString";
        break;
    case GeoJSONMultiPolygon:
        elementType = GeoJSONPolygon;
        shape = "MultiLineString";
        break;
    default: // MultiLineString and Polygon: arrays of lines
        elementType = GeoJSONLineString;
        shape = "MultiLineString";
        break;
    }
    bool result = true;
    for (const JsonValue& element : array)
    {
        if (!element.is_array())
        {
            wxLogError("Invalid GeoJSON file: invalid %s coordinates format.", shape);
            result = false;
            break;
        }
        if (element.empty())
            continue;
        result = LoadCoordinates(element, elementType, colour, name);
        if (type != GeoJSONLineString)
            AddBreak();
        if (!result)
            break;
    }
    if (type == GeoJSONLineString)
        AddBreak();
    return result;
}
