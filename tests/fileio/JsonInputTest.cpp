// JSON text as the library's parser reads it, with long strings and the
// elements of an array taken out of it. Valid text must be read in one
// pass: a taking that gives up on it makes the text read again, which the
// results do not show but a large file pays for in time and memory.
#include "fileio/JsonInput.h"
#include "fileio/TextFileReader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// The strings and keys of a document, in order, and the elements of the
// array member "f" of its root, taken out of the text, when `gather` is set.
class Collector
{
public:
    Collector(JsonInput& input, size_t gather) : input_(input), gather_(gather) {}

    std::vector<std::string> strings;
    std::vector<Json> elements;
    JsonInput::Taken taken = JsonInput::Taken::None;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const std::string&) { return true; }
    bool string(std::string& text)
    {
        input_.TakenString(text);
        strings.push_back(text);
        return true;
    }
    bool key(std::string& text) { return string(text); }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) { return ++depth_ > 0; }
    bool end_object() { return --depth_ >= 0; }
    bool start_array(std::size_t)
    {
        if (++depth_ == 2 && gather_ > 0 && strings.back() == "f")
            taken = input_.TakeElements(false, gather_, [&](std::string_view text, const std::vector<size_t>& commas) {
                size_t from = 0;
                for (size_t i = 0; i <= commas.size(); ++i)
                {
                    const size_t to = i < commas.size() ? commas[i] : text.size();
                    elements.push_back(Json::parse(text.substr(from, to - from)));
                    from = to + 1;
                }
                return true;
            });
        return true;
    }
    bool end_array() { return --depth_ >= 0; }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

private:
    JsonInput& input_;
    size_t gather_;
    int depth_ = 0;
};

// Reads the input's text; false unless in one pass.
bool ReadOnce(JsonInput& input, Collector& collector)
{
    input.Start(true);
    return Json::sax_parse(input.begin(), input.end(), &collector, Json::input_format_t::json, true, true);
}

// Escapes of every kind and characters of two to four bytes, over and over:
// wherever a long string is cut to be decoded, something is there to split.
std::string LongStringText(size_t size)
{
    std::string text;
    for (int i = 0; text.size() < size; ++i)
        text += std::string(i % 97, 'a') + R"(\"\\\/\b\f\n\r\t\u00e9\u20AC\ud83d\ude00)" +
                "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    return text;
}

TEST(JsonInput, TakesLongStringsInOnePass)
{
    const std::string text = LongStringText(size_t(3) << 20);
    const std::string document = "{\"k\": \"" + text + "\", \"" + text + "\": [1, \"" + text + "\", \"short\"]}";
    std::vector<std::string> expected;
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(document);
    for (const auto& [key, value] : parsed.items())
    {
        expected.push_back(key);
        if (value.is_string())
            expected.push_back(value);
        else
            expected.insert(expected.end(), {value[1], value[2]});
    }
    for (const size_t part : {size_t(4096), size_t(1) << 20})
    {
        SCOPED_TRACE(part);
        TextFileReader reader(part);
        reader.SetBytes(document);
        JsonInput input(reader);
        Collector collector(input, 0);
        ASSERT_TRUE(ReadOnce(input, collector));
        EXPECT_TRUE(input.Took());
        EXPECT_TRUE(collector.strings == expected);
    }
}

// The elements come cut where the library reads them apart, however they
// lie across the parts of the text; an element longer than the bytes
// gathered at a time (at most LongElement) is left to the parser, which
// then reads it and those after it.
TEST(JsonInput, TakesTheElementsOfAnArrayInOnePass)
{
    std::string elements;
    for (int i = 0; i < 3000; ++i)
        elements += (i ? ",\n " : "") + std::to_string(i) + R"(, "s\"],\\", {"k": [[)" + std::to_string(i) +
                    R"(], {"}": "{,"}], "t": true}, [], null, -1.5e3)";
    const std::string document = R"({"a": [1], "f": [ )" + elements + R"( ], "b": "c"})";
    const Json expected = Json::parse(document)["f"];
    for (const size_t part : {size_t(4), size_t(4096)})
        for (const size_t gather : {size_t(200), size_t(1) << 20})
        {
            SCOPED_TRACE(testing::Message() << "parts of " << part << ", gathering " << gather);
            TextFileReader reader(part);
            reader.SetBytes(document);
            JsonInput input(reader);
            Collector collector(input, gather);
            ASSERT_TRUE(ReadOnce(input, collector));
            EXPECT_EQ(collector.taken, JsonInput::Taken::All);
            EXPECT_TRUE(Json(collector.elements) == expected);
        }

    const std::string longElement = "[\"" + std::string(JsonInput::LongElement, 'x') + "\"]";
    const std::string withLong = "{\"f\": [1, 2, " + longElement + ", 3]}";
    TextFileReader reader(4096);
    reader.SetBytes(withLong);
    JsonInput input(reader);
    Collector collector(input, 10);
    ASSERT_TRUE(ReadOnce(input, collector));
    EXPECT_EQ(collector.taken, JsonInput::Taken::UpToLong);
    EXPECT_TRUE(Json(collector.elements) == Json::parse("[1, 2]"));
    EXPECT_EQ(collector.strings.back(), std::string(JsonInput::LongElement, 'x'));
}

} // namespace
