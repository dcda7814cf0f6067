#include "fileio/wxJSONFile.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <iterator>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <wx/log.h>

#include "fileio/InParallel.h"
#include "fileio/JsonQuickReader.h"
#include "fileio/JsonTree.h"
#include "fileio/TextEscapes.h"
#include "fileio/TextFileReader.h"
#include "fileio/TextFileWriter.h"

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

// Drops the parser's own "[json.exception.parse_error.101] " prefix, and
// quotes no more of the text last read than a message quotes of a file:
// the parser quotes that text whole, a string of 20 MB included.
wxString ParserMessage(const std::exception& error)
{
    std::string_view what = error.what();
    const size_t end = what.find("] ");
    if (what.rfind("[json.exception.", 0) == 0 && end != std::string_view::npos)
        what.remove_prefix(end + 2);
    const size_t quoted = what.find("last read: '");
    std::string text(what.substr(0, quoted));
    if (quoted != std::string_view::npos)
    {
        // The text read ends at the last quote, or at the one before a few
        // words naming the token expected ("'; expected string literal").
        const std::string_view read = what.substr(quoted + 12);
        size_t close = read.rfind("'; expected ");
        if (close == std::string_view::npos || read.size() - close > 40)
            close = std::min(read.rfind('\''), read.size());
        text += "last read: '";
        text += MessageExcerpt(read.substr(0, close));
        text += read.substr(close);
    }
    // The text last read, which the message quotes, may end amid a
    // character: its bytes show as U+FFFD (the mark makes them UTF-8).
    return wxString::FromUTF8(DecodeToUtf8(Utf8Bom + text));
}

// The characters of a text as the parser asks for them, part by part as
// the reader hands them out, so the text is never held whole.
class PartIterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    PartIterator() = default; // past the end
    PartIterator(TextFileReader& text, std::string_view part)
        : text_(&text), at_(part.data()), end_(part.data() + part.size())
    {
        if (part.empty())
            Next();
    }

    const char& operator*() const { return *at_; }
    PartIterator& operator++()
    {
        if (++at_ == end_)
            Next();
        return *this;
    }
    bool operator==(const PartIterator& other) const { return at_ == other.at_; }
    bool operator!=(const PartIterator& other) const { return at_ != other.at_; }

private:
    void Next()
    {
        std::string_view part;
        if (text_->ReadPart(part))
        {
            at_ = part.data();
            end_ = at_ + part.size();
        }
        else
            at_ = end_ = nullptr;
    }

    TextFileReader* text_ = nullptr;
    const char* at_ = nullptr;
    const char* end_ = nullptr;
};

// Builds the tree of the parser's events, stopped (false) at the first
// array or object nested deeper than MaxNesting. Each element of the sink's member
// is built apart, in a tree of its own used again for the next, and handed
// over when it is complete, so only one of them is held at a time.
class TreeBuilder
{
public:
    // `inParts`: the sink's member may be read in parts, when the sink asks so.
    TreeBuilder(JsonTree& root, const wxJSONFile::ElementSink& sink, bool inParts = false)
        : root_(root), sink_(sink), inParts_(inParts && sink.partBytes > 0 && sink.split)
    {
    }

    // Whether the member was read in parts, at least in part.
    bool ReadInParts() const { return readInParts_; }

    // At the start of the member's array: the bytes of its elements to
    // gather before they are read in parts; 0 when they are read here.
    size_t InParts()
    {
        if (!inParts_ || !AtElement())
            return 0;
        readInParts_ = true;
        return sink_.partBytes * PartsFor(ManyRecords);
    }

    // Reads the elements at `spans` of `text`, cut by their bytes into parts
    // of at least the sink's partBytes, each part on a thread of its own, as
    // the elements of the member; false when one is not read.
    bool Elements(std::string_view text, const std::vector<JsonSpan>& spans)
    {
        const size_t parts = std::clamp<size_t>(text.size() / sink_.partBytes, 1, PartsFor(ManyRecords));
        std::vector<size_t> first(parts + 1, spans.size());
        for (size_t part = 0, i = 0; part < parts; ++part)
        {
            while (i < spans.size() && spans[i].first < text.size() * part / parts)
                ++i;
            first[part] = i;
        }
        sink_.split(parts);
        std::vector<char> read(parts, false); // each part's own, so no bits are shared
        InParallel(parts, [&](size_t part) {
            TreeBuilder builder(sink_, part, depth_);
            JsonQuickReader<TreeBuilder> reader(builder);
            for (size_t i = first[part]; i < first[part + 1]; ++i)
                if (!reader.Read(text.substr(spans[i].first, spans[i].second - spans[i].first)))
                    return;
            read[part] = true;
        });
        return std::find(read.begin(), read.end(), false) == read.end();
    }

    // The next element is read here, as a part of its own.
    void OneElement() { sink_.split(1); }

    bool null() { return Scalar([](JsonTree& t) { t.Null(); }); }
    bool boolean(bool value) { return Scalar([&](JsonTree& t) { t.Boolean(value); }); }
    bool number_integer(JsonValue::number_integer_t value) { return Scalar([&](JsonTree& t) { t.Integer(value); }); }
    bool number_unsigned(JsonValue::number_unsigned_t value)
    {
        return Scalar([&](JsonTree& t) { t.Unsigned(value); });
    }
    bool number_float(JsonValue::number_float_t value, const JsonValue::string_t&)
    {
        return Scalar([&](JsonTree& t) { t.Float(value); });
    }
    // A long text is taken over, not copied: it is never held three times,
    // by the parser, the tree and the record.
    bool string(JsonValue::string_t& value) { return Scalar([&](JsonTree& t) { t.String(std::move(value)); }); }
    bool binary(JsonValue::binary_t&) { return true; } // JSON text has none

    bool start_object(std::size_t) { return Start(false); }
    bool start_array(std::size_t) { return Start(true); }
    bool end_object() { return End(); }
    bool end_array() { return End(); }

    bool key(JsonValue::string_t& name)
    {
        if (skip_ >= 0)
            return true;
        memberNext_ = depth_ == 1 && sink_.take && name == sink_.member;
        Member(name);
        Tree().Key(std::move(name));
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error)
    {
        throw error;
    }

private:
    // Builds the elements of one part of the member, each element's text
    // read apart; `depth` as right inside the member's array.
    TreeBuilder(const wxJSONFile::ElementSink& sink, size_t part, int depth)
        : root_(element_), sink_(sink), part_(part), depth_(depth), memberDepth_(depth)
    {
    }

    JsonTree& Tree() { return building_ ? element_ : root_; }

    // Whether the parser is right inside the member's array.
    bool AtElement() const { return depth_ == memberDepth_ && !building_; }

    // Whether the value that follows the key `name` is passed over, or read
    // whole; `whole_` and `skip_` are the depths whose values are.
    void Member(std::string_view name)
    {
        if (sink_.read.empty() || whole_ >= 0 || skip_ >= 0)
            return;
        const auto named = [&](const std::vector<std::string_view>& names) {
            return std::find(names.begin(), names.end(), name) != names.end();
        };
        if (named(sink_.whole))
            wholeNext_ = true;
        else if (!named(sink_.read))
            skipNext_ = true;
    }

    template <class Event>
    bool Scalar(Event event)
    {
        wholeNext_ = false;
        if (skip_ >= 0)
            return true;
        if (skipNext_)
        {
            // A member value, never an element: a null in its place.
            skipNext_ = false;
            Tree().Null();
            return true;
        }
        memberNext_ = false;
        if (!AtElement())
        {
            event(Tree());
            return true;
        }
        element_.Clear();
        event(element_);
        sink_.take(part_, element_);
        return true;
    }

    bool Start(bool array)
    {
        if (depth_ >= wxJSONFile::MaxNesting)
            return false;
        if (skipNext_)
        {
            skipNext_ = false;
            skip_ = depth_;
        }
        if (wholeNext_)
        {
            wholeNext_ = false;
            whole_ = depth_;
        }
        if (skip_ >= 0)
        {
            ++depth_;
            return true;
        }
        const bool member = memberNext_ && array;
        memberNext_ = false;
        if (AtElement())
        {
            element_.Clear();
            building_ = true;
        }
        ++depth_;
        Tree().Begin(array);
        if (member)
        {
            memberDepth_ = depth_;
            sink_.begin();
            if (sink_.split)
                sink_.split(1);
        }
        return true;
    }

    bool End()
    {
        --depth_;
        if (skip_ >= 0)
        {
            if (depth_ == skip_)
            {
                skip_ = -1;
                Tree().Null();
            }
            return true;
        }
        if (depth_ == whole_)
            whole_ = -1;
        Tree().End();
        if (building_ && depth_ == memberDepth_)
        {
            building_ = false;
            sink_.take(part_, element_);
        }
        else if (depth_ < memberDepth_)
        {
            memberDepth_ = -1;
            if (sink_.join)
                sink_.join();
        }
        return true;
    }

    JsonTree& root_;
    const wxJSONFile::ElementSink& sink_;
    const bool inParts_ = false;
    bool readInParts_ = false;
    const size_t part_ = 0;   // the part whose elements are built
    JsonTree element_;        // the element of the member being built
    bool building_ = false;   // building an element of the member
    int depth_ = 0;           // arrays and objects open
    int memberDepth_ = -1;    // depth_ right inside the member's array while it is open
    bool memberNext_ = false; // the member's name was the last key
    bool skipNext_ = false;   // the next value is passed over
    bool wholeNext_ = false;  // the next value is read whole
    int skip_ = -1;           // depth_ outside the container passed over
    int whole_ = -1;          // depth_ outside the container read whole
};

} // namespace

bool wxJSONFile::LoadFromFile(wxInputStream& in, JsonTree& root)
{
    if (!in.IsOk())
    {
        wxLogError("JSON file input stream error!");
        return false;
    }
    TextFileReader text;
    text.SetBytes(ReadAll(in));
    return Parse(text, root);
}

namespace {

// Passes blanks or stray text before the value: `part` becomes the text's
// first part from its first '{' or '['. Without any, reading starts again
// from the start of the text, and false.
bool SkipToValue(TextFileReader& text, std::string_view& part)
{
    while (text.ReadPart(part))
    {
        const size_t value = part.find_first_of("{[");
        if (value != std::string_view::npos)
        {
            part.remove_prefix(value);
            return true;
        }
    }
    text.Rewind();
    part = {};
    return false;
}

} // namespace

bool wxJSONFile::Parse(TextFileReader& text, JsonTree& root)
{
    return Parse(text, root, ElementSink());
}

bool wxJSONFile::Parse(TextFileReader& text, JsonTree& root, const ElementSink& sink)
{
    std::string_view part;
    // A reading in parts that gives up is done again in one part, before
    // the library's parser is asked.
    for (bool inParts : {true, false})
    {
        if (!SkipToValue(text, part))
            break;
        root.Clear();
        TreeBuilder quick(root, sink, inParts);
        if (JsonQuickReader<TreeBuilder>(text, part, quick).Read())
            return true;
        if (text.Failed()) // said when the bytes ran short; not a parse error
        {
            root.EndAll();
            return false;
        }
        // Read again, a member handed over element by element starting
        // again; the library's parser decides and words a refusal.
        text.Rewind();
        if (!quick.ReadInParts())
        {
            SkipToValue(text, part);
            break;
        }
    }
    root.Clear();
    TreeBuilder builder(root, sink);
    wxString failure;
    try
    {
        if (JsonValue::sax_parse(PartIterator(text, part), PartIterator(), &builder,
                                 nlohmann::detail::input_format_t::json, true, true))
            return true;
        failure = wxString::Format("JSON nesting is deeper than %d levels.", MaxNesting);
    }
    catch (const std::bad_alloc&)
    {
        throw; // the file is too large, not malformed: the caller says so
    }
    catch (const std::exception& error)
    {
        failure = ParserMessage(error);
    }
    root.EndAll();
    if (text.Failed())
        return false;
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

// Opens the file and lets `write` make the document, whose text goes to the
// file as it is made; true when every byte reached the file.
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

void wxJSONFile::GetStringMember(const JsonNode& value, std::string_view key, wxString& out)
{
    const JsonNode member = value.Find(key);
    if (!member || member.IsNull())
        return;
    std::string storage;
    const std::string_view text = member.TextForm(storage);
    out = wxString::FromUTF8(text.data(), text.size());
}
