#include "mapdata/wxJSONFile.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <cmath>
#include <memory>
#include <new>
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
class BlockOutput final : public nlohmann::detail::output_adapter_protocol<char>
{
public:
    explicit BlockOutput(TextFileWriter& out)
        : out_(out), block_(new char[BlockSize])
    {
    }

    void write_character(char c) override
    {
        if (used_ == BlockSize)
            Flush();
        block_[used_++] = c;
    }

    void write_characters(const char* s, std::size_t length) override
    {
        if (length > BlockSize - used_)
        {
            Flush();
            if (length >= BlockSize)
            {
                out_.Write(s, length);
                return;
            }
        }
        std::memcpy(block_.get() + used_, s, length);
        used_ += length;
    }

    void Flush()
    {
        out_.Write(block_.get(), used_);
        used_ = 0;
    }

private:
    static constexpr std::size_t BlockSize = 1 << 16;
    TextFileWriter& out_;
    std::unique_ptr<char[]> block_;
    std::size_t used_ = 0;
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
    catch (const std::bad_alloc&)
    {
        throw; // the file is too large, not malformed: the caller says so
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

} // namespace

struct wxJSONFile::Writer::Output
{
    BlockOutput& text;
    Serializer& serializer;
};

namespace {

// Opens the file, writes the mark and lets `write` make the document, whose
// text goes to the file as it is made; true when every byte reached the file.
bool WriteFile(const wxFileName& fileName, const std::function<void(wxJSONFile::Writer&)>& write)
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
        wxJSONFile::Writer::Output output{*text, serializer};
        wxJSONFile::Writer writer(output);
        write(writer);
        text->write_character('\n');
        text->Flush();
    }
    catch (const std::bad_alloc&)
    {
        throw; // the caller says so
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

// Text the serializer writes unchanged: printable ASCII without '"' or '\\'.
bool IsPlainText(std::string_view text)
{
    for (const char c : text)
    {
        const unsigned char byte = c;
        if (byte < 0x20 || byte > 0x7F || byte == '"' || byte == '\\')
            return false;
    }
    return true;
}

// The digits of a number's text from its first non-zero one to its exponent
// (trailing zeros counted too).
int SignificantDigits(const char* first, const char* last)
{
    int count = 0;
    for (const char* c = first; c != last && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9' && (count > 0 || *c != '0'))
            ++count;
    return count;
}

} // namespace

wxJSONFile::Writer::Writer(Output& output)
    : output_(output)
{
}

void wxJSONFile::Writer::NewLine(size_t depth)
{
    static const std::string spaces(48, ' ');
    BlockOutput& text = output_.text;
    text.write_character('\n');
    for (size_t indent = 3 * depth; indent > 0;)
    {
        const size_t part = std::min(indent, spaces.size());
        text.write_characters(spaces.data(), part);
        indent -= part;
    }
}

void wxJSONFile::Writer::Start()
{
    if (afterKey_)
        afterKey_ = false;
    else if (!empty_.empty())
    {
        if (!empty_.back())
            output_.text.write_character(',');
        empty_.back() = false;
        NewLine(empty_.size());
    }
}

void wxJSONFile::Writer::Begin(char bracket)
{
    Start();
    output_.text.write_character(bracket);
    empty_.push_back(true);
}

void wxJSONFile::Writer::End(char bracket)
{
    const bool empty = empty_.back();
    empty_.pop_back();
    if (!empty)
        NewLine(empty_.size());
    output_.text.write_character(bracket);
}

void wxJSONFile::Writer::BeginObject()
{
    Begin('{');
}

void wxJSONFile::Writer::EndObject()
{
    End('}');
}

void wxJSONFile::Writer::BeginArray()
{
    Begin('[');
}

void wxJSONFile::Writer::EndArray()
{
    End(']');
}

void wxJSONFile::Writer::Key(std::string_view name)
{
    Start();
    Quoted(name);
    output_.text.write_characters(": ", 2);
    afterKey_ = true;
}

void wxJSONFile::Writer::String(std::string_view text)
{
    Start();
    Quoted(text);
}

void wxJSONFile::Writer::Quoted(std::string_view text)
{
    if (!IsPlainText(text))
    {
        output_.serializer.dump(JsonValue(std::string(text)), false, false, 0);
        return;
    }
    BlockOutput& out = output_.text;
    out.write_character('"');
    out.write_characters(text.data(), text.size());
    out.write_character('"');
}

void wxJSONFile::Writer::Number(double value)
{
    Start();
    if (!std::isfinite(value))
    {
        output_.text.write_characters("null", 4);
        return;
    }
    // The serializer's text of the value, which is the shortest that reads
    // back as it: with ten significant digits or fewer it is the ten-digit
    // decimal nearest to the value, so the value needs no rounding.
    char digits[64];
    const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
    if (SignificantDigits(digits, end) > 10)
        end = nlohmann::detail::to_chars(digits, digits + sizeof digits, TenDigits(value));
    output_.text.write_characters(digits, end - digits);
}

void wxJSONFile::Writer::Value(JsonValue& value)
{
    Start();
    RoundNumbers(value, pending_);
    output_.serializer.dump(value, true, false, 3, 3 * empty_.size());
}

bool wxJSONFile::SaveToFile(wxFileName fileName, JsonValue root)
{
    return WriteFile(fileName, [&](Writer& out) { out.Value(root); });
}

bool wxJSONFile::SaveToFile(wxFileName fileName, JsonValue root, const std::function<void(Writer&)>& fill)
{
    return WriteFile(fileName, [&](Writer& out) {
        auto& members = root.get_ref<JsonValue::object_t&>();
        out.BeginObject();
        for (auto member = members.begin(); member != members.end(); ++member)
        {
            out.Key(member->first);
            if (std::next(member) != members.end())
                out.Value(member->second);
        }
        out.BeginArray();
        fill(out);
        out.EndArray();
        out.EndObject();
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
