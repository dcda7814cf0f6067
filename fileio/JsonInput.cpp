#include "fileio/JsonInput.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "fileio/TextFileReader.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// What the parser holds of each byte of its run: the text as read, and
// (of a string or a number) as the token's text, each grown by doubling;
// or, to word a refusal, the run as it quotes it, in about four copies.
const size_t HeldPerRunByte = 4;

// A refusal quotes a control character of the run as "<U+000A>".
const size_t QuotedControlBytes = 8;

bool IsControl(char c)
{
    return static_cast<unsigned char>(c) <= 0x1F;
}

// A character that begins a number after one of the characters that may
// stand before a value (0: the start of the text; '/': a comment's end).
bool BeginsNumber(char c, char before)
{
    return (c == '-' || (c >= '0' && c <= '9'))
           && (before == 0 || IsBlank(before) || before == '[' || before == '{' || before == ',' || before == ':'
               || before == '/');
}

// The text of a taken string is decoded by the library this many bytes at
// a time (or a few more).
const size_t StringPiece = size_t(1) << 16;

} // namespace

void JsonInput::Start(bool take)
{
    take_ = take;
    took_ = stopped_ = stringTaken_ = endedInString_ = false;
    previousLast_ = 0;
    runBytes_ = 0;
    run_.Hold(0);
    // What a reading before took, a long string maybe, goes: the parser may
    // need that memory to read the text again.
    std::string().swap(string_);
    std::string().swap(again_);
    std::string().swap(gathered_);
    std::vector<size_t>().swap(commas_);
    std::string_view part;
    while (text_.ReadPart(part))
    {
        const size_t value = part.find_first_of("{[");
        if (value != std::string_view::npos)
        {
            at_ = partBegin_ = part.data() + value;
            end_ = part.data() + part.size();
            Look(at_, Lexeme::Outside);
            return;
        }
    }
    text_.Rewind();
    at_ = end_ = partBegin_ = nullptr;
    if (Next())
        Look(at_, Lexeme::Outside);
}

JsonInput::Iterator JsonInput::begin()
{
    return Iterator(this);
}

JsonInput::Iterator JsonInput::end()
{
    return Iterator();
}

bool JsonInput::Next()
{
    if (end_ != nullptr)
        previousLast_ = end_[-1];
    crossing_ = nullptr;
    std::string_view part;
    if (stopped_ || !text_.ReadPart(part))
    {
        at_ = end_ = partBegin_ = nullptr;
        return false;
    }
    at_ = partBegin_ = part.data();
    end_ = at_ + part.size();
    return true;
}

void JsonInput::Look(const char* from, Lexeme lexeme)
{
    crossing_ = nullptr;
    const char* open = nullptr;
    // The start, or where a comment the part begins in ends, if it does.
    afterComments_ = partBegin_;
    runBeforeComment_ = nullptr;
    for (const char* p = from; p != end_; ++p)
    {
        if (lexeme == Lexeme::Outside || lexeme == Lexeme::String)
        {
            // Only a quote, a slash or a backslash changes anything there.
            p = std::find_if(p, end_, [](char c) { return c == '"' || c == '/' || c == '\\'; });
            if (p == end_)
                break;
        }
        const char c = *p;
        switch (lexeme)
        {
        case Lexeme::Outside:
            if (c == '"')
            {
                lexeme = Lexeme::String;
                open = p;
            }
            else if (c == '/')
            {
                // A comment may hold quotes and digits that begin nothing.
                lexeme = Lexeme::Slash;
                if (const char* begin = LastRunBegin(afterComments_, p))
                    runBeforeComment_ = begin;
            }
            break;
        case Lexeme::String:
            if (c == '\\')
                lexeme = Lexeme::Escape;
            else if (c == '"')
                lexeme = Lexeme::Outside;
            break;
        case Lexeme::Escape:
            lexeme = Lexeme::String;
            break;
        case Lexeme::Slash:
            lexeme = c == '/' ? Lexeme::LineComment : c == '*' ? Lexeme::BlockComment : Lexeme::Outside;
            if (lexeme == Lexeme::Outside)
                afterComments_ = p;
            break;
        case Lexeme::LineComment:
            if (c == '\n' || c == '\r')
            {
                lexeme = Lexeme::Outside;
                afterComments_ = p;
            }
            break;
        case Lexeme::BlockComment:
            if (c == '*')
                lexeme = Lexeme::BlockStar;
            break;
        case Lexeme::BlockStar:
            lexeme = c == '/' ? Lexeme::Outside : c == '*' ? Lexeme::BlockStar : Lexeme::BlockComment;
            if (lexeme == Lexeme::Outside)
                afterComments_ = p + 1;
            break;
        }
    }
    endLexeme_ = lexeme;
    stringOpen_ = open;
    if (take_ && (lexeme == Lexeme::String || lexeme == Lexeme::Escape))
        crossing_ = open; // null for a string begun in a part before: none is, while taking
}

const char* JsonInput::LastRunBegin(const char* from, const char* to) const
{
    // Where a string taken ends, the parser read only its quotes, and a
    // string read whole counts in the tree: the run begins at its closing
    // quote. A literal begins no run: the parser keeps it, and all around it.
    for (const char* p = to; p != from; --p)
        if (p[-1] == '"' || BeginsNumber(p[-1], p - 1 == partBegin_ ? previousLast_ : p[-2]))
            return p - 1;
    return nullptr;
}

void JsonInput::CountRun()
{
    // Where the run begins in the part; null when before it.
    const char* begin = nullptr;
    if (endLexeme_ == Lexeme::String || endLexeme_ == Lexeme::Escape)
        begin = stringOpen_;
    else
    {
        if (endLexeme_ == Lexeme::Outside)
            begin = LastRunBegin(afterComments_, end_);
        if (begin == nullptr)
            begin = runBeforeComment_;
    }
    const char* from = begin != nullptr ? begin : partBegin_;
    const size_t quoted
        = size_t(end_ - from) + (QuotedControlBytes - 1) * size_t(std::count_if(from, end_, IsControl));
    runBytes_ = begin != nullptr ? quoted : runBytes_ + quoted;
    run_.Hold(HeldPerRunByte * runBytes_);
}

void JsonInput::TakeString()
{
    took_ = stringTaken_ = true;
    string_.clear();
    // The text since the last piece decoded, in quotes: the library decodes
    // it as a string of its own. A piece ends where nothing is cut: before
    // a character that begins no escape and is no UTF-8 continuation byte,
    // after any escape (of a surrogate pair, the pair).
    std::string piece = "\"";
    std::string head; // the text of the first piece, for a refusal to quote
    const auto decode = [&] {
        piece += '"';
        const nlohmann::json value = nlohmann::json::parse(piece, nullptr, false);
        if (!value.is_string())
            return false;
        // Grown four times over at a time: a long text is copied, and
        // leaves freed memory behind, fewer times on the way.
        const std::string& text = value.get_ref<const std::string&>();
        if (string_.size() + text.size() > string_.capacity())
            string_.reserve(std::max(string_.capacity() * 4, string_.size() + text.size()));
        string_ += text;
        piece = "\"";
        return true;
    };
    int escape = 0; // characters of an escape still to come
    const char* p = at_ + 1;
    for (;;)
    {
        const char* from = p;
        for (; p != end_; ++p)
        {
            const char c = *p;
            if (escape > 0)
            {
                escape = escape == 1 && c == 'u' ? 4 : escape - 1;
                continue;
            }
            if (c == '\\')
                escape = 1;
            else if (c == '"')
            {
                piece.append(from, p);
                if (!decode())
                {
                    GiveUp();
                    return;
                }
                at_ = p; // the closing quote, for the parser
                Look(p, Lexeme::String);
                return;
            }
            else if ((c & 0xC0) != 0x80 && piece.size() + size_t(p - from) >= StringPiece)
            {
                piece.append(from, p);
                from = p;
                if (head.empty())
                    head.assign(piece, 1);
                if (!decode())
                {
                    GiveUp();
                    return;
                }
            }
        }
        piece.append(from, end_);
        if (!Next())
        {
            EndInString(std::move(head), std::move(piece));
            return;
        }
        p = at_;
    }
}

void JsonInput::TakenString(std::string& text)
{
    if (!stringTaken_)
        return;
    stringTaken_ = false;
    text.swap(string_);
    string_.clear();
}

JsonInput::Taken JsonInput::GiveUp()
{
    stopped_ = true;
    at_ = end_ = partBegin_ = nullptr;
    crossing_ = nullptr;
    return Taken::GaveUp;
}

void JsonInput::EndInString(std::string head, std::string rest)
{
    // The parser reads the string's first piece (a short one whole) and
    // finds the text ended, as it would at its real end, unless a fault in
    // the rest of the string comes first: then the text is read again.
    rest += '"';
    if (!nlohmann::json::parse(rest, nullptr, false).is_string())
    {
        GiveUp();
        return;
    }
    if (head.empty())
        head.assign(rest, 1, rest.size() - 2);
    std::string().swap(string_);
    stringTaken_ = false;
    endedInString_ = true;
    GiveUp();
    if (head.empty())
        return;
    again_.swap(head);
    at_ = partBegin_ = again_.data();
    end_ = at_ + again_.size();
    endLexeme_ = Lexeme::String; // its text decoded, which the parser reads as a string's
    stringOpen_ = nullptr;
}

JsonInput::Place JsonInput::EndPlace()
{
    // From the first '{' or '[', where Start sets the parser on, or else
    // from the start of the text.
    Place fromValue, fromStart;
    bool inValue = false;
    const auto count = [](Place& place, std::string_view text) {
        for (size_t feed; (feed = text.find('\n')) != std::string_view::npos; text.remove_prefix(feed + 1))
        {
            ++place.line;
            place.column = 1;
        }
        place.column += text.size();
    };
    text_.Rewind();
    std::string_view part;
    while (text_.ReadPart(part))
    {
        count(fromStart, part);
        if (!inValue)
        {
            const size_t value = part.find_first_of("{[");
            if (value == std::string_view::npos)
                continue;
            part.remove_prefix(value);
            inValue = true;
        }
        count(fromValue, part);
    }
    return inValue ? fromValue : fromStart;
}

void JsonInput::ReadAgain(std::string text)
{
    again_.swap(text);
    at_ = partBegin_ = again_.data();
    end_ = at_ + again_.size();
    previousLast_ = 0;
    Look(at_, Lexeme::Outside);
}

JsonInput::Taken JsonInput::TakeElements(bool afterElement, size_t gather, const ElementReader& read)
{
    if (!take_ || at_ == nullptr)
        return Taken::None;
    const char last = Last();
    if (afterElement ? last != '}' && last != ']' : last != '[')
        return Taken::None; // the parser has read on: the elements are its
    took_ = true; // even blanks passed over here are missing from the parser's count of lines
    if (afterElement)
    {
        // The comma after the element read, or the array's end.
        while (at_ != nullptr && IsBlank(*at_))
            Advance();
        if (at_ == nullptr || (*at_ != ',' && *at_ != ']'))
            return Taken::None; // the parser says what is wrong, or reads the comment
        if (*at_ == ']')
            return Taken::All;
        Advance();
    }
    // Outside strings the elements are cut at the commas between them; the
    // parser that reads them checks everything else. A comment could hide
    // a comma or a bracket, so the taking gives up at the first.
    gathered_.clear();
    commas_.clear();
    const size_t longest = std::min(gather, LongElement);
    int depth = 0;        // arrays and objects open in the element
    bool inString = false, escape = false;
    bool value = false;   // the element being gathered has begun
    bool mayEnd = !afterElement; // the array may end with no element (nothing gathered, no comma)
    size_t begin = 0;     // where the element being gathered begins in gathered_
    if (at_ == nullptr)
        return GiveUp();
    const char* from = at_; // the first byte of the part not yet in gathered_
    const auto offset = [&](const char* p) { return gathered_.size() + size_t(p - from); };
    for (;;)
    {
        for (const char* p = at_; p != end_; ++p)
        {
            if (inString)
            {
                // On to the closing quote, past escapes.
                if (escape)
                {
                    escape = false;
                    continue;
                }
                p = std::find_if(p, end_, [](char c) { return c == '"' || c == '\\'; });
                if (p == end_)
                    break;
                escape = *p == '\\';
                inString = escape;
                continue;
            }
            if (depth > 0)
            {
                // Inside an element only strings, brackets and comments count.
                p = std::find_if(p, end_, [](char c) {
                    return c == '"' || c == '{' || c == '}' || c == '[' || c == ']' || c == '/';
                });
                if (p == end_)
                    break;
            }
            switch (*p)
            {
            case ' ':
            case '\t':
            case '\n':
            case '\r':
                break;
            case '"':
                inString = value = true;
                break;
            case '{':
            case '[':
                ++depth;
                value = true;
                break;
            case '}':
                if (depth-- == 0)
                    return GiveUp();
                break;
            case ']':
                if (depth > 0)
                {
                    --depth;
                    break;
                }
                // The array's end, which the parser reads.
                if (!value && !mayEnd)
                    return GiveUp(); // a comma before it
                gathered_.append(from, p);
                at_ = p;
                Look(at_, Lexeme::Outside);
                if (value && !read(gathered_, commas_))
                    return GiveUp();
                return Taken::All;
            case ',':
                if (depth > 0)
                    break;
                if (!value)
                    return GiveUp();
                if (offset(p) < gather)
                    commas_.push_back(offset(p));
                else
                {
                    gathered_.append(from, p);
                    from = p + 1;
                    if (!read(gathered_, commas_))
                        return GiveUp();
                    gathered_.clear();
                    commas_.clear();
                }
                value = mayEnd = false;
                begin = offset(p + 1);
                break;
            case '/':
                return GiveUp();
            default:
                value = true;
                break;
            }
        }
        gathered_.append(from, end_);
        at_ = end_; // every character of the part is gathered
        if (value && gathered_.size() - begin > longest)
        {
            // A long element: the ones before it are read, and the parser
            // reads it as its text comes, after the comma before it when
            // it has read an element of the array.
            if (!commas_.empty())
            {
                const size_t comma = commas_.back();
                commas_.pop_back();
                if (!read(std::string_view(gathered_).substr(0, comma), commas_))
                    return GiveUp();
            }
            ReadAgain((afterElement ? "," : "") + gathered_.substr(begin));
            return Taken::UpToLong;
        }
        if (!Next())
            return GiveUp();
        from = at_;
    }
}
