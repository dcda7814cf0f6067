// JSON text to and from files: the layer between a JSON value tree and disk.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string_view>
#include <vector>

#include <wx/filename.h>
#include <wx/stream.h>
#include <wx/string.h>

// Member order is kept as built, so written files read in a natural order.
using JsonValue = nlohmann::ordered_json;

class JsonNode;
class JsonTree;
class MemoryBudget;
class TextFileReader;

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
    static bool LoadFromFile(wxInputStream& in, JsonTree& root);

    // The elements of one array member of the root object, handed over one
    // by one while the text is parsed instead of being built into the tree.
    // They come in parts: `split(n)` says that the elements up to the next
    // `split` or `join` come in n parts, one after another in the text;
    // `take(part, element)` is called for the elements of a part in order,
    // and `join()` once the parts are done. With `partBytes`, a long run of
    // elements is read in several parts at once on several threads, the
    // `take` calls of one part on one of them; `split` and `join` always
    // come on this one.
    struct ElementSink
    {
        std::string_view member;
        std::function<void()> begin; // the member starts (again, when repeated)
        std::function<void(size_t parts)> split; // optional, as is `join`
        std::function<void(size_t part, JsonTree& element)> take; // may take the element over
        std::function<void()> join;
        // The least text of a part read on a thread of its own; 0 (or no
        // `split`): all on this one.
        size_t partBytes = 0;
        // When given, the members read: any other member, anywhere except
        // inside the value of a member read whole as text (`whole`), stands
        // in the tree as null, so what nobody reads takes no memory.
        std::vector<std::string_view> read;
        std::vector<std::string_view> whole;
        // When given, the memory of the trees built, the root's and each
        // element's, and of the text the parser holds of a long number or
        // run of blanks, is counted in it as they grow: a parse that would
        // take more stops with std::bad_alloc.
        const MemoryBudget* budget = nullptr;
    };
    // Parses the text of `text` from its start as LoadFromFile does, reading
    // it part by part as the parse goes on; the member of `sink` stays in
    // the tree as an empty array.
    static bool Parse(TextFileReader& text, JsonTree& root, const ElementSink& sink);
    static bool Parse(TextFileReader& text, JsonTree& root);

    // Writes `root` as UTF-8 without a byte-order mark, which strict JSON
    // readers refuse (RFC 8259 section 8.1), three spaces per nesting
    // level and numbers rounded to ten significant digits. True only when
    // every byte reached the file and the file closed cleanly.
    static bool SaveToFile(wxFileName fileName, JsonValue root);
    // The same for a root object whose last member is an empty array: the
    // values `fill` writes become the elements of that array, each written
    // as it is made, so a document of many elements is never held whole.
    class Writer;
    static bool SaveToFile(wxFileName fileName, JsonValue root, const std::function<void(Writer&)>& fill);

    // `out` becomes the text of member `key` of the object `value` (a number,
    // true or false in its written form); a missing or null member leaves
    // `out` as it was.
    static void GetStringMember(const JsonNode& value, std::string_view key, wxString& out);
};

// JSON text made piece by piece, each value where the one before ended, in
// the very layout SaveToFile gives the whole tree: a value written here
// without building its tree writes the same bytes as its tree would.
class wxJSONFile::Writer
{
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Names the next member of the object begun last.
    void Key(std::string_view name);
    void String(std::string_view text);
    void Number(double value);
    // A whole tree; its numbers are rounded in place.
    void Value(JsonValue& value);

    // Where the text goes: made by SaveToFile alone.
    struct Output;
    explicit Writer(Output& output);

private:
    // The separator, line break and indent a value or member starts with.
    void Start();
    // A line break and the indent of `depth` levels.
    void NewLine(size_t depth);
    void Begin(char bracket);
    void End(char bracket);
    // The text as a JSON string.
    void Quoted(std::string_view text);

    Output& output_;
    std::vector<bool> empty_; // for each array or object begun: nothing in it yet
    bool afterKey_ = false;   // a member was named, its value not yet begun
    std::vector<JsonValue*> pending_; // working memory for rounding trees
};
