// Map data: the records of a file or of a calculated path in order, with a
// PathBreak record ending every run, and the state its readers keep while
// they read. Every map data file is read and written through LoadData and
// SaveData, which choose the format by the file's extension.
#pragma once

#include "geodesy/World.h"
#include "mapdata/MapPoint.h"
#include "mapdata/RecordMemory.h"
#include "fileio/wxJSONFile.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <functional>
#include <list>
#include <memory_resource>
#include <string_view>
#include <utility>
#include <vector>

class GeoJSONRun;
class JsonNode;
class MemoryBudget;
class TextBuffer;
class TextFileReader;
class wxXmlNode;
struct LonLatAlt;

// The memory of a list's records, made before the list and gone after it.
// During a load the records it holds count against the load's budget: a
// load stops as a file too large once they would take more than LoadLimit.
struct MapListMemory
{
    MapListMemory() = default;
    explicit MapListMemory(const RecordMemory* sharing) : recordMemory(sharing) {}
    MapListMemory(const MapListMemory&) : MapListMemory() {}
    MapListMemory& operator=(const MapListMemory&) { return *this; } // each list keeps its own

    RecordMemory recordMemory;
};

class MapList : private MapListMemory, public std::pmr::list<MapPoint>
{
public:
    // The path export's save dialog wildcard.
    static const wxString MapListSaveFilter;
    // The site and batch commands' open dialog wildcard.
    static const wxString MapListOpenFilter;
    // Default extension of a map data file: "maplist".
    static const wxString MapListExtension;
    static const wxString MapListSaveTitle;

    MapList();
    // A copy holds its records in memory of its own.
    MapList(const MapList& other);
    MapList& operator=(const MapList&) = default;
    // An empty list whose records may be spliced to and from those of
    // `other`, while each is filled on a thread of its own.
    struct SharingMemory
    {
        const MapList& with;
    };
    explicit MapList(SharingMemory sharing);
    virtual ~MapList();

    // Replaces the records by those of the file: "amg", "gpx", "kml", "json"
    // and "geojson" files (in any letter case) by their own readers, every
    // other file as point-list text. True when the file was read.
    bool LoadData(const wxString& fileName);
    // Writes all records: "kml" as KML, "json" and "geojson" as GeoJSON,
    // anything else as point-list text. comment may span several lines.
    // False, after a message, when nothing or not all was written.
    bool SaveData(const wxString& fileName, const wxString& comment);

    // Appends a break unless the list is empty or already ends with one.
    void AddBreak();
    // Removes all records and empties fileName; the reader state stays.
    void Clear();

    // Applies one line of point-list text to the list and the reader state;
    // true when the line was rejected and loading must stop.
    bool AddFromString(const wxString& line);

    // Paths of 101 PathVertex records (start, 99 points at i/100 of the
    // distance, end), then a break. Degrees, km.
    void AddGeodesicPathEllipsoid(double lat1, double lon1, double lat2, double lon2,
                                  const wxColour& colour);
    void AddGeodesicPathSphere(double lat1, double lon1, double lat2, double lon2,
                               const wxColour& colour);
    void AddRhumbLine(double lat1, double lon1, double lat2, double lon2, bool ellipsoid,
                      const wxColour& colour);
    // A break, then (for a radius above 0 km) the circle run: the radius
    // record, the centre, 361 perimeter points at bearings 0..360 (the last
    // named), then a break. alt in metres or NoAltitude.
    void AddCircle(double lat, double lon, double radius, const wxColour& colour,
                   const wxString& name, bool ellipsoid, double alt, int altMode);

    wxString fileName;                  // the file last read, or last written as point-list text
    wxColour defaultColour = ColourWhite; // the colour every load starts from
    bool newSegment = false;            // the next point read starts a new spoke group
    bool breakEachPoint = false;        // "L": a break after every point read
    int currentKind = PathVertex;       // MapPointKind of the points read
    bool spokeMode = false;             // "S": every point read is joined to hub
    wxColour currentColour = ColourWhite;
    double radius = 0;                  // "R": circle radius, km
    MapPoint hub;                       // first point of the current spoke group
    int amgDatum = DatumAMG66;          // AmgDatum of grid coordinates read
    int altitudeMode = AltitudeAbsolute; // given to points read; the writer's running mode
    bool relativeAltitudeWritten = false; // the GeoJSON writer wrote a relative altitude

private:
    struct FileFormat;
    static const FileFormat* FindFormat(const wxString& fileName);

    // The reset every reader does first.
    void ResetReaderState();
    // Every reader starts so: reader state reset, default colour, empty list, the file named.
    void StartLoad(const wxString& name);
    // AddFromString on a line in a buffer, which it consumes.
    bool AddFromText(TextBuffer& text);
    // How a data line was taken: placed, rejected, or to be read again whole.
    enum class DataLine { Placed, Rejected, Whole };
    // A data line of point-list text, trimmed. `tail`: the rest of a long
    // line, UTF-8 trimmed at its end, of which `text` holds the head; Whole
    // when the line cannot be read so.
    DataLine ReadDataLine(TextBuffer& text, std::string_view tail);
    // Opens a file for a load: the text it holds counts in the load's budget.
    bool OpenText(TextFileReader& reader, const wxString& name);
    // Gives `read` the unread text and then the tail of a line ReadLineHead
    // cut, as UTF-8: a quoted name that may close in the tail is read so.
    void ReadOnInUtf8(const TextBuffer& text, std::string_view tail,
                      const std::function<void(std::string_view)>& read);
    // Reads a line that ReadLineHead cut, whole in wide characters after all
    // (a quoted name that may close in its rest), with `read`; its copies
    // count in the load's budget while they are held.
    DataLine ReadWholeLine(std::string_view bytes, const MemoryBudget* budget,
                           const std::function<DataLine(TextBuffer&)>& read);
    // False when the point lies beyond |lat| 90 or |lon| 360 (or is no number at all).
    static bool InRange(const MapPoint& point);
    // Logs that `line` (trimmed here, and cut when long) holds a point out of range.
    static void OutOfRangeMessage(const wxString& line);
    // Appends a point read from a file as the reader state says: a spoke
    // from the hub, a circle around it, or the point itself (moved in).
    void PlacePoint(MapPoint& point);

    bool LoadPointList(const wxString& fileName);
    bool SavePointList(const wxString& fileName, const wxString& comment);
    // The other formats, each in a file of its own.
    bool LoadAMG(const wxString& fileName);
    bool LoadGPX(const wxString& fileName);
    bool LoadKML(const wxString& fileName);
    bool LoadGeoJSON(const wxString& fileName);
    bool SaveKML(const wxString& fileName, const wxString& comment);
    bool SaveGeoJSON(const wxString& fileName, const wxString& comment);

    // A line of a grid list as ReadLineHead gives it, its `tail` beyond the head;
    // may read the further lines of a split record from `in`.
    DataLine AddFromAMGString(TextBuffer& text, std::string_view tail, TextFileReader& in);

    // Appends a placemark after `lastChild` of the KML Document element and
    // makes it the last child; returns its coordinates element.
    wxXmlNode* AddKMLPlacemark(wxXmlNode* document, wxXmlNode*& lastChild, MapPoint record, bool line);

    // The position [lon, lat(, alt)] of a record; notes a relative altitude.
    LonLatAlt GeoJSONPosition(const MapPoint& record);
    // The positions after `from` up to `to`, about one per degree along the
    // WGS84 geodesic.
    void AddGeoJSONSegment(GeoJSONRun& run, const MapPoint& from, const MapPoint& to);
    // The features of the records, each written as soon as it is made.
    void WriteGeoJSONFeatures(wxJSONFile::Writer& out);
    // Feeds `run` the records of `colour` from `it` on (with `previous` the
    // vertex the next one joins), adding the records to become point
    // features to `named` when given; returns the first record of another
    // colour, or the end.
    const_iterator WalkGeoJSONColour(const_iterator it, MapPointColour colour, const MapPoint*& previous,
                                     GeoJSONRun& run, std::vector<const MapPoint*>* named);
    bool LoadFeature(const JsonNode& value);
    // nesting: how many GeometryCollections enclose the geometry.
    bool LoadGeometry(const JsonNode& value, wxColour colour, MapPointName name, int nesting = 0);
    // type: a GeoJSONType, or GeoJSONLinePosition for one position of a line.
    bool LoadCoordinates(const JsonNode& array, int type, const wxColour& colour, const MapPointName& name);
};
