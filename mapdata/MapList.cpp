#include "mapdata/MapList.h"

#include "fileio/FileMessages.h"
#include "fileio/FilePaths.h"
#include "fileio/TextFileReader.h"

#include <wx/log.h>

#include <new>

const wxString MapList::MapListSaveFilter =
    "MapList Files (*.maplist)|*.maplist|MapList Text Files (*.maplist.txt)|*.maplist.txt|"
    "Text Files (*.txt)|*.txt|Comma Separated (*.csv)|*.csv|Keyhole Markup Format (*.kml)|*.kml|"
    "GeoJSON Format (*.json)|*.json||";
const wxString MapList::MapListOpenFilter =
    "All Recognised Files|*.maplist.txt;*.maplist;*.txt;*.csv;*.gpx;*.kml;*.json;*.geojson;*.amg|"
    "MapList Files (*.maplist)|*.maplist.txt;*.maplist|Text Files (*.txt)|*.txt|"
    "Comma Separated (*.csv)|*.csv|GPS eXchange Format (*.gpx)|*.gpx|"
    "Keyhole Markup Format (*.kml)|*.kml|GeoJSON Format (*.json)|*.json;*.geojson|"
    "AMG List Format (*.amg)|*.amg|All Files (*.*)|*.*||";
const wxString MapList::MapListExtension = "maplist";
const wxString MapList::MapListSaveTitle = "Select Map Data Output File...";

// A format other than point-list text: its extension, reader and writer.
// A null reader or writer means the format cannot be read or written here.
struct MapList::FileFormat
{
    const char* extension; // lower case
    bool (MapList::*load)(const wxString& fileName);
    bool (MapList::*save)(const wxString& fileName, const wxString& comment);
};

const MapList::FileFormat* MapList::FindFormat(const wxString& fileName)
{
    // AMG lists and GPX are only read; a path saved under their names is point-list text.
    static const FileFormat formats[] = {
        {"amg", &MapList::LoadAMG, &MapList::SavePointList},
        {"gpx", &MapList::LoadGPX, &MapList::SavePointList},
        {"kml", &MapList::LoadKML, &MapList::SaveKML},
        {"json", &MapList::LoadGeoJSON, &MapList::SaveGeoJSON},
        {"geojson", &MapList::LoadGeoJSON, &MapList::SaveGeoJSON},
    };
    // Places.KML is KML: the letter case of an extension chooses nothing.
    const wxString extension = FileExtension(fileName).Lower();
    for (const FileFormat& format : formats)
        if (extension == format.extension)
            return &format;
    return nullptr;
}

MapList::MapList()
    : std::pmr::list<MapPoint>(&recordMemory)
{
}

MapList::MapList(const MapList& other)
    : MapList()
{
    *this = other;
}

MapList::MapList(SharingMemory sharing)
    : MapListMemory(&sharing.with.recordMemory), std::pmr::list<MapPoint>(&recordMemory)
{
}

MapList::~MapList()
{
    Clear();
}

bool MapList::LoadData(const wxString& fileName)
{
    currentColour = defaultColour;
    const FileFormat* format = FindFormat(fileName);
    // What a file becomes in memory depends on its content, not only on its
    // size: records beyond the budget, or memory that runs out, are a file
    // too large, never the program's end. The records of before go first:
    // the budget counts only what the load holds.
    Clear();
    try {
        const RecordBudget budget(recordMemory.Account());
        if (!format)
            return LoadPointList(fileName);
        if (format->load)
            return (this->*format->load)(fileName);
    } catch (const std::bad_alloc&) {
        Clear();
        FileTooLargeMessage(fileName);
        return false;
    }
    Clear();
    wxLogError("Error - this file format cannot be read:\n%s", fileName);
    return false;
}

bool MapList::SaveData(const wxString& fileName, const wxString& comment)
{
    if (empty()) {
        wxLogError("Found no data to save!  ");
        return false;
    }
    if (fileName.empty())
        return false;
    // The writer abandoned on the way out removes its temporary file and
    // leaves the old file as it was.
    try {
        const FileFormat* format = FindFormat(fileName);
        if (!format)
            return SavePointList(fileName, comment);
        if (format->save)
            return (this->*format->save)(fileName, comment);
    } catch (const std::bad_alloc&) {
        FileWriteErrorMessage(fileName);
        return false;
    }
    wxLogError("Error - this file format cannot be written:\n%s", fileName);
    return false;
}

void MapList::AddBreak()
{
    if (empty() || back().IsBreak())
        return;
    MapPoint mark;
    mark.lat = mark.lon = BreakCoordinate;
    mark.kind = PathBreak;
    mark.colour = ColourWhite;
    push_back(mark);
}

void MapList::Clear()
{
    clear();
    recordMemory.Release();
    fileName.clear();
}

void MapList::ResetReaderState()
{
    hub.alt = NoAltitude;
    hub.altMode = AltitudeAbsolute;
    breakEachPoint = false;
    spokeMode = false;
    newSegment = true;
    currentKind = MarkedPoint;
    altitudeMode = AltitudeAbsolute;
    radius = 0;
}

bool MapList::OpenText(TextFileReader& reader, const wxString& name)
{
    reader.CountIn(recordMemory.Account().Budget());
    return reader.Open(name);
}

void MapList::StartLoad(const wxString& name)
{
    ResetReaderState();
    currentColour = defaultColour;
    Clear();
    fileName = name;
}
