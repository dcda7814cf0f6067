// JSON text to and from files: the layer between a JSON value tree and disk.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string_view>

#include <wx/filename.h>
#include <wx/stream.h>
#include <wx/string.h>

// Member order is kept as built, so written files read in a natural order.
using JsonValue = nlohmann::ordered_json;

class wxJSONFile
{
public:
    // Deepest nesting of arrays and objects a file may hold; deeper text is
    // refused instead of being built into a tree.
    static constexpr int MaxNesting = 512;

    // Parses the whole of `in` (from its current position) into `root`.
    // The bytes are decoded as every text file is (a byte-order mark, else
    // UTF-8, else Windows-1252); text before the first '{' or '[' is skipped
    // and comments are allowed.
    // On failure every reason is logged at error level.
    static bool LoadFromFile(wxInputStream& in, JsonValue& root);

    // The elements of one array member of the root object, handed over one
    // by one while the text is parsed instead of being built into the tree.
    struct ElementSink
    {
        std::string_view member;
        std::function<void()> begin; // the member starts (again, when repeated)
        std::function<void(JsonValue& element)> take; // may take the element over
    };
    // Parses UTF-8 `text` as LoadFromFile does; the member of `sink` stays in
    // the tree as an empty array.
    static bool LoadFromText(std::string_view text, JsonValue& root, const ElementSink& sink = {});

    // Writes `root` as UTF-8 with a byte-order mark, three spaces per nesting
    // level and numbers rounded to ten significant digits. True only when
    // every byte reached the file and the file closed cleanly.
    static bool SaveToFile(wxFileName fileName, JsonValue root);
    // The same for a root object whose last member is an empty array: the
    // elements `fill` hands to its sink are written into that array one by
    // one, so a document of many elements is never held whole.
    using JsonSink = std::function<void(JsonValue& element)>; // may change the element
    static bool SaveToFile(wxFileName fileName, JsonValue root, const std::function<void(const JsonSink&)>& fill);

    // `out` becomes the text of member `key` of the object `value` (a number,
    // true or false in its written form); a missing or null member leaves
    // `out` as it was.
    static void GetStringMember(const JsonValue& value, std::string_view key, wxString& out);
};
