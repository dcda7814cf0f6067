// Random KML as mapping tools write it, and more: shared styles and style
// maps before, between and after the placemarks that use them, chains of
// them, loops closed late, duplicate ids, inline styles, folders,
// references with and without '#' or to nothing, altitude modes, names with
// entities and CDATA, comments, odd letter case and line breaks, and files
// cut short. With the digest of what a load gives, it compares the reader
// with the answers it gave before (tests/data/kml/random-styled-digests.txt).
#pragma once

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "mapdata/MapList.h"

namespace randomkml {

// Builds a random KML text for each File call from a seeded Mersenne Twister, so on one standard
// library the same seed and the same calls give the same texts. styles_ and maps_ are set afresh
// in each File call and bound the ids that declarations and references draw from.
class Writer
{
public:
    explicit Writer(unsigned seed) : random_(seed) {}

    std::string File()
    {
        // StyleId draws s0 to s<styles_>, so styles_ = 3 gives s0..s3. Declarations and references
        // share that set, so duplicate ids and ids that nothing declares arise by chance. When
        // maps_ is 0, MapId always gives m0.
        styles_ = 1 + Pick(5);
        maps_ = Pick(3);
        std::string text;
        if (Chance(0.8))
            text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        // The upper-case root carries no namespace, and closeKml_ keeps its end tag in the same
        // case.
        const bool upper = Chance(0.05);
        closeKml_ = upper ? "KML" : "kml";
        text += upper ? "<KML>" : "<kml xmlns=\"http://www.opengis.net/kml/2.2\">";
        text += Break() + "<Document>" + Break();
        // Gives 2 to 31 top-level items.
        const int items = 2 + Pick(30);
        for (int i = 0; i < items; ++i)
            text += Item(0);
        text += "</Document>" + Break() + "</" + closeKml_ + ">\n";
        // About one file in ten is cut to a random length from 0 to size - 1, so it may end inside
        // a tag or be empty.
        if (Chance(0.1))
            text.resize(Pick(int(text.size())));
        return text;
    }

private:
    // Returns a value from 0 to n - 1. When n <= 0 it returns 0 without drawing, which keeps
    // Pick(int(text.size())) valid on an empty text.
    int Pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    std::string Break()
    {
        // Picks 3 and 4 give "\n"; the other three picks give nothing, a space or CRLF.
        switch (Pick(5))
        {
        case 0: return "";
        case 1: return " ";
        case 2: return "\r\n";
        default: return "\n";
        }
    }

    std::string StyleId() { return "s" + std::to_string(Pick(styles_ + 1)); }
    std::string MapId() { return "m" + std::to_string(Pick(maps_ + 1)); }
    std::string AnyId() { return Chance(0.6) ? StyleId() : MapId(); }

    std::string Colour()
    {
        // One pick in ten takes a malformed value: the wrong length, letters that are not hex
        // digits, surrounding spaces, or nothing at all.
        static const char* const odd[] = {"ff00ff", "FF00FF00", "zz00ff00", " ff0000ff ", "", "7f00ff0000"};
        if (Chance(0.1))
            return odd[Pick(6)];
        char text[9];
        // mt19937 yields 32-bit values, so "%08x" writes exactly eight hex digits and the
        // terminator fills text[9].
        std::snprintf(text, sizeof text, "%08x", unsigned(random_()));
        return text;
    }

    std::string Reference()
    {
        // Picks 3 to 7 give "#id" or "# id". The rest name another file, drop the '#', or point at
        // "missing", which no element declares since every id is an s or m followed by a number.
        switch (Pick(8))
        {
        case 0: return "other.kml#" + AnyId();
        case 1: return AnyId();
        case 2: return "#missing";
        case 3: return "# " + AnyId();
        default: return "#" + AnyId();
        }
    }

    std::string StyleUrl() { return "<styleUrl>" + Reference() + "</styleUrl>" + Break(); }

    std::string SubStyle()
    {
        static const char* const kinds[] = {"LineStyle", "LabelStyle", "PolyStyle", "IconStyle", "linestyle"};
        const std::string kind = kinds[Pick(5)];
        std::string text = "<" + kind + ">";
        if (Chance(0.9))
            text += "<color>" + Colour() + "</color>";
        if (Chance(0.3))
            text += "<width>2</width>";
        return text + "</" + kind + ">" + Break();
    }

    std::string Style(bool shared)
    {
        std::string text = "<Style";
        // Inline styles (shared false) never get an id, and one shared style in ten also goes
        // without one.
        if (shared && Chance(0.9))
            text += " id=\"" + StyleId() + "\"";
        text += ">" + Break();
        const int parts = Pick(4);
        for (int i = 0; i < parts; ++i)
            text += SubStyle();
        // A style's own styleUrl, aimed at a random id, can chain styles together or close a loop.
        if (Chance(0.15))
            text += StyleUrl();
        return text + "</Style>" + Break();
    }

    std::string StyleMap()
    {
        std::string text = "<StyleMap id=\"" + MapId() + "\">" + Break();
        // Gives 0 to 3 pairs, and the keys may repeat because each is picked on its own.
        const int pairs = Pick(3) + (Chance(0.8) ? 1 : 0);
        for (int i = 0; i < pairs; ++i)
        {
            text += "<Pair><key>" + std::string(Chance(0.6) ? "normal" : "highlight") + "</key>";
            text += Chance(0.8) ? StyleUrl() : Style(false);
            text += "</Pair>" + Break();
        }
        return text + "</StyleMap>" + Break();
    }

    std::string Name()
    {
        static const char* const names[] = {"Site", "Fish &amp; Chips", "<![CDATA[<b>Bold</b> &amp;]]>",
                                            "caf\xC3\xA9", "  spaced  ", "&#65;&#x42;", "two\nlines", ""};
        return "<name>" + std::string(names[Pick(8)]) + "</name>" + Break();
    }

    std::string Position(bool withAltitude)
    {
        char text[96];
        // Longitude comes first, from -180 to 179.99 in steps of 0.01, then latitude, from -90 to
        // 89.99.
        std::snprintf(text, sizeof text, "%.5f,%.5f", -180 + Pick(36000) * 0.01, -90 + Pick(18000) * 0.01);
        std::string position = text;
        if (withAltitude)
            position += "," + std::to_string(Pick(900));
        return position;
    }

    std::string Coordinates(int count)
    {
        // Drawn once per coordinates element, so either all of its positions carry an altitude or
        // none do.
        const bool altitudes = Chance(0.5);
        std::string text = "<coordinates>" + Break();
        for (int i = 0; i < count; ++i)
            text += (i ? (Chance(0.8) ? " " : "\n") : "") + Position(altitudes);
        return text + Break() + "</coordinates>" + Break();
    }

    std::string AltitudeMode()
    {
        static const char* const modes[] = {"absolute", "relativeToGround", "clampToGround"};
        return "<altitudeMode>" + std::string(modes[Pick(3)]) + "</altitudeMode>" + Break();
    }

    std::string Geometry()
    {
        // The mode is drawn before the shape and sits ahead of the coordinates inside the
        // geometry.
        const std::string mode = Chance(0.3) ? AltitudeMode() : "";
        switch (Pick(5))
        {
        case 0:
        case 1: return "<Point>" + mode + Coordinates(1 + Pick(2)) + "</Point>" + Break();
        case 2: return "<LineString>" + mode + Coordinates(2 + Pick(3)) + "</LineString>" + Break();
        case 3:
            return "<Polygon>" + mode + "<outerBoundaryIs><LinearRing>" + Coordinates(4) +
                   "</LinearRing></outerBoundaryIs></Polygon>" + Break();
        default:
            // Each nested Geometry call picks this case one time in five, so nesting stops with
            // probability one.
            return "<MultiGeometry>" + Geometry() + Geometry() + "</MultiGeometry>" + Break();
        }
    }

    std::string Placemark()
    {
        std::string text = "<Placemark>" + Break();
        if (Chance(0.8))
            text += Name();
        if (Chance(0.7))
            text += StyleUrl();
        if (Chance(0.25))
            text += Style(false);
        // Gives a second reference, possibly after an inline Style, so a placemark can name two
        // styles.
        if (Chance(0.1))
            text += StyleUrl();
        text += Geometry();
        return text + "</Placemark>" + Break();
    }

    std::string Item(int depth)
    {
        // Case 9, the Folder, can be picked only at depths 0 and 1, so folders nest at most two
        // deep. Cases 4 to 8 give placemarks.
        switch (Pick(depth < 2 ? 10 : 9))
        {
        case 0:
        case 1: return Style(true);
        case 2: return StyleMap();
        // The commented-out Style is one a reader must not register; the other branch puts a stray
        // altitudeMode at document level.
        case 3: return Chance(0.5) ? "<!-- <Style id=\"" + StyleId() + "\"></Style> -->" + Break() : AltitudeMode();
        case 9:
        {
            std::string text = "<Folder>" + Break();
            const int items = Pick(6);
            for (int i = 0; i < items; ++i)
                text += Item(depth + 1);
            return text + "</Folder>" + Break();
        }
        default: return Placemark();
        }
    }

    std::mt19937 random_;
    int styles_ = 1, maps_ = 0;
    std::string closeKml_ = "kml";
};

// What a load gave, one line a record with every field, then the outcome
// and the messages (the file's path in them written as FILE).
inline std::string Dump(const MapList& list, bool loaded, const std::vector<std::string>& messages,
                        const std::string& path)
{
    std::string text = loaded ? "loaded\n" : "refused\n";
    for (const MapPoint& point : list)
    {
        char line[160];
        // %a prints each double exactly, so a change in any bit changes the digest. The colour is
        // printed as four bytes: red, green, blue, alpha.
        std::snprintf(line, sizeof line, "%a %a %a %d %02x%02x%02x%02x %d '", point.lat, point.lon, point.alt,
                      int(point.kind), point.colour.Red(), point.colour.Green(), point.colour.Blue(),
                      point.colour.Alpha(), int(point.altMode));
        text += line + point.name.utf8_string() + "'\n";
    }
    for (std::string message : messages)
    {
        // Every occurrence of the path is replaced, so the digest does not depend on where the
        // file was written.
        for (size_t at; (at = message.find(path)) != std::string::npos;)
            message.replace(at, path.size(), "FILE");
        text += "message: " + message + "\n";
    }
    return text;
}

// FNV-1a, 64 bits, as 16 hex digits.
inline std::string Digest(const std::string& text)
{
    uint64_t hash = 14695981039346656037u;
    // Each byte is XORed in and then multiplied, wrapping modulo 2^64.
    for (const unsigned char c : text)
        hash = (hash ^ c) * 1099511628211u;
    char hex[17];
    // The 16 digits plus the terminator fill hex[17].
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

} // namespace randomkml
