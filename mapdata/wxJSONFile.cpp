#include "mapdata/wxJSONFile.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <wx/log.h>

#include "mapdata/TextFileReader.h"
#include "mapdata/TextFileWriter.h"

namespace {

const char Utf8Bom[] = "\xEF\xBB\xBF";

// Rounds to ten significant digits, the precision files are written with.
double TenDigits(double value)
{
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::general, 10);
    double rounded = value;
    std::from_chars(buffer, written.ptr, rounded);
    return rounded;
}

// Rounds every floating-point number of the tree, without recursion;
// `pending` is working memory, kept by callers that round many trees.
void RoundNumbers(JsonValue& root, std::vector<JsonValue*>& pending)
{
    pending.assign(1, &root);
    while (!pending.empty())
    {
        JsonValue* value = pending.back();
        pending.pop_back();
        if (value->is_number_float())
            *value = TenDigits(value->get<double>());
        else if (value->is_structured())
            for (auto& child : *value)
                pending.push_back(&child);
    }
}

// Takes the serializer's text in blocks to the file, so the text of a large
// document is never held whole in memory. (The serializer is the library's
// own, reached through its detail namespace: its public stream output cannot
// replace invalid UTF-8.)
class BlockOutput : public nlohmann::detail::output_adapter_protocol<char>
{
public:
    explicit BlockOutput(TextFileWriter& out)
        : out_(out)
    {
        block_.reserve(BlockSize);
    }

    void write_character(char c) override
    {
        block_.push_back(c);
        if (block_.size() >= BlockSize)
            Flush();
    }

    void write_characters(const char* s, std::size_t length) override
    {
        block_.append(s, length);
        if (block_.size() >= BlockSize)
            Flush();
    }

    void Flush()
    {
        out_.Write(block_.data(), block_.size());
        block_.clear();
    }

private:
    static constexpr std::size_t BlockSize = 1 << 16;
    TextFileWriter& out_;
    std::string block_;
};

std::string ReadAll(wxInputStream& in)
{
    std::string text;
    const wxFileOffset length = in.GetLength();
    if (length > 0)
        text.reserve(static_cast<size_t>(length));
    char chunk[65536];
    while (in.CanRead())
    {
        in.Read(chunk, sizeof chunk);
        const size_t count = in.LastRead();
        if (count == 0)
            break;
        text.append(chunk, count);
    }
    return text;
}

// Drops the parser's own "[json.exception.parse_error.101] " prefix.
wxString ParserMessage(const std::exception& error)
{
    std::string text = error.what();
    const size_t end = text.find("] ");
    if (text.rfind("[json.exception.", 0) == 0 && end != std::string::npos)
        text.erase(0, end + 2);
    return wxString::FromUTF8(text);
}

// The library's own tree builder, stopped at the first array or object
// nested deeper than MaxNesting. (A parser callback would do the same but
// makes the end of every object scan its parent: quadratic in a long array.)
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<JsonValue>
{
public:
    explicit DepthLimitedBuilder(JsonValue& root) : json_sax_dom_parser(root, true) {}

    bool start_object(std::size_t size) { return Enter() && json_sax_dom_parser::start_object(size); }
    bool start_array(std::size_t size) { return Enter() && json_sax_dom_parser::start_array(size); }
    bool end_object() { --depth_; return json_sax_dom_parser::end_object(); }
    bool end_array() { --depth_; return json_sax_dom_parser::end_array(); }

    bool TooDeep() const { return tooDeep_; }

private:
    bool Enter()
    {
        tooDeep_ = depth_++ >= wxJSONFile::MaxNesting;
        return !tooDeep_;
    }

    int depth_ = 0;
    bool tooDeep_ = false;
};

} // namespace

bool wxJSONFile::LoadFromFile(wxInputStream& in, JsonValue& root)
{
    if (!in.IsOk())
    {
        wxLogError("JSON file input stream error!");
        return false;
    }
    // Decoded like every text file: a byte-order mark decides, else UTF-8,
    // else Windows-1252, so no byte sequence stops the parser.
    const std::string text = DecodeToUtf8(ReadAll(in));
    // Blanks or stray text before the value are passed over.
    const size_t value = text.find_first_of("{[");
    const auto start = value == std::string::npos ? text.begin() : text.begin() + value;

    DepthLimitedBuilder builder(root);
    wxString failure;
    try
    {
        JsonValue::sax_parse(start, text.end(), &builder, nlohmann::detail::input_format_t::json, true, true);
    }
    catch (const std::exception& error)
    {
        failure = ParserMessage(error);
    }
    const bool tooDeep = builder.TooDeep();
    if (tooDeep)
        failure = wxString::Format("JSON nesting is deeper than %d levels.", MaxNesting);
    if (failure.empty())
        return true;
    wxLogError("%s", failure);
    wxLogError("ERROR: the JSON document is not well-formed");
    return false;
}

namespace {

using Serializer = nlohmann::detail::serializer<JsonValue>;

// Opens the file, writes the mark and lets `write` put the document through
// the serializer, which sends its text to the output; true when every byte
// reached the file.
bool WriteFile(const wxFileName& fileName, const std::function<void(Serializer&, BlockOutput&)>& write)
{
    const wxString path = fileName.GetFullPath();
    if (!fileName.IsOk())
    {
        wxLogError("Error saving to JSON file:\n%s", path);
        return false;
    }
    TextFileWriter out(path);
    if (!out.IsOpened())
    {
        wxLogError("Error saving to JSON file:\n%s", path);
        return false;
    }
    try
    {
        out.Write(Utf8Bom, 3);
        const auto text = std::make_shared<BlockOutput>(out);
        Serializer serializer(text, ' ', JsonValue::error_handler_t::replace);
        write(serializer, *text);
        text->write_character('\n');
        text->Flush();
    }
    catch (const std::exception& error)
    {
        wxLogError("%s", ParserMessage(error));
        wxLogError("Error saving to JSON file:\n%s", path);
        return false;
    }
    if (!out.Finish())
    {
        wxLogError("Error saving to JSON file:\n%s", path);
        return false;
    }
    return true;
}

void Write(BlockOutput& out, const char* text)
{
    out.write_characters(text, std::strlen(text));
}

} // namespace

bool wxJSONFile::SaveToFile(wxFileName fileName, JsonValue root)
{
    std::vector<JsonValue*> pending;
    RoundNumbers(root, pending);
    return WriteFile(fileName, [&](Serializer& serializer, BlockOutput&) { serializer.dump(root, true, false, 3); });
}

bool wxJSONFile::SaveToFile(wxFileName fileName, JsonValue root, const std::function<void(const JsonSink&)>& fill)
{
    std::vector<JsonValue*> pending;
    RoundNumbers(root, pending);
    return WriteFile(fileName, [&](Serializer& serializer, BlockOutput& out) {
        // The text the serializer gives the whole tree, written in parts.
        const auto& members = root.get_ref<const JsonValue::object_t&>();
        Write(out, "{\n");
        for (auto member = members.begin(); member != members.end(); ++member)
        {
            Write(out, "   ");
            serializer.dump(JsonValue(member->first), false, false, 0);
            Write(out, ": ");
            if (std::next(member) != members.end())
            {
                serializer.dump(member->second, true, false, 3, 3);
                Write(out, ",\n");
            }
        }
        bool first = true;
        fill([&](JsonValue& element) {
            RoundNumbers(element, pending);
            Write(out, first ? "[\n      " : ",\n      ");
            first = false;
            serializer.dump(element, true, false, 3, 6);
        });
        Write(out, first ? "[]\n}" : "\n   ]\n}");
    });
}

void wxJSONFile::GetStringMember(const JsonValue& value, std::string_view key, wxString& out)
{
    if (!value.is_object())
        return;
    const auto member = value.find(key);
    if (member == value.end() || member->is_null())
        return;
    if (member->is_string())
        out = wxString::FromUTF8(member->get_ref<const std::string&>());
    else
        out = wxString::FromUTF8(member->dump());
}
