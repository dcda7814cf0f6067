// A quick reading of JSON text for the common case. It gives a handler the
// events the library's SAX parser gives (null, boolean, number_integer,
// number_unsigned, number_float, string, key, start_object, end_object,
// start_array, end_array), for text that parser takes with comments allowed.
// At anything it is not sure of (a syntax error, a number that does not
// convert cleanly, a NUL, text after the value) it gives up, and the text is
// read again by the library's parser, which also words any message. It
// reads the characters straight from the parts of the text, without keeping
// each token's text for a message as the library's parser must.
//
// The elements of an array the handler asks for in parts (`InParts` gives
// how much of their text to gather at a time) are not read here: their text
// is gathered, the place of each element in it found, and the handler reads
// them (`Elements`), as a rule on several threads, each element with a
// reader of its own (`Read` of one element's text). An element of more
// than a megabyte is read here instead, as its text comes, once the handler
// is told (`OneElement`), so its text is never gathered whole.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fileio/TextFileReader.h"
#include "fileio/Utf8Text.h"

// Where an element lies in the text gathered: its first byte and the byte after it.
using JsonSpan = std::pair<size_t, size_t>;

template <class Handler>
class JsonQuickReader
{
public:
    // Reads on from `part`, the text's first part not yet read.
    JsonQuickReader(TextFileReader& text, std::string_view part, Handler& handler)
        : text_(&text), at_(part.data()), end_(part.data() + part.size()), handler_(handler)
    {
    }
    // Reads the texts given to Read.
    explicit JsonQuickReader(Handler& handler) : handler_(handler) {}

    // True when the whole text was one value, every event given; false when
    // the reading gave up.
    bool Read() { return Value(Blanks()) && Blanks() == End; }
    bool Read(std::string_view text)
    {
        at_ = text.data();
        end_ = at_ + text.size();
        return Read();
    }

private:
    static constexpr int End = -1;  // the text has ended
    static constexpr int Fail = -2; // give up
    static constexpr size_t LongElement = size_t(1) << 20;

    bool More()
    {
        std::string_view part;
        if (!text_ || !text_->ReadPart(part))
            return false;
        at_ = part.data();
        end_ = at_ + part.size();
        return true;
    }
    int Peek() { return at_ != end_ || More() ? static_cast<unsigned char>(*at_) : End; }
    int Next() { return at_ != end_ || More() ? static_cast<unsigned char>(*at_++) : End; }

    // Passes blanks and comments; the character after them, not taken.
    int Blanks()
    {
        for (;;)
        {
            const int c = Peek();
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
                ++at_;
            else if (c != '/')
                return c;
            else
            {
                ++at_;
                const int kind = Next();
                // As in the library's parser, a NUL ends a line comment and
                // breaks a block comment.
                if (kind == '/')
                {
                    for (int d = Next(); d != '\n' && d != '\r' && d != 0 && d != End; d = Next())
                    {
                    }
                }
                else if (kind == '*')
                {
                    for (int d = Next(), last = 0; !(last == '*' && d == '/'); last = d, d = Next())
                        if (d == End || d == 0)
                            return Fail;
                }
                else
                    return Fail;
            }
        }
    }

    bool Value(int c)
    {
        switch (c)
        {
        case '{':
            ++at_;
            return handler_.start_object(std::size_t(-1)) && Members();
        case '[':
            ++at_;
            if (!handler_.start_array(std::size_t(-1)))
                return false;
            return handler_.InParts() > 0 ? ElementsInParts(handler_.InParts()) : Elements();
        case '"':
            ++at_;
            return String() && handler_.string(token_);
        case 't':
            return Literal("true") && handler_.boolean(true);
        case 'f':
            return Literal("false") && handler_.boolean(false);
        case 'n':
            return Literal("null") && handler_.null();
        default:
            return (c == '-' || (c >= '0' && c <= '9')) && Number();
        }
    }

    bool Members()
    {
        int c = Blanks();
        if (c == '}')
        {
            ++at_;
            return handler_.end_object();
        }
        for (;;)
        {
            if (c != '"')
                return false;
            ++at_;
            if (!String() || !handler_.key(token_) || Blanks() != ':')
                return false;
            ++at_;
            if (!Value(Blanks()))
                return false;
            c = Blanks();
            if (c != '}' && c != ',')
                return false;
            ++at_;
            if (c == '}')
                return handler_.end_object();
            c = Blanks();
        }
    }

    bool Elements()
    {
        int c = Blanks();
        if (c == ']')
        {
            ++at_;
            return handler_.end_array();
        }
        for (;;)
        {
            if (!Value(c))
                return false;
            c = Blanks();
            if (c != ']' && c != ',')
                return false;
            ++at_;
            if (c == ']')
                return handler_.end_array();
            c = Blanks();
        }
    }

    // The elements after the array's '[', gathered `gather` bytes or more
    // at a time and handed to the handler, then the array's end. Gives up at
    // a comment, a misplaced comma or the text's end; the handler reads what
    // stands between the commas.
    bool ElementsInParts(size_t gather)
    {
        // An element longer than this is read as its text comes: a part of
        // its own, it would gain nothing from being gathered first.
        const size_t longest = std::min(gather, LongElement);
        std::string text;        // the text gathered from `from` on
        std::vector<JsonSpan> spans;
        const char* from = at_;  // the first byte of this part not yet in `text`
        size_t begin = 0;        // where the element being passed over begins in `text`
        int depth = 0;           // arrays and objects open in the element
        bool inString = false, escape = false, scalar = false;
        // Before the first element, after a comma, inside an element, after one.
        enum { First, Next, Inside, After } place = First;
        const auto offset = [&](const char* p) { return text.size() + size_t(p - from); };
        // The element ends before `p`: handed over with the others once enough are gathered.
        const auto ended = [&](const char* p) {
            spans.emplace_back(begin, offset(p));
            place = After;
            if (offset(p) < gather)
                return true;
            text.append(from, p);
            from = p;
            const bool read = handler_.Elements(text, spans);
            text.clear();
            spans.clear();
            return read;
        };
        for (;;)
        {
            for (const char* p = at_; p != end_; ++p)
            {
                const char c = *p;
                if (inString)
                {
                    if (escape)
                        escape = false;
                    else if (c == '\\')
                        escape = true;
                    else if (c == '"')
                    {
                        inString = false;
                        if (depth == 0 && !ended(p + 1))
                            return false;
                    }
                    continue;
                }
                if (depth > 0)
                {
                    if (c == '"')
                        inString = true;
                    else if (c == '{' || c == '[')
                        ++depth;
                    else if (c == '}' || c == ']')
                    {
                        if (--depth == 0 && !ended(p + 1))
                            return false;
                    }
                    else if (c == '/')
                        return false;
                    continue;
                }
                const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
                if (scalar)
                {
                    if (!blank && c != ',' && c != ']' && c != '/')
                        continue;
                    scalar = false;
                    if (!ended(p))
                        return false;
                }
                if (blank)
                    continue;
                if (c == ']' && place != Next)  // First or After
                {
                    text.append(from, p);
                    at_ = p + 1;
                    return (spans.empty() || handler_.Elements(text, spans)) && handler_.end_array();
                }
                if (place == After)
                {
                    if (c != ',')
                        return false;
                    place = Next;
                    continue;
                }
                if (c == ',' || c == ']' || c == '/')
                    return false;
                begin = offset(p);
                if (c == '{' || c == '[')
                    depth = 1;
                else if (c == '"')
                    inString = true;
                else
                    scalar = true;
                place = Inside;
            }
            text.append(from, end_);
            if (place == Inside && text.size() - begin > longest)
            {
                // A long element: the ones before it go to the handler, and
                // it is read from its gathered start on as the text comes.
                if (!spans.empty() && !handler_.Elements(std::string_view(text).substr(0, begin), spans))
                    return false;
                spans.clear();
                at_ = text.data() + begin;
                end_ = text.data() + text.size();
                handler_.OneElement();
                // It ends beyond the gathered text: the reading is in the text's parts again.
                if (!Value(Peek()))
                    return false;
                text.clear();
                depth = 0;
                inString = escape = scalar = false;
                place = After;
            }
            else if (!More())
                return false;
            from = at_;
        }
    }

    bool Literal(std::string_view word)
    {
        for (const char letter : word)
            if (Next() != letter)
                return false;
        return true;
    }

    // The string after its opening quote, into token_.
    bool String()
    {
        // The memory of a long text before goes back (assigning an empty
        // string would keep it).
        if (token_.capacity() > (1 << 20))
            std::string().swap(token_);
        token_.clear();
        for (;;)
        {
            const char* p = at_;
            while (p != end_ && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20)
                ++p;
            token_.append(at_, p);
            at_ = p;
            if (at_ == end_)
            {
                if (!More())
                    return false;
                continue;
            }
            const char c = *at_++;
            if (c == '"')
                return true;
            if (c != '\\' || !Escape())
                return false; // a control character, or a bad escape
        }
    }

    bool Escape()
    {
        const int c = Next();
        switch (c)
        {
        case '"':
        case '\\':
        case '/':
            token_ += static_cast<char>(c);
            return true;
        case 'b':
            token_ += '\b';
            return true;
        case 'f':
            token_ += '\f';
            return true;
        case 'n':
            token_ += '\n';
            return true;
        case 'r':
            token_ += '\r';
            return true;
        case 't':
            token_ += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        char32_t code = Hex();
        if (code >= 0xDC00 && code <= 0xDFFF)
            return false;
        if (code >= 0xD800 && code <= 0xDBFF)
        {
            if (Next() != '\\' || Next() != 'u')
                return false;
            const char32_t low = Hex();
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code > 0x10FFFF)
            return false; // no four hex digits
        AppendUtf8(token_, code);
        return true;
    }

    // Four hexadecimal digits; beyond U+10FFFF when they are not.
    char32_t Hex()
    {
        char32_t code = 0;
        for (int i = 0; i < 4; ++i)
        {
            const int c = Next();
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return 0x110000;
            code = code << 4 | char32_t(digit);
        }
        return code;
    }

    // Takes the digits at the reading position into the number's text.
    void Digits(std::string& number)
    {
        for (int c = Peek(); c >= '0' && c <= '9'; c = Peek())
        {
            number += static_cast<char>(c);
            ++at_;
        }
    }

    // A number as the library's grammar has it, converted as the library
    // converts it: whole numbers to a signed or unsigned integer while they
    // fit, others (and whole numbers too large) to the nearest double.
    bool Number()
    {
        std::string& number = token_;
        number.clear();
        if (Peek() == '-')
        {
            number += '-';
            ++at_;
        }
        const int first = Peek();
        if (first == '0')
        {
            number += '0';
            ++at_;
        }
        else if (first >= '1' && first <= '9')
            Digits(number);
        else
            return false;
        bool whole = true;
        if (Peek() == '.')
        {
            whole = false;
            number += '.';
            ++at_;
            const size_t before = number.size();
            Digits(number);
            if (number.size() == before)
                return false;
        }
        if (Peek() == 'e' || Peek() == 'E')
        {
            whole = false;
            number += 'e';
            ++at_;
            if (Peek() == '+' || Peek() == '-')
            {
                number += static_cast<char>(Peek());
                ++at_;
            }
            const size_t before = number.size();
            Digits(number);
            if (number.size() == before)
                return false;
        }
        const char* begin = number.data();
        const char* last = begin + number.size();
        if (whole && number[0] == '-')
        {
            int64_t value;
            if (std::from_chars(begin, last, value).ec == std::errc())
                return handler_.number_integer(value);
        }
        else if (whole)
        {
            uint64_t value;
            if (std::from_chars(begin, last, value).ec == std::errc())
                return handler_.number_unsigned(value);
        }
        double value;
        const auto read = std::from_chars(begin, last, value);
        return read.ec == std::errc() && read.ptr == last && handler_.number_float(value, number);
    }

    TextFileReader* text_ = nullptr; // none: the text given to Read is all
    const char* at_ = nullptr;
    const char* end_ = nullptr;
    Handler& handler_;
    std::string token_; // the string, key or number being read
};
