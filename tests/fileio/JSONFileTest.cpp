// The JSON file layer: parsing with its tolerances and limits, writing
// with its layout, and member texts.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <ostream>
#include <random>
#include <vector>
#include <nlohmann/json.hpp>

#include <wx/mstream.h>

#include "fileio/JsonTree.h"
#include "fileio/TextFileReader.h"
#include "fileio/wxJSONFile.h"
#include "machine/MemoryBudget.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

namespace {

bool Parse(const std::string& text, JsonValue& root)
{
    wxMemoryInputStream in(text.data(), text.size());
    JsonTree tree;
    const bool parsed = wxJSONFile::LoadFromFile(in, tree);
    root = tree.Root().ToJson();
    return parsed;
}

// The text parsed as a map data file is, read in parts of `part` bytes.
bool ParseInParts(const std::string& text, JsonTree& root, const wxJSONFile::ElementSink& sink, size_t part)
{
    TextFileReader reader(part);
    reader.SetBytes(text);
    return wxJSONFile::Parse(reader, root, sink);
}

// Where the library's own parser refuses the text ("parse error at line
// 1, column 7"), or why when it names no place: a refusal logged must say
// the same.
std::string RefusalPlace(const std::string& text)
{
    try {
        [[maybe_unused]] const JsonValue parsed = JsonValue::parse(text, nullptr, true, true);
    } catch (const JsonValue::exception& error) {
        std::string what = error.what();
        what.erase(0, what.find("] ") + 2);
        return what.rfind("parse error", 0) == 0 ? what.substr(0, what.find(':')) : what;
    }
    return "(no refusal)";
}

struct ParseCase
{
    const char* text;
    const char* value; // the tree parsed, dumped compactly; empty when parsing fails
    const char* message; // part of the error logged when parsing fails
};

// Test names show the text's bytes in hex, never the bytes of its pointers
// (which change from run to run).
void PrintTo(const ParseCase& c, std::ostream* os)
{
    static const char digits[] = "0123456789abcdef";
    *os << 'x';
    for (const char* p = c.text; *p; ++p)
        *os << digits[(*p >> 4) & 15] << digits[*p & 15];
}

class JSONParse : public testing::TestWithParam<ParseCase>
{
};

TEST_P(JSONParse, GivesTheTreeOrTheReasons)
{
    TestLog::Clear();
    JsonValue root;
    const bool parsed = Parse(GetParam().text, root);
    if (*GetParam().value)
    {
        ASSERT_TRUE(parsed);
        EXPECT_EQ(root.dump(), GetParam().value);
        EXPECT_TRUE(TestLog::Messages().empty());
    }
    else
    {
        EXPECT_FALSE(parsed);
        EXPECT_TRUE(TestLog::Contains(GetParam().message, wxLOG_Error));
        EXPECT_TRUE(TestLog::Contains("ERROR: the JSON document is not well-formed", wxLOG_Error));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JSONParse,
    testing::Values(
        ParseCase{"\xEF\xBB\xBF{\"a\": 1}", "{\"a\":1}", ""},
        ParseCase{"// note\n{\"a\": /* inline */ [1.5, \"x\"]}", "{\"a\":[1.5,\"x\"]}", ""},
        ParseCase{"stray text {\"a\": true}", "{\"a\":true}", ""},
        // Bytes that are no UTF-8 are read as Windows-1252.
        ParseCase{"{\"name\": \"Z\xFCrich\"}", "{\"name\":\"Z\xC3\xBCrich\"}", ""},
        ParseCase{"no value at all", "", "parse error at line 1"},
        ParseCase{"{\"a\": \xC3\xA9}", "", "invalid literal; last read: '\"a\": \xEF\xBF\xBD'"},
        ParseCase{"", "", "parse error"},
        ParseCase{"{\"a\": [1, 2", "", "parse error at line 1"},
        ParseCase{"[NaN]", "", "parse error"},
        ParseCase{"[1e400]", "", "number overflow"}));

TEST(JSONParse, RefusesNestingBeyondTheLimit)
{
    const int depth = wxJSONFile::MaxNesting + 1;
    TestLog::Clear();
    JsonValue root;
    EXPECT_FALSE(Parse(std::string(depth, '[') + std::string(depth, ']'), root));
    EXPECT_TRUE(TestLog::Contains("JSON nesting is deeper than 512 levels.", wxLOG_Error));
    EXPECT_TRUE(Parse(std::string(depth - 1, '[') + std::string(depth - 1, ']'), root));
}

// The limit holds wherever the deep value stands: after many siblings, and
// in objects as in arrays.
TEST(JSONParse, RefusesNestingBeyondTheLimitAnywhere)
{
    const int depth = wxJSONFile::MaxNesting;
    std::string siblings = "[";
    for (int i = 0; i < 10000; ++i)
        siblings += "{\"a\": [1, 2]},";
    const struct
    {
        std::string text;
        bool parses;
    } cases[] = {
        {siblings + std::string(depth, '[') + std::string(depth, ']') + "]", false},
        {siblings + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "]", true},
        {[&] {
             std::string text;
             for (int i = 0; i <= depth; ++i)
                 text += "{\"a\": ";
             return text + "1" + std::string(depth + 1, '}');
         }(),
         false},
    };
    for (const auto& c : cases)
    {
        TestLog::Clear();
        JsonValue root;
        EXPECT_EQ(Parse(c.text, root), c.parses) << c.text.substr(c.text.size() - 20);
        EXPECT_EQ(TestLog::Contains("JSON nesting is deeper than 512 levels.", wxLOG_Error), !c.parses);
    }
}

// A refusal quotes no more of the text than a few hundred characters,
// whatever the parser's wording: it quotes what it read whole, and a number
// of five million digits made a message of five million characters
// ("number overflow parsing '2111…'"), which the error box took half a
// minute to show.
TEST(JSONParse, ARefusalQuotesOnlyTheStartOfALongToken)
{
    const std::string digits = "2" + std::string(4'999'999, '1');
    const struct
    {
        std::string text;
        const char* wording; // as the library's parser words it
        const char* quote;   // what the message quotes: the start of the token
    } cases[] = {
        {"[" + digits + ", -33.9]", "number overflow parsing '", "'2111"},
        {"{\"a\": " + digits + "e}", "invalid number; expected '+', '-', or digit after exponent; last read: '",
         "'2111"},
        {"[\"" + std::string(5'000'000, 'x'), "missing closing quote; last read: '", "'\"xxx"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.wording);
        TestLog::Clear();
        JsonValue root;
        EXPECT_FALSE(Parse(c.text, root));
        ASSERT_EQ(TestLog::Messages().size(), 2u);
        const wxString refusal = wxString::FromUTF8(TestLog::Messages()[0].text);
        EXPECT_LE(refusal.length(), 1000u) << refusal.Left(300);
        EXPECT_TRUE(TestLog::Contains(c.wording, wxLOG_Error)) << refusal.Left(300);
        EXPECT_TRUE(TestLog::Contains(c.quote, wxLOG_Error));
        EXPECT_TRUE(refusal.Contains(wxString::FromUTF8("\u2026'")));
    }
}

// The elements of the named root member reach the sink one by one, whatever
// they are; put back into the tree they give what the library's own parser
// reads, where of a repeated member the last counts. The nesting limit
// holds inside them.
TEST(JSONParse, HandsTheMemberOverElementByElement)
{
    const std::string text =
        R"({"a": {"f": [9]}, "f": [1, "x", {"f": [2]}, [[3]], null], "b": [4], "f": [5, {"c": 6}]})";
    for (const size_t part : {size_t(4), size_t(7), size_t(1) << 20})
    {
        SCOPED_TRACE(part);
        JsonTree root;
        JsonValue taken;
        int starts = 0;
        wxJSONFile::ElementSink sink;
        sink.member = "f";
        sink.begin = [&] {
            ++starts;
            taken = JsonValue::array();
        };
        sink.take = [&](size_t, JsonTree& element) { taken.push_back(element.Root().ToJson()); };
        ASSERT_TRUE(ParseInParts(text, root, sink, part));
        EXPECT_EQ(starts, 2);
        JsonValue tree = root.Root().ToJson();
        EXPECT_EQ(tree["f"], JsonValue::array());
        tree["f"] = taken;
        EXPECT_EQ(tree, JsonValue::parse(text));

        const auto nested = [](int depth) { return "{\"f\": " + std::string(depth, '[') + std::string(depth, ']') + "}"; };
        TestLog::Clear();
        EXPECT_FALSE(ParseInParts(nested(wxJSONFile::MaxNesting), root, sink, part));
        EXPECT_TRUE(TestLog::Contains("JSON nesting is deeper than 512 levels.", wxLOG_Error));
        EXPECT_TRUE(ParseInParts(nested(wxJSONFile::MaxNesting - 1), root, sink, part));
    }
}

// Read in parts on several threads, the elements come to the sink in the
// order of the text, whatever they are; where the reading in parts is unsure
// (a comment, a stray comma, a broken element) the text is read again in one
// part, and a text the library refuses is refused with its message, at the
// place it names: also a text that ends in a long string after elements
// taken over many lines, which the parser's own count of lines misses.
TEST(JSONParse, HandsTheMemberOverInParts)
{
    std::string elements;
    for (int i = 0; i < 300; ++i)
        elements += (i ? ", " : "") + std::to_string(i) + R"(, "s\"]\\", {"k": [[)" + std::to_string(i) +
                    R"(], {"}": "{"}], "t": true}, [], null, -1.5e3)";
    // An element longer than a megabyte, most of it blanks: copies of the
    // elements with runs of blanks of different lengths between them, so
    // each copy is cut at other places by the parts the text is read in.
    std::string longElement = "{\"long\": [";
    for (size_t copy = 1; longElement.size() < (size_t(3) << 19); ++copy)
        longElement += elements + "," + std::string((size_t(1) << 17) + 1009 * copy, ' ');
    longElement += "0]}";
    const std::string longString = "\"" + std::string(size_t(3) << 19, 'x') + "\"";
    std::string onLines = elements;
    for (size_t comma = 0; (comma = onLines.find("}], ", comma)) != std::string::npos; comma += 4)
        onLines.replace(comma, 4, "}],\n ");
    const std::string openString = longString.substr(0, longString.size() - 1) + " caf\xC3\xA9 \\u00e9";
    const std::string cases[] = {
        R"({"a": 1, "f": [)" + elements + R"(], "b": [2]})",
        R"({"f": [)" + elements + R"(, {"f": /* a comment */ 1}]})",
        R"({"f": [)" + elements + R"(, 1 ,, 2]})",
        R"({"f": [)" + elements + R"(, {"k": 01}]})",
        R"({"f": [)" + elements + R"(, {"k": 1]]})",
        R"({"f": [)" + elements + R"(])", // the text ends
        R"({"f": []})",
        // Elements longer than a megabyte, read as their text comes, among others.
        R"({"f": [)" + longElement + ", " + elements + ", " + longElement + ", " + longElement + ", " + elements +
            ", " + longString + ", 7, " + longElement + "]}",
        R"({"f": [)" + elements + ", " + longElement + ", {\"k\": 01}]}",
        // The text ends in a long string: a value, a key, and one whose end
        // is a fault of its own (an escape cut short).
        "stray text\n{\"f\": [\n" + onLines + ",\n {\"k\": " + openString,
        "{\"f\": [" + onLines + ", " + longElement + ",\n {" + openString,
        "{\"f\": [" + onLines + ", " + openString + "\\u00",
    };
    for (const std::string& text : cases)
    {
        // What the library reads from the text, or where it refuses it, is
        // the same for every size of part.
        const std::string document = text.substr(text.find('{'));
        const JsonValue expected = JsonValue::parse(document, nullptr, false, true);
        const std::string refusal = expected.is_discarded() ? RefusalPlace(document) : "";
        for (const size_t partBytes : {size_t(1), size_t(100), size_t(1) << 20})
        {
            SCOPED_TRACE(testing::Message() << text.substr(text.size() - std::min<size_t>(text.size(), 30))
                                            << " in parts of " << partBytes);
            JsonTree root;
            std::vector<JsonValue> parts;
            JsonValue taken;
            wxJSONFile::ElementSink sink;
            sink.member = "f";
            sink.partBytes = partBytes;
            sink.begin = [&] {
                taken = JsonValue::array();
                parts.clear();
            };
            sink.split = [&](size_t count) {
                sink.join();
                parts.assign(count, JsonValue::array());
            };
            sink.take = [&](size_t part, JsonTree& element) { parts.at(part).push_back(element.Root().ToJson()); };
            sink.join = [&] {
                for (JsonValue& part : parts)
                    for (JsonValue& element : part)
                        taken.push_back(std::move(element));
                parts.clear();
            };
            TestLog::Clear();
            ASSERT_EQ(ParseInParts(text, root, sink, 4096), !expected.is_discarded());
            if (expected.is_discarded())
            {
                EXPECT_TRUE(TestLog::Contains("ERROR: the JSON document is not well-formed", wxLOG_Error));
                EXPECT_TRUE(TestLog::Contains(refusal, wxLOG_Error));
                continue;
            }
            JsonValue tree = root.Root().ToJson();
            tree["f"] = taken;
            EXPECT_TRUE(tree == expected) << "elements taken: " << taken.size();
        }
    }
}

// Whatever the text, the tree holds what the library's own parser reads
// from it, and a text is refused exactly when, and where, that parser
// refuses it: strings taken out of the text on the way never change that,
// nor line ends and tabs read as spaces.
// Every text in parts of every small size, so each token is cut somewhere.
TEST(JSONParse, ReadsEveryTextAsTheLibrary)
{
    using namespace std::string_literals;
    const std::string texts[] = {
        R"({"a": [1, -2, 0, -0, 1.5, -1.25e-3, 2E+5, 1e400, 18446744073709551615, 18446744073709551616,
           -9223372036854775808, -9223372036854775809, 123456789012345678901234567890, 5e-324, 1e-400]})",
        R"(["\"\\\/\b\f\n\r\t", "\u00e9\u20AC\ud83d\ude00", "\u0000"])",
        "[\"caf\xC3\xA9\", \"\x7F\"]",
        R"(["\ud83d", "\ude00"])", R"(["\ud83dx"])", R"(["\u12G4"])", R"(["\x"])", "[\"a\tb\"]",
        "[\"a\x01b\"]", "// c\n[1, /* c */ 2] // end", "[1 // a\0 ]\n, 2]"s, "[1 /* a\0 */]"s, "[1 /* open",
        "[1 / 2]", "{}\0 trailing"s, "{} x", "{}{}", "[01]", "[1.]", "[.5]", "[-]", "[+1]", "[1e]", "[1e+]",
        "[tru]", "[true, false, null]", "[nulll]", "{\"a\" 1}", "{\"a\": 1,}", "[1,]", "[,1]", "{,}", "{1: 2}",
        "[[[]]]", "{\"a\": {\"b\": {}}}", "[", "{", "[\"open", "\"text\" [1]", "[1] [2]", " \r\n\t[ 1 ]\n",
        "{\"k\": 1, \"k\": [2]}", "{\"a\":\"\\\\\"}",
        // Line ends and tabs, which a refusal quotes as "<U+000A>": among
        // tokens, in comments, ending a line comment, in a string.
        "[1,\n\t2\r\n]\r\n\n x", "{\"a\":\n\n\n tru\n}", "[1 // a\tb\n, 2]", "[1 //\r\n2]",
        "[1 /* a\n\tb\r */, 2]\n\n}", "[\"a\nb\"]", "[\"a\\\n\"]", "[1\t\t\n\n/* \n */ \n\n, 2\n]\n"};
    for (const std::string& text : texts)
        for (size_t part = 4; part <= 12; ++part)
        {
            SCOPED_TRACE(testing::Message() << text << " in parts of " << part);
            // The reader drops NUL bytes as it decodes the text.
            std::string decoded = text;
            decoded.erase(std::remove(decoded.begin(), decoded.end(), '\0'), decoded.end());
            const size_t value = decoded.find_first_of("{[");
            const JsonValue expected = JsonValue::parse(value == std::string::npos ? decoded : decoded.substr(value),
                                                        nullptr, false, true);
            TestLog::Clear();
            JsonTree tree;
            const bool parsed = ParseInParts(text, tree, {}, part);
            EXPECT_EQ(parsed, !expected.is_discarded());
            if (parsed && !expected.is_discarded()) {
                EXPECT_EQ(tree.Root().ToJson(), expected);
            }
            EXPECT_EQ(TestLog::Contains("ERROR: the JSON document is not well-formed", wxLOG_Error), !parsed);
            if (!parsed) {
                EXPECT_TRUE(TestLog::Contains(RefusalPlace(value == std::string::npos ? decoded : decoded.substr(value)),
                                              wxLOG_Error));
            }
        }
}

// Read in parts of each size, the document gives the tree the library's
// own parser reads from it, or is refused where that parser refuses it.
void ExpectReadAsTheLibrary(const std::string& document, std::initializer_list<size_t> parts)
{
    for (const size_t part : parts)
    {
        SCOPED_TRACE(testing::Message() << document.substr(document.size() - 10) << " in parts of " << part);
        const JsonValue expected = JsonValue::parse(document, nullptr, false, true);
        TestLog::Clear();
        JsonTree tree;
        const bool parsed = ParseInParts(document, tree, {}, part);
        ASSERT_EQ(parsed, !expected.is_discarded());
        if (parsed) {
            EXPECT_TRUE(tree.Root().ToJson() == expected);
        } else {
            EXPECT_TRUE(TestLog::Contains(RefusalPlace(document), wxLOG_Error));
        }
    }
}

// A string of megabytes, as a value and as a key, is read as the library
// reads it, and a fault deep inside it is refused where the library
// refuses it.
TEST(JSONParse, ReadsLongStringsAsTheLibrary)
{
    std::string text;
    while (text.size() < (size_t(3) << 20))
        text += "caf\xC3\xA9 \\u00e9\\n";
    const std::string documents[] = {
        "{\"k\": \"" + text + "\", \"" + text + "\": [1, \"" + text + "\"]}",
        "[\"" + text + R"(\u00"])",
        "[\"" + text + "\x01\"]",
        "[\"" + text + R"(\ud83d"])",
        "[\"" + text,
    };
    for (const std::string& document : documents)
        ExpectReadAsTheLibrary(document, {size_t(4096), size_t(1) << 20});
}

// A run of megabytes of blanks, line ends and literals, with comments, is
// read as the library reads it, its stretches of blanks passed over on the
// way but in strings, and a fault after them is refused where the library
// refuses it.
TEST(JSONParse, ReadsLongRunsOfBlanksAsTheLibrary)
{
    std::string run;
    for (int i = 0; run.size() < (size_t(2) << 20); ++i)
        run.append(i % 3 ? std::string(50000, ' ') : std::string(20000, '\n') + "\r\n\t ")
            .append(i % 7 == 0 ? "/* " + std::string(5000, ' ') + " */" : i % 11 == 0 ? "// x \t\n" : "")
            .append(i % 2 ? ",null" : ",[true, {}]");
    const std::string documents[] = {
        "[1" + run + "]", "{\"a\": [1" + run + "], \"b\": 2}", "[1" + run + " x]", "[1" + run + "}",
        "[1" + run + "\n\n, tru]", "[\"a\"" + run + "] /", "[1" + run + ", \"" + std::string(5000, ' ') + "\"" + run + "]",
    };
    for (const std::string& document : documents)
        ExpectReadAsTheLibrary(document, {size_t(65536), size_t(1) << 20});
}

// The tree answers as the library's own: texts of values, members (of a
// repeated one the last), elements in order, and the tree built again from
// it. A tree read again holds the new document only.
TEST(JSONTree, AnswersAsTheLibrarysTree)
{
    const std::string text = R"({"s": "t\u00e9xt", "n": -42, "u": 18446744073709551615, "f": 1.50, "e": 1E2,
        "t": true, "z": null, "o": {"a": [1, {"b": []}], "a": {}}, "r": 1, "r": 2, "": [[], "", 0]})";
    JsonTree tree;
    ASSERT_TRUE(ParseInParts(text, tree, {}, 5));
    const JsonNode root = tree.Root();
    EXPECT_EQ(root.ToJson(), JsonValue::parse(text));
    EXPECT_EQ(root.Find("r").Number(), 2);
    EXPECT_EQ(root.Find("s").Text(), "t\xC3\xA9xt");
    EXPECT_EQ(root.Find("u").Number(), 18446744073709551615.0);
    EXPECT_TRUE(root.Find("o").Find("a").IsObject());
    EXPECT_FALSE(root.Find("missing"));
    EXPECT_FALSE(root.Find("s").Find("s"));
    const JsonNode last = root.Find("");
    ASSERT_EQ(last.Size(), 3u);
    std::vector<JsonNode::Kind> kinds;
    for (const JsonNode element : last)
        kinds.push_back(element.GetKind());
    EXPECT_EQ(kinds, (std::vector<JsonNode::Kind>{JsonNode::Kind::Array, JsonNode::Kind::String,
                                                    JsonNode::Kind::Unsigned}));
    std::string storage;
    const struct
    {
        const char* key;
        const char* text;
    } forms[] = {{"s", "t\xC3\xA9xt"}, {"n", "-42"}, {"f", "1.5"}, {"e", "100.0"}, {"t", "true"},
                 {"o", R"({"a":{}})"}};
    for (const auto& form : forms)
        EXPECT_EQ(root.Find(form.key).TextForm(storage), form.text) << form.key;

    ASSERT_TRUE(ParseInParts("[7]", tree, {}, 5));
    EXPECT_EQ(tree.Root().ToJson(), JsonValue::parse("[7]"));
}

// The bytes counted in `budget`, of `limit`.
size_t Counted(MemoryBudget& budget, size_t limit)
{
    const size_t left = budget.Take(limit, 0);
    budget.Give(left);
    return limit - left;
}

// An array of `count` numbers.
void FillArray(JsonTree& tree, int count)
{
    tree.Clear();
    tree.Begin(true);
    for (int i = 0; i < count; ++i)
        tree.Integer(i);
    tree.End();
}

// What a tree holds stays counted wherever it goes: a tree moved counted
// nothing (2 MB counted, then 15 bytes), and a copy counted nothing either.
TEST(JSONTree, CountFollowsTheMemoryMovedOrCopied)
{
    const size_t limit = size_t(64) << 20;
    const int count = 131072;
    const size_t values = (count + 1) * 16; // sixteen bytes a value
    MemoryBudget budget(limit);
    JsonTree moved;
    size_t counted = 0;
    {
        JsonTree tree;
        tree.CountIn(&budget);
        FillArray(tree, count);
        counted = Counted(budget, limit);
        EXPECT_GE(counted, values);
        moved = std::move(tree);
        EXPECT_EQ(Counted(budget, limit), counted);
        // The tree moved from is empty and counts what it holds again.
        FillArray(tree, count);
        EXPECT_GE(Counted(budget, limit), counted + values);
    }
    EXPECT_EQ(Counted(budget, limit), counted);
    {
        JsonTree constructed(std::move(moved));
        EXPECT_EQ(Counted(budget, limit), counted);
        const JsonTree copy(constructed);
        EXPECT_EQ(copy.Root().Size(), size_t(count));
        EXPECT_GE(Counted(budget, limit), counted + values);
        JsonTree assigned;
        assigned = copy;
        EXPECT_GE(Counted(budget, limit), counted + 2 * values);
    }
    EXPECT_EQ(Counted(budget, limit), 0u);
    // A copy the budget has no room for is refused before it is made.
    MemoryBudget small(values);
    JsonTree counting;
    counting.CountIn(&small);
    FillArray(counting, count / 2);
    EXPECT_THROW(JsonTree copy(counting), std::bad_alloc);
}

// A tree may outlive the budget it counts in: giving back into a budget
// already gone wrote into freed memory, which the sanitizer build shows.
TEST(JSONTree, OutlivesTheBudgetItCountsIn)
{
    JsonTree tree;
    auto budget = std::make_unique<MemoryBudget>(size_t(1) << 20);
    tree.CountIn(budget.get());
    FillArray(tree, 1000);
    budget.reset();
    FillArray(tree, 10);
    tree.Clear();
    EXPECT_FALSE(tree.Root());
}

// Writes a tree piece by piece: its arrays, objects, strings and
// floating-point numbers each through their own call.
void WritePieces(wxJSONFile::Writer& out, JsonValue& value)
{
    if (value.is_object())
    {
        out.BeginObject();
        for (auto& member : value.items())
        {
            out.Key(member.key());
            WritePieces(out, member.value());
        }
        out.EndObject();
    }
    else if (value.is_array())
    {
        out.BeginArray();
        for (auto& element : value)
            WritePieces(out, element);
        out.EndArray();
    }
    else if (value.is_string())
        out.String(value.get_ref<const std::string&>());
    else if (value.is_number_float())
        out.Number(value.get<double>());
    else
        out.Value(value);
}

// Numbers of every magnitude, and decimals of nine to twelve significant
// digits, around the ten that numbers are written with.
JsonValue ManyNumbers()
{
    JsonValue numbers = JsonValue::array();
    std::mt19937_64 random(18);
    while (numbers.size() < 3000)
    {
        const uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            numbers.push_back(value);
    }
    // The quotient or product of two exact doubles is the double nearest to
    // the decimal m * 10^e.
    for (uint64_t least = 100000000; least <= 100000000000; least *= 10)
        for (int i = 0; i < 1000; ++i)
        {
            const double m = double(least + random() % (9 * least));
            const double power = std::pow(10.0, double(random() % 23));
            numbers.push_back(i % 2 ? m * power : m / power);
        }
    return numbers;
}

// A document whose last array is filled element by element, each written
// whole or piece by piece, reads as the whole tree written at once, to the
// byte: layout, escapes, invalid UTF-8 replaced, numbers at ten digits.
TEST(JSONSave, StreamedElementsWriteAsTheWholeTree)
{
    const JsonValue elements[] = {
        {{"a", 1.123456789012}, {"b", {1, 2}}},
        "x\ny",
        {{"c", JsonValue::array()}, {"d", JsonValue::object()}, {"e", {JsonValue::array(), JsonValue::object()}}},
        {-0.0, 180.0, 1e-7, 1e21, 5e-324, 1.7976931348623157e308, -33.000000000049, 0.1 + 0.2, 123456789012345.0,
         std::nan(""), nullptr, true, -5},
        {{"q\"uote", "back\\slash \t\x01\x1f \x7f"}, {"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC"},
         {"bad", "a\xFF\xC3" "b"}, {"k\xFF", 1.0}, {"", ""}},
        {{"deep", {{{{"x", {{{1.5}}}}}}}}},
        ManyNumbers()};
    for (const bool pieces : {false, true})
        for (size_t count : {size_t(0), size_t(1), std::size(elements)})
        {
            JsonValue root = {{"//", "note"}, {"type", "list"}, {"items", JsonValue::array()}};
            JsonValue whole = root;
            for (size_t i = 0; i < count; ++i)
                whole["items"].push_back(elements[i]);
            const wxString wholePath = testfiles::Path("whole.json");
            const wxString streamedPath = testfiles::Path("streamed.json");
            ASSERT_TRUE(wxJSONFile::SaveToFile(wxFileName(wholePath), whole));
            ASSERT_TRUE(wxJSONFile::SaveToFile(wxFileName(streamedPath), root, [&](wxJSONFile::Writer& out) {
                for (size_t i = 0; i < count; ++i)
                {
                    JsonValue element = elements[i];
                    if (pieces)
                        WritePieces(out, element);
                    else
                        out.Value(element);
                }
            }));
            EXPECT_EQ(testfiles::Read(streamedPath), testfiles::Read(wholePath))
                << count << " elements" << (pieces ? " in pieces" : "");
        }
}

// Regression: a byte-order mark came first, which strict JSON readers refuse.
TEST(JSONSave, WritesNoMarkThreeSpacesAndTenDigits)
{
    JsonValue root = {{"a", {{"b", 151.123456789012}}}, {"c", "Fish & Chips <HQ>"}};
    const wxString path = testfiles::Path("layout.json");
    ASSERT_TRUE(wxJSONFile::SaveToFile(wxFileName(path), root));
    const std::string text = testfiles::Read(path);
    EXPECT_EQ(text, "{\n   \"a\": {\n      \"b\": 151.1234568\n   },\n   \"c\": \"Fish & Chips <HQ>\"\n}\n");
    JsonValue back;
    EXPECT_TRUE(Parse(text, back));
    EXPECT_EQ(back["a"]["b"].get<double>(), 151.1234568);
}

// The text reaches the file in blocks while it is made; an independent
// parser (Python's json module) reads a document of many blocks back whole.
TEST(JSONSave, DocumentOfManyBlocksReachesTheFileWhole)
{
    JsonValue line = JsonValue::array();
    for (int i = 0; i < 20000; ++i)
        line.push_back({151.0 + i * 1e-5, -33.0});
    const wxString path = testfiles::Path("large.json");
    ASSERT_TRUE(wxJSONFile::SaveToFile(wxFileName(path), {{"line", line}}));
    EXPECT_EQ(RunCommand("python3 -c 'import json, sys; line = json.load(open(sys.argv[1]))"
                         "[\"line\"]; print(len(line), line[-1])' " + ShellQuote(path.utf8_string()),
                         CommandErrors::Passed)
                  .output,
              "20000 [151.19999, -33.0]\n");
}

TEST(JSONSave, FailuresAreReportedNeverSaved)
{
    const JsonValue root = {{"a", 1}};
    TestLog::Clear();
    EXPECT_FALSE(wxJSONFile::SaveToFile(wxFileName(), root));
    EXPECT_TRUE(TestLog::Contains("Error saving to JSON file:", wxLOG_Error));

    TestLog::Clear();
    EXPECT_FALSE(wxJSONFile::SaveToFile(wxFileName(testfiles::Path("no/folder.json")), root));
    EXPECT_TRUE(TestLog::Contains("Error - Failed to open file:", wxLOG_Error));
    EXPECT_TRUE(TestLog::Contains("Error saving to JSON file:", wxLOG_Error));

    // A full disk shows only at the flush or the close.
    TestLog::Clear();
    EXPECT_FALSE(wxJSONFile::SaveToFile(wxFileName("/dev/full"), root));
    EXPECT_TRUE(TestLog::Contains("Error Writing to File:\n/dev/full", wxLOG_Error));
}

TEST(JSONMember, TextOfAMemberOrUnchanged)
{
    JsonTree object, array;
    ASSERT_TRUE(ParseInParts(R"({"s": "text", "n": 42, "f": 1.5, "t": true, "z": null})", object, {}, 1 << 20));
    ASSERT_TRUE(ParseInParts(R"([1, 2])", array, {}, 1 << 20));
    const struct
    {
        const char* key;
        const char* out;
    } cases[] = {{"s", "text"}, {"n", "42"}, {"f", "1.5"}, {"t", "true"}, {"z", "before"}, {"missing", "before"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        wxString out = "before";
        wxJSONFile::GetStringMember(object.Root(), c.key, out);
        EXPECT_EQ(out, c.out);
    }
    wxString out = "before";
    wxJSONFile::GetStringMember(array.Root(), "s", out);
    EXPECT_EQ(out, "before");
}

// `length` bytes of blanks with `values` among them in turn, one every 64 kB,
// each followed by a comma.
std::string BlanksAmong(size_t length, const std::vector<std::string>& values)
{
    const size_t every = size_t(1) << 16;
    std::string text;
    for (size_t i = 0; text.size() + every <= length; ++i)
    {
        const std::string& value = values[i % values.size()];
        text.append(every - value.size() - 1, ' ').append(value) += ',';
    }
    return text;
}

// The parser keeps what it reads from the start of a number or string to
// the start of the next several times over, the literals, blanks, brackets
// and comments between included: a number of 60 MB took 408 MB before it
// was refused, whatever the budget. That text counts in the budget while
// it is read: a number or a run of 4 MB, read in parts of 64 kB, is refused
// under a budget of 8 MB and read under one of 64 MB, which is given back
// whole once the tree goes. A literal in every part began the count again,
// as did a quote or a number in a comment: such a run of 4 MB held 16 MB,
// counted 256 kB at most. A number before a comment that runs on into the
// next part begins a run of its own.
TEST(JSONFile, ALongTokenCountsInTheBudgetWhileItIsRead)
{
    const size_t length = size_t(4) << 20;
    const std::string nulls = "[1," + BlanksAmong(length, {"null"}) + "2]";
    const std::string literals = R"({"a": 1, "b": [)" + BlanksAmong(length, {"true", "[false]", "{}", "[[null], true]"})
                                 + "false]}";
    const std::string comments
        = "[1," + BlanksAmong(length, {"null /* 1 */", "true // \"x\"\n", "/* \" 2 */ false"}) + "2]";
    const size_t third = length / 3;
    const std::string afterComment = "[1," + std::string(third, ' ') + "2 /*" + std::string(third, 'x') + "*/, 3]";
    const struct
    {
        const char* name;
        std::string text;
        JsonValue value;
        size_t run; // the longest run held
    } cases[] = {
        {"number", "[0." + std::string(length, '0') + "1, 2]", JsonValue::parse("[0.0, 2]"), length},
        {"blanks", "[1," + std::string(length, ' ') + "2]", JsonValue::parse("[1, 2]"), length},
        {"blanks and nulls", nulls, JsonValue::parse(nulls), length},
        {"blanks and literals in arrays and objects", literals, JsonValue::parse(literals), length},
        {"a literal at the root", "true" + std::string(length, ' '), JsonValue(true), length},
        {"blanks and comments", comments, JsonValue::parse(comments, nullptr, true, true), length},
        {"a comment after a number", afterComment, JsonValue::parse("[1, 2, 3]"), third},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (const size_t limit : {size_t(8) << 20, size_t(64) << 20})
        {
            MemoryBudget budget(limit);
            wxJSONFile::ElementSink sink;
            sink.budget = &budget;
            {
                JsonTree tree;
                if (limit < 4 * c.run)
                {
                    EXPECT_THROW(ParseInParts(c.text, tree, sink, 1 << 16), std::bad_alloc);
                    continue;
                }
                ASSERT_TRUE(ParseInParts(c.text, tree, sink, 1 << 16));
                EXPECT_EQ(tree.Root().ToJson(), c.value);
            }
            EXPECT_EQ(Counted(budget, limit), 0u);
        }
    }
}

// A string the parser reads ends the run before it: a long document of
// literals and no numbers, written with indents, is many short runs. Its 4
// MB of features, each handed over and dropped, read under a budget of 1 MB.
TEST(JSONFile, ManyShortRunsCountOneAtATime)
{
    const std::string feature = R"(
      {
         "type": "Feature",
         "properties": {
            "name": null,
            "shown": true,
            "flags": [
               true,
               false,
               null
            ]
         },
         "geometry": null
      })";
    std::string text = "{\n   \"type\": \"FeatureCollection\",\n   \"features\": [";
    size_t features = 0;
    for (; text.size() < size_t(4) << 20; ++features)
        text.append(features > 0 ? "," : "").append(feature);
    text += "\n   ]\n}\n";
    const size_t limit = size_t(1) << 20;
    MemoryBudget budget(limit);
    size_t taken = 0;
    wxJSONFile::ElementSink sink;
    sink.member = "features";
    sink.begin = [] {};
    sink.take = [&](size_t, JsonTree& element) {
        EXPECT_EQ(element.Root().ToJson(), JsonValue::parse(feature));
        ++taken;
    };
    sink.budget = &budget;
    {
        JsonTree tree;
        ASSERT_TRUE(ParseInParts(text, tree, sink, 1 << 16));
        EXPECT_EQ(tree.Root().ToJson(), JsonValue::parse(R"({"type": "FeatureCollection", "features": []})"));
    }
    EXPECT_EQ(taken, features);
    EXPECT_EQ(Counted(budget, limit), 0u);
}

} // namespace
