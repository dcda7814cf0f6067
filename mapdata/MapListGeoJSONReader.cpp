// GeoJSON input (RFC 7946): points become marked points, lines and polygon
// rings runs of path vertices. The reader stops at the first element that
// does not fit and says what was wrong.
#include <cmath>
#include <deque>
#include <string>

#include <wx/log.h>

#include "mapdata/GeoJSON.h"
#include "fileio/JsonTree.h"
#include "fileio/TextEscapes.h"
#include "mapdata/MapList.h"
#include "fileio/TextFileReader.h"

namespace {

// The least text of features read on a thread of their own.
const size_t FeatureBytesInPart = size_t(1) << 20;

// GeometryCollections inside one another: deeper files are refused rather
// than read with ever deeper calls.
const int MaxCollectionNesting = 100;

const char* const NotJson = "Invalid JSON file.";
const char* const NoType = "Invalid GeoJSON file: GeoJSON object missing \"type\" member.";
const char* const BadPoint = "Invalid GeoJSON file: invalid Point coordinates format.";

// An object with a "type" member, whose text goes to `type` (`storage`
// keeps a type that is no string); false after the message when the value
// is no object or has no type.
bool TypedObject(const JsonNode& value, std::string_view& type, std::string& storage)
{
    if (!value.IsObject())
    {
        wxLogError(NotJson);
        return false;
    }
    const JsonNode member = value.Find("type");
    if (!member)
    {
        wxLogError(NoType);
        return false;
    }
    type = member.IsNull() ? std::string_view() : member.TextForm(storage);
    return true;
}

// A text of the file as a message quotes it.
wxString Quoted(std::string_view text)
{
    const std::string excerpt = MessageExcerpt(text);
    return wxString::FromUTF8(excerpt.data(), excerpt.size());
}

// The colour and name in force for a geometry: its own where it has them.
void TakeOwnStyle(const JsonNode& geometry, wxColour& colour, MapPointName& name)
{
    const wxColour own = GeoJSONColour(geometry);
    if (own.IsOk())
        colour = own;
    MapPointName ownName = GeoJSONName(geometry);
    if (!ownName.empty())
        name = std::move(ownName);
}

// Reads one number of a position; false when it is no finite number.
bool PositionNumber(const JsonNode& element, double& value)
{
    if (!element.IsNumber())
        return false;
    value = element.Number();
    return std::isfinite(value);
}

// The features of one part of the "features" array, read on a thread into
// a list whose records are spliced into the whole's.
struct FeaturePart
{
    explicit FeaturePart(const MapList& whole) : list(MapList::SharingMemory{whole}) {}

    MapList list;
    bool fault = false; // list holds the features before the first that does not fit
    JsonTree faulty;    // that feature
};

} // namespace

bool MapList::LoadGeoJSON(const wxString& name)
{
    StartLoad(name);

    // The features are read while the file is parsed, into lists of their
    // own and without messages: whether they count, and what is wrong with
    // the first that does not fit, is known only once the whole document is.
    // A long array is read in parts, each on a thread of its own with a list
    // of its own, and the lists are joined in order.
    RecordAccount& account = recordMemory.Account();
    MapList features(SharingMemory{*this});
    account.Share(features.recordMemory.Account());
    JsonTree faulty; // the first feature that does not fit, read again below
    bool fault = false;
    std::deque<FeaturePart> parts; // never moved: each list keeps its memory
    wxJSONFile::ElementSink sink;
    sink.member = "features";
    sink.partBytes = FeatureBytesInPart;
    // Members nobody reads (a large "bbox" or "properties" list) are passed
    // over; a name, type or colour is read whole, whatever its value.
    sink.read = {"type", "features", "geometry", "geometries", "coordinates", "properties"};
    sink.whole = {"type", "name", "title", "description", "stroke", "color"};
    // A feature's tree counts as it is built: one of millions of positions
    // would otherwise take many times the budget before its records count.
    sink.budget = account.Budget();
    sink.join = [&] {
        for (FeaturePart& part : parts)
        {
            if (!fault)
            {
                features.splice(features.end(), part.list);
                fault = part.fault;
                if (fault)
                    std::swap(faulty, part.faulty);
            }
            part.list.clear();
            part.fault = false;
        }
    };
    sink.begin = [&] {
        sink.join();
        // The records of a reading begun again are given back into the
        // memory of the part that is filled first, for it to use again.
        MapList& first = parts.empty() ? features : parts.front().list;
        if (&first != &features)
            first.splice(first.end(), features);
        first.clear();
        fault = false;
    };
    sink.split = [&](size_t count) {
        sink.join();
        while (parts.size() > count)
            parts.pop_back();
        while (parts.size() < count)
            parts.emplace_back(*this);
        for (FeaturePart& part : parts)
        {
            part.list.defaultColour = OwnColour(defaultColour);
            account.Share(part.list.recordMemory.Account());
        }
    };
    sink.take = [&](size_t index, JsonTree& feature) {
        FeaturePart& part = parts[index];
        if (fault || part.fault)
            return;
        const size_t count = part.list.size();
        wxLogNull quiet;
        if (part.list.LoadFeature(feature.Root()))
            return;
        part.fault = true;
        part.list.resize(count);
        part.faulty = feature;
    };
    JsonTree tree;
    {
        TextFileReader file;
        if (!OpenText(file, name) || !wxJSONFile::Parse(file, tree, sink))
            return false;
    }
    const JsonNode root = tree.Root();
    std::string_view type;
    std::string storage;
    if (!TypedObject(root, type, storage))
        return false;
    const int index = GeoJSONTypeIndex(type);
    if (index < 0)
    {
        wxLogError("Invalid GeoJSON file: GeoJSON object has invalid type.\n%s\n", Quoted(type));
        return false;
    }
    if (index == GeoJSONFeature)
        return LoadFeature(root);
    if (index == GeoJSONFeatureCollection)
    {
        const JsonNode member = root.Find("features");
        if (!member)
        {
            wxLogError("Invalid GeoJSON file: FeatureCollection object missing \"features\" member.");
            return false;
        }
        if (!member.IsArray())
        {
            wxLogError("Invalid GeoJSON file: \"features\" member is not array.");
            return false;
        }
        splice(end(), features);
        return !fault || LoadFeature(faulty.Root());
    }
    return LoadGeometry(root, defaultColour, MapPointName());
}

bool MapList::LoadFeature(const JsonNode& value)
{
    std::string_view type;
    std::string storage;
    if (!TypedObject(value, type, storage))
        return false;
    if (GeoJSONTypeIndex(type) != GeoJSONFeature)
    {
        wxLogError("Invalid GeoJSON file: Expected a feature object not %s.", Quoted(type));
        return false;
    }
    const JsonNode geometry = value.Find("geometry");
    if (!geometry)
    {
        wxLogError("Invalid GeoJSON file: Feature object missing \"geometry\" member.");
        return false;
    }
    if (geometry.IsNull())
        return true; // a feature without a location
    wxColour colour = GeoJSONColour(value);
    if (!colour.IsOk())
        colour = defaultColour;
    const bool result = LoadGeometry(geometry, colour, GeoJSONName(value));
    AddBreak();
    return result;
}

bool MapList::LoadGeometry(const JsonNode& value, wxColour colour, MapPointName name, int nesting)
{
    std::string_view type;
    std::string storage;
    if (!TypedObject(value, type, storage))
        return false;
    const int index = GeoJSONTypeIndex(type);
    if (index < 0 || index > GeoJSONGeometryCollection)
    {
        wxLogError("Invalid GeoJSON file: Geometry object has invalid type.\n%s\n", Quoted(type));
        return false;
    }
    if (index == GeoJSONGeometryCollection)
    {
        const JsonNode geometries = value.Find("geometries");
        if (!geometries)
        {
            wxLogError("Invalid GeoJSON file: GeometryCollection object missing \"geometries\" member.");
            return false;
        }
        if (!geometries.IsArray())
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
        for (const JsonNode member : geometries)
        {
            const bool result = LoadGeometry(member, colour, name, nesting + 1);
            AddBreak();
            if (!result)
                return false;
        }
        return true;
    }
    const JsonNode coordinates = value.Find("coordinates");
    if (!coordinates)
    {
        wxLogError("Invalid GeoJSON file: Geometry object missing \"coordinates\" member.");
        return false;
    }
    if (!coordinates.IsArray())
    {
        wxLogError("Invalid GeoJSON file: \"coordinates\" member is not array.");
        return false;
    }
    if (coordinates.Size() == 0)
        return true;
    TakeOwnStyle(value, colour, name);
    const bool result = LoadCoordinates(coordinates, index, colour, name);
    AddBreak();
    return result;
}

bool MapList::LoadCoordinates(const JsonNode& array, int type, const wxColour& colour, const MapPointName& name)
{
    if (type == GeoJSONPoint || type == GeoJSONLinePosition)
    {
        // lon, lat and alt from the first three elements; more are ignored.
        double numbers[3] = {0, 0, -9999};
        bool valid = array.Size() >= 2;
        int i = 0;
        for (const JsonNode element : array)
        {
            if (i == 3 || !valid)
                break;
            if (i < 2 || element.IsNumber())
                valid = PositionNumber(element, numbers[i]);
            ++i;
        }
        const double lon = numbers[0], lat = numbers[1];
        if (!valid || std::fabs(lat) > 90 || std::fabs(lon) > 360)
        {
            wxLogError(BadPoint);
            return false;
        }
        MapPoint& record = emplace_back();
        record.lat = lat;
        record.lon = lon;
        record.alt = numbers[2];
        record.kind = type == GeoJSONPoint ? MarkedPoint : PathVertex;
        record.name = name;
        record.colour = colour;
        record.altMode = AltitudeAbsolute;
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
    for (const JsonNode element : array)
    {
        if (!element.IsArray())
        {
            wxLogError("Invalid GeoJSON file: invalid %s coordinates format.", shape);
            result = false;
            break;
        }
        if (element.Size() == 0)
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
