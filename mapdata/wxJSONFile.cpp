#include "mapdata/wxJSONFile.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <cmath>
#include <memory>
#include <optional>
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

using TreeBuilder = nlohmann::detail::json_sax_dom_parser<JsonValue>;

// The library's own tree builder, stopped at the first array or object
// nested deeper than MaxNesting. (A parser callback would do the same but
// makes the end of every object scan its parent: quadratic in a long array.)
// Each element of the sink's member is built apart and handed over when it
// is complete, so only one of them is held at a time.
class DepthLimitedBuilder
{
public:
    DepthLimitedBuilder(JsonValue& root, const wxJSONFile::ElementSink& sink)
        : root_(root, true), sink_(sink)
    {
    }

    bool null() { return Scalar([](TreeBuilder& b) { return b.null(); }); }
    bool boolean(bool value) { return Scalar([&](TreeBuilder& b) { return b.boolean(value); }); }
    bool number_integer(JsonValue::number_integer_t value)
    {
        return Scalar([&](TreeBuilder& b) { return b.number_integer(value); });
    }
    bool number_unsigned(JsonValue::number_unsigned_t value)
    {
        return Scalar([&](TreeBuilder& b) { return b.number_unsigned(value); });
    }
    bool number_float(JsonValue::number_float_t value, const JsonValue::string_t& text)
    {
        return Scalar([&](TreeBuilder& b) { return b.number_float(value, text); });
    }
    bool string(JsonValue::string_t& value) { return Scalar([&](TreeBuilder& b) { return b.string(value); }); }
    bool binary(JsonValue::binary_t& value) { return Scalar([&](TreeBuilder& b) { return b.binary(value); }); }

    bool start_object(std::size_t size) { return Start(false, [&](TreeBuilder& b) { return b.start_object(size); }); }
    bool start_array(std::size_t size) { return Start(true, [&](TreeBuilder& b) { return b.start_array(size); }); }
    bool end_object() { return End(Builder().end_object()); }
    bool end_array() { return End(Builder().end_array()); }

    bool key(JsonValue::string_t& name)
    {
        memberNext_ = depth_ == 1 && sink_.take && name == sink_.member;
        return Builder().key(name);
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error)
    {
        return root_.parse_error(position, token, error);
    }

    bool TooDeep() const { return tooDeep_; }

private:
    TreeBuilder& Builder() { return element_ ? *element_ : root_; }

    // Whether the parser is right inside the member's array.
    bool AtElement() const { return depth_ == memberDepth_ && !element_; }

    template <class Event>
    bool Scalar(Event event)
    {
        memberNext_ = false;
        if (!AtElement())
            return event(Builder());
        JsonValue element;
        TreeBuilder builder(element, true);
        event(builder);
        sink_.take(element);
        return true;
    }

    template <class Event>
    bool Start(bool array, Event event)
    {
        tooDeep_ = depth_ >= wxJSONFile::MaxNesting;
        if (tooDeep_)
            return false;
        const bool member = memberNext_ && array;
        memberNext_ = false;
        if (AtElement())
            element_.emplace(elementValue_, true);
        ++depth_;
        if (!event(Builder()))
            return false;
        if (member)
        {
            memberDepth_ = depth_;
            sink_.begin();
        }
        return true;
    }

    bool End(bool built)
    {
        --depth_;
        if (element_ && depth_ == memberDepth_)
        {
            element_.reset();
            sink_.take(elementValue_);
        }
        else if (depth_ < memberDepth_)
            memberDepth_ = -1;
        return built;
    }

    TreeBuilder root_;
    const wxJSONFile::ElementSink& sink_;
    std::optional<TreeBuilder> element_; // building an element of the member
    JsonValue elementValue_;
    int depth_ = 0;        // arrays and objects open
    int memberDepth_ = -1; // depth_ right inside the member's array while it is open
    bool memberNext_ = false; // the member's name was the last key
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
    return LoadFromText(DecodeToUtf8(ReadAll(in)), root);
}

bool wxJSONFile::LoadFromText(std::string_view text, JsonValue& root, const ElementSink& sink)
{
    // Blanks or stray text before the value are passed over.
    const size_t value = text.find_first_of("{[");
    if (value != std::string_view::npos)
        text.remove_prefix(value);

    DepthLimitedBuilder builder(root, sink);
    wxString failure;
    try
    {
        JsonValue::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true, true);
    }
    catch (const std::exception& error)
    {
        failure = ParserMessage(error);
    }
    if (builder.TooDeep())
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
