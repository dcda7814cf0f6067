#include "fileio/wxJSONFile.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <cmath>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <wx/log.h>

#include "fileio/JsonInput.h"
#include "fileio/JsonTree.h"
#include "fileio/TextEscapes.h"
#include "fileio/TextFileReader.h"
#include "fileio/TextFileWriter.h"
#include "machine/InParallel.h"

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

// The digits of a number's text from its first non-zero one to its exponent
// (trailing zeros counted too).
int SignificantDigits(std::string_view text)
{
    int count = 0;
    for (const char c : text.substr(0, text.find('e')))
        if (c >= '0' && c <= '9' && (count > 0 || c != '0'))
            ++count;
    return count;
}

// The texts of the `count` elements of an array of numbers as the library
// writes it, compactly: "[1.5,-33.0]".
std::vector<std::string_view> NumberTexts(std::string_view array, size_t count)
{
    std::vector<std::string_view> texts;
    texts.reserve(count);
    const char* text = array.data() + 1;
    for (const char* c = text; texts.size() < count; ++c)
        if (*c == ',' || *c == ']')
        {
            texts.emplace_back(text, size_t(c - text));
            text = c + 1;
        }
    return texts;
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

// The most characters of a parser's message beyond the text it quotes.
const size_t ParserWording = 800;

// The parser's message in the program's words: its own prefix
// ("[json.exception.parse_error.101] ") dropped, and no more quoted of the
// text than a message quotes of a file. The parser quotes what it read
// whole, whatever its wording: the token last read, a number too large to
// hold ("number overflow parsing '2111…'"), a string of 20 MB. `token` is
// that text as the parser quotes it; a message that quotes more anyway is
// cut. With `place`, that is where the refusal is, whatever the parser
// counted.
wxString ParserMessage(const std::exception& error, std::string_view token = {},
                       const JsonInput::Place* place = nullptr)
{
    std::string_view what = error.what();
    const size_t end = what.find("] ");
    if (what.rfind("[json.exception.", 0) == 0 && end != std::string_view::npos)
        what.remove_prefix(end + 2);
    // Where the parser quotes the token: right after a quote mark. The
    // message is not copied whole: a long token is in it already.
    size_t quoted = 0;
    while (token.size() > ExcerptLength && (quoted = what.find(token, quoted)) != std::string_view::npos
           && (quoted == 0 || what[quoted - 1] != '\''))
        ++quoted;
    std::string text;
    if (token.size() > ExcerptLength && quoted != std::string_view::npos)
        text.append(what.substr(0, quoted))
            .append(MessageExcerpt(token))
            .append(what.substr(quoted + token.size()));
    else if (what.size() > ExcerptLength + ParserWording)
        text = MessageExcerpt(what);
    else
        text = what;
    const std::string_view at = "parse error at line ";
    if (place != nullptr && text.rfind(at, 0) == 0)
        text.replace(at.size(), text.find(':') - at.size(),
                     std::to_string(place->line) + ", column " + std::to_string(place->column));
    // The text last read, which the message quotes, may end amid a
    // character: its bytes show as U+FFFD (the mark makes them UTF-8).
    return wxString::FromUTF8(DecodeToUtf8(Utf8Bom + text));
}

// Builds the tree of the parser's events, stopped (false) at the first
// array or object nested deeper than MaxNesting. Each element of the sink's
// member is built apart, in a tree of its own used again for the next, and
// handed over when it is complete, so only one of them is held at a time.
//
// Where the builder stands, and the members that say so (a depth is a
// value of depth_; -1 when not in that state):
//
// | state                      | members                   | from                       | until                |
// |----------------------------|---------------------------|----------------------------|----------------------|
// | building the root's tree   | none below                | the start                  | the end              |
// | the member named           | memberNext_               | its key in the root object | the next value       |
// | in the member's array      | memberDepth_ == depth_    | that array (begin, split)  | its end (join)       |
// | building an element        | building_, into element_  | a container in the array   | its end (take)       |
// | a value to pass over next  | skipNext_                 | a key not among `read`     | the next value: null |
// | passing a container over   | skip_: depth_ outside it  | that value a container     | its end: null        |
// | a value to read whole next | wholeNext_                | a key among `whole`        | the next value       |
// | reading a container whole  | whole_: depth_ outside it | that value a container     | its end              |
//
// A scalar right inside the member's array is an element too, handed over
// at once. While a container is passed over or read whole, keys choose
// nothing. A builder that reads one part of the member's elements on a
// thread (readsPart_) starts right inside the member's array, and its
// text's own brackets build nothing.
class TreeBuilder
{
public:
    // The elements of the sink's member are taken out of the text and read
    // in parts on `workers`, when the sink asks so.
    TreeBuilder(JsonTree& root, const wxJSONFile::ElementSink& sink, JsonInput& input, WorkerThreads& workers)
        : root_(root), sink_(sink), input_(&input), workers_(&workers),
          takesElements_(sink.partBytes > 0 && sink.split)
    {
        element_.CountIn(sink.budget);
    }

    // Why the parse stopped.
    const wxString& Failure() const { return failure_; }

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
    bool string(JsonValue::string_t& value)
    {
        if (input_)
            input_->TakenString(value);
        return Scalar([&](JsonTree& t) { t.String(std::move(value)); });
    }
    bool binary(JsonValue::binary_t&) { return true; } // JSON text has none

    bool start_object(std::size_t) { return Start(false); }
    bool start_array(std::size_t) { return Start(true); }
    bool end_object() { return End(); }
    bool end_array() { return End(); }

    bool key(JsonValue::string_t& name)
    {
        if (input_)
            input_->TakenString(name);
        if (skip_ >= 0)
            return true;
        memberNext_ = depth_ == 1 && sink_.take && name == sink_.member;
        Member(name);
        Tree().Key(std::move(name));
        return true;
    }

    bool parse_error(std::size_t, const std::string& token, const JsonValue::exception& error)
    {
        if (input_ == nullptr) // a part's refusal is worded once its text is read again whole
            return false;
        if (input_->EndedInString())
        {
            const JsonInput::Place end = input_->EndPlace();
            failure_ = ParserMessage(error, token, &end);
        }
        else
            failure_ = ParserMessage(error, token);
        return false;
    }

private:
    // Builds the elements of one part of the member, whose text comes as
    // an array of its own; `depth` as right inside the member's array.
    TreeBuilder(const wxJSONFile::ElementSink& sink, size_t part, int depth)
        : root_(element_), sink_(sink), part_(part), depth_(depth - 1), memberDepth_(depth), readsPart_(true)
    {
        element_.CountIn(sink.budget);
    }

    JsonTree& Tree() { return building_ ? element_ : root_; }

    // Whether the parser is right inside the member's array.
    bool AtElement() const { return depth_ == memberDepth_ && !building_; }

    // Takes the elements that follow out of the text, when they are read in
    // parts; after an element the parser read, with `afterElement`.
    void TakeElements(bool afterElement)
    {
        const JsonInput::Taken taken = input_->TakeElements(
            afterElement, sink_.partBytes * PartsFor(ManyRecords),
            [this](std::string_view text, const std::vector<size_t>& commas) { return Elements(text, commas); });
        if (taken == JsonInput::Taken::UpToLong)
            sink_.split(1); // the long element, read here
    }

    // Reads the elements of `text`, cut at `commas`, in parts by their bytes
    // of at least the sink's partBytes, each part on a thread of its own;
    // false when one is not read.
    bool Elements(std::string_view text, const std::vector<size_t>& commas)
    {
        const size_t count = commas.size() + 1;
        const auto begin = [&](size_t element) { return element == 0 ? 0 : commas[element - 1] + 1; };
        const auto end = [&](size_t element) { return element + 1 == count ? text.size() : commas[element]; };
        const size_t parts = std::clamp<size_t>(text.size() / sink_.partBytes, 1, PartsFor(ManyRecords));
        std::vector<size_t> first(parts + 1, count);
        for (size_t part = 0, i = 0; part < parts; ++part)
        {
            while (i < count && begin(i) < text.size() * part / parts)
                ++i;
            first[part] = i;
        }
        sink_.split(parts);
        std::vector<char> read(parts, false); // each part's own, so no bits are shared
        InParallel(*workers_, parts, [&](size_t part) {
            std::string array = "[";
            if (first[part] < first[part + 1])
                array.append(text.substr(begin(first[part]), end(first[part + 1] - 1) - begin(first[part])));
            array += ']';
            TreeBuilder builder(sink_, part, memberDepth_);
            read[part] = JsonValue::sax_parse(array.data(), array.data() + array.size(), &builder,
                                              JsonValue::input_format_t::json, true, true);
        });
        return std::find(read.begin(), read.end(), false) == read.end();
    }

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
        {
            failure_ = wxString::Format("JSON nesting is deeper than %d levels.", wxJSONFile::MaxNesting);
            return false;
        }
        if (readsPart_ && depth_ < memberDepth_)
        {
            ++depth_; // the array the part's text comes in
            return true;
        }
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
            if (takesElements_)
                TakeElements(false);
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
        if (readsPart_ && depth_ < memberDepth_)
            return true;
        Tree().End();
        if (building_ && depth_ == memberDepth_)
        {
            building_ = false;
            sink_.take(part_, element_);
            if (takesElements_)
                TakeElements(true);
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
    JsonInput* const input_ = nullptr; // none for a part's text
    WorkerThreads* const workers_ = nullptr; // none for a part's text
    const bool takesElements_ = false; // the member's elements are read in parts
    wxString failure_;
    const size_t part_ = 0;   // the part whose elements are built
    JsonTree element_;        // the element of the member being built
    bool building_ = false;   // building an element of the member
    int depth_ = 0;           // arrays and objects open
    int memberDepth_ = -1;    // depth_ right inside the member's array while it is open
    const bool readsPart_ = false; // building the elements of one part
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

bool wxJSONFile::Parse(TextFileReader& text, JsonTree& root)
{
    return Parse(text, root, ElementSink());
}

bool wxJSONFile::Parse(TextFileReader& text, JsonTree& root, const ElementSink& sink)
{
    JsonInput input(text, sink.budget);
    WorkerThreads workers; // for the whole reading, which may hand over many parts in turn
    root.CountIn(sink.budget);
    wxString failure;
    for (const bool take : {true, false})
    {
        input.Start(take);
        root.Clear();
        TreeBuilder builder(root, sink, input, workers);
        if (JsonValue::sax_parse(input.begin(), input.end(), &builder, JsonValue::input_format_t::json, true, true))
            return true;
        root.EndAll();
        if (text.Failed()) // said when the bytes ran short; not a parse error
            return false;
        failure = builder.Failure();
        if (!input.Took() || input.EndedInString())
            break;
        text.Rewind();
    }
    wxLogError("%s", failure);
    wxLogError("ERROR: the JSON document is not well-formed");
    return false;
}

// The text of a document as it is made, taken to the file in blocks, so
// the text of a large document is never held whole. The numbers of a block
// are written by the library all at once, as the elements of one array:
// one call for each of them would cost more than writing it.
struct wxJSONFile::Writer::Output
{
    explicit Output(TextFileWriter& file) : file(file) { block.reserve(BlockSize); }

    void Write(char c)
    {
        block += c;
        if (block.size() >= BlockSize)
            Flush();
    }
    void Write(std::string_view text)
    {
        block.append(text);
        if (block.size() >= BlockSize)
            Flush();
    }
    // A finite number, written where the text stands now.
    void Number(double value)
    {
        numbers.emplace_back(block.size(), value);
        if (numbers.size() >= BlockSize / 16)
            Flush();
    }
    void Flush()
    {
        if (!numbers.empty())
            WriteNumbers();
        file.Write(block.data(), block.size());
        block.clear();
    }
    // Puts the library's text of each number where it was written: the
    // shortest that reads back as the number (now and then a little
    // longer), and where that has more than ten significant digits, the
    // text of the number rounded to ten.
    void WriteNumbers()
    {
        JsonValue values = JsonValue::array();
        values.get_ref<JsonValue::array_t&>().reserve(numbers.size());
        for (const auto& number : numbers)
            values.push_back(number.second);
        const std::string texts = values.dump();
        std::vector<std::string_view> pieces = NumberTexts(texts, numbers.size());
        JsonValue rounded = JsonValue::array();
        std::vector<size_t> roundedAt;
        for (size_t i = 0; i < numbers.size(); ++i)
            if (SignificantDigits(pieces[i]) > 10)
            {
                rounded.push_back(TenDigits(numbers[i].second));
                roundedAt.push_back(i);
            }
        const std::string roundedTexts = rounded.empty() ? std::string() : rounded.dump();
        const std::vector<std::string_view> roundedPieces = NumberTexts(roundedTexts, roundedAt.size());
        for (size_t i = 0; i < roundedAt.size(); ++i)
            pieces[roundedAt[i]] = roundedPieces[i];
        std::string merged;
        merged.reserve(block.size() + texts.size());
        size_t from = 0;
        for (size_t i = 0; i < numbers.size(); ++i)
        {
            merged.append(block, from, numbers[i].first - from).append(pieces[i]);
            from = numbers[i].first;
        }
        block.swap(merged.append(block, from));
        numbers.clear();
    }

    static constexpr size_t BlockSize = 1 << 16;
    TextFileWriter& file;
    std::string block;
    std::vector<std::pair<size_t, double>> numbers; // where in the block, and which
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
        wxJSONFile::Writer::Output output(out);
        wxJSONFile::Writer writer(output);
        write(writer);
        output.Write('\n');
        output.Flush();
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

// Text the library writes unchanged: printable ASCII without '"' or '\\'.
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

} // namespace

wxJSONFile::Writer::Writer(Output& output)
    : output_(output)
{
}

void wxJSONFile::Writer::NewLine(size_t depth)
{
    static const std::string spaces(48, ' ');
    output_.Write('\n');
    for (size_t indent = 3 * depth; indent > 0;)
    {
        const size_t part = std::min(indent, spaces.size());
        output_.Write(std::string_view(spaces).substr(0, part));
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
            output_.Write(',');
        empty_.back() = false;
        NewLine(empty_.size());
    }
}

void wxJSONFile::Writer::Begin(char bracket)
{
    Start();
    output_.Write(bracket);
    empty_.push_back(true);
}

void wxJSONFile::Writer::End(char bracket)
{
    const bool empty = empty_.back();
    empty_.pop_back();
    if (!empty)
        NewLine(empty_.size());
    output_.Write(bracket);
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
    output_.Write(": ");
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
        output_.Write(JsonValue(std::string(text)).dump(-1, ' ', false, JsonValue::error_handler_t::replace));
        return;
    }
    output_.Write('"');
    output_.Write(text);
    output_.Write('"');
}

void wxJSONFile::Writer::Number(double value)
{
    Start();
    if (!std::isfinite(value))
    {
        output_.Write("null");
        return;
    }
    output_.Number(value);
}

void wxJSONFile::Writer::Value(JsonValue& value)
{
    Start();
    RoundNumbers(value, pending_);
    // The library's layout, each line after the first indented to where the
    // value stands; it escapes the line breaks in strings, so a line break
    // in its text is always one of its own.
    const std::string text = value.dump(3, ' ', false, JsonValue::error_handler_t::replace);
    size_t line = 0;
    for (size_t lineEnd; (lineEnd = text.find('\n', line)) != std::string::npos; line = lineEnd + 1)
    {
        output_.Write(std::string_view(text).substr(line, lineEnd - line));
        NewLine(empty_.size());
    }
    output_.Write(std::string_view(text).substr(line));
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
