// Any bytes as JSON text read in small parts: what the program's tree holds
// must be what the library's own parser reads from the text decoded whole,
// and a text refused must be one the library refuses too (or nested deeper
// than the program takes). Elements handed over one by one must not change
// whether the text is taken; read in parts of a few bytes on several
// threads, or as their text comes when longer, they must come in order, as
// the library reads them.
#include "fileio/JsonTree.h"
#include "fileio/TextFileReader.h"
#include "fileio/wxJSONFile.h"

#include <nlohmann/json.hpp>

#include <wx/log.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

// Arrays and objects inside one another at the deepest.
int Depth(const JsonValue& value)
{
    int deepest = 0;
    if (value.is_structured())
        for (const JsonValue& child : value)
            deepest = std::max(deepest, Depth(child));
    return value.is_structured() ? deepest + 1 : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        wxLog::EnableLogging(false); // refusals are logged; their wording is the parser's
        return true;
    }();
    (void)quiet;
    if (size == 0)
        return 0;
    // The first byte picks the part size; the rest is the file.
    const size_t part = 4 + data[0] % 32;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    TextFileReader reader(part);
    reader.SetBytes(bytes);
    JsonTree tree;
    const bool parsed = wxJSONFile::Parse(reader, tree);

    std::string text = DecodeToUtf8(bytes);
    const size_t value = text.find_first_of("{[");
    if (value != std::string::npos)
        text.erase(0, value);
    const JsonValue expected = JsonValue::parse(text, nullptr, false, true);
    if (parsed)
        Check(tree.Root().ToJson() == expected);
    else
        Check(expected.is_discarded() || Depth(expected) > wxJSONFile::MaxNesting);

    wxJSONFile::ElementSink sink;
    sink.member = "features";
    sink.begin = [] {};
    sink.take = [](size_t, JsonTree& element) { Check(static_cast<bool>(element.Root())); };
    reader.Rewind();
    Check(wxJSONFile::Parse(reader, tree, sink) == parsed);

    std::vector<std::vector<JsonValue>> parts;
    JsonValue taken = JsonValue::array();
    wxJSONFile::ElementSink inParts;
    inParts.member = "features";
    inParts.partBytes = 1 + data[0] % 8;
    inParts.begin = [&] {
        taken = JsonValue::array();
        parts.clear();
    };
    inParts.split = [&](size_t count) {
        inParts.join();
        parts.assign(count, {});
    };
    inParts.take = [&](size_t part, JsonTree& element) { parts.at(part).push_back(element.Root().ToJson()); };
    inParts.join = [&] {
        for (std::vector<JsonValue>& elements : parts)
            for (JsonValue& element : elements)
                taken.push_back(std::move(element));
        parts.clear();
    };
    reader.Rewind();
    Check(wxJSONFile::Parse(reader, tree, inParts) == parsed);
    if (parsed && expected.is_object() && expected.contains("features") && expected["features"].is_array())
        Check(taken == expected["features"]);
    return 0;
}
