#include "fileio/JsonInput.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "fileio/TextFileReader.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The room the parser keeps for a text it grew to `bytes` by doubling,
// kept for the texts after: the power of two from there. While it moves to
// a larger room, the old and the part of the new it has filled take as
// much.
size_t GrownBytes(size_t bytes)
{
    size_t room = 1;
    while (room < bytes)
        room *= 2;
    return bytes == 0 ? 0 : room;
}

// To word a refusal the parser quotes its run, a control character as
// "<U+000A>", in up to six copies at once (measured: a run of 12 MB took
// 76 MB more at the refusal).
const size_t QuotedCopies = 6;
const size_t QuotedControlBytes = 8;

bool IsControl(char c)
{
    return static_cast<unsigned char>(c) <= 0x1F;
}

// While text may be taken, a run this long passes over the stretches of
// blanks of this many bytes or more, but for their first.
const size_t LongRun = size_t(1) << 20;
const size_t LongBlanks = 4096;

// The control characters among the blanks, which the parser reads as a
// space but quotes as "<U+000A>".
bool IsControlBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\r';
}

// A character a number's text may hold after its first.
bool InNumber(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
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
    before_ = atEnd_ = Run();
    longestRun_ = longestToken_ = 0;
    run_.Hold(0);
    // What a reading before took, a long string maybe, goes: the parser may
    // need that memory to read the text again.
    std::string().swap(string_);
    std::string().swap(again_);
    std::string().swap(gathered_);
    std::string().swap(ownPart_);
    std::vector<size_t>().swap(commas_);
    std::string_view part;
    while (text_.ReadPart(part))
    {
        const size_t value = part.find_first_of("{[");
        if (value != std::string_view::npos)
        {
            at_ = partBegin_ = part.data() + value;
            end_ = stop_ = part.data() + part.size();
            Look(at_, Lexeme::Outside);
            return;
        }
    }
    text_.Rewind();
    at_ = end_ = stop_ = partBegin_ = nullptr;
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
        at_ = end_ = stop_ = partBegin_ = nullptr;
        return false;
    }
    at_ = partBegin_ = part.data();
    end_ = stop_ = at_ + part.size();
    skips_.clear();
    return true;
}

void JsonInput::Look(const char* from, Lexeme lexeme)
{
    crossing_ = nullptr;
    skips_.clear();
    stop_ = end_;
    const char* open = nullptr;
    const char* firstQuote = nullptr; // the first string that begins in the part after `from`
    size_t lineEnds = 0;              // of line comments, which the parser quotes as control characters
    // The start, or where a comment the part begins in ends, if it does.
    afterComments_ = partBegin_;
    runBeforeComment_ = nullptr;
    // While taking, a blank that is a control character becomes a space
    // outside strings, and so does one inside a comment but a line
    // comment's end: a refusal then quotes each as one byte, as it is held.
    const auto stopsOutside = [this](char c) {
        return c == '"' || c == '/' || c == '\\' || (take_ && IsControlBlank(c));
    };
    const auto blank = [&](const char* p, bool inLineComment = false) {
        MakePartOwn({&from, &p, &open, &firstQuote});
        char* blanks = const_cast<char*>(p);
        for (; blanks != end_ && (*blanks == ' ' || *blanks == '\t' || (!inLineComment && IsControlBlank(*blanks)));
             ++blanks)
            *blanks = ' ';
        took_ = true; // the parser's count of lines is short of those
        return blanks - 1;
    };
    for (const char* p = from; p != end_; ++p)
    {
        if (lexeme == Lexeme::Outside)
            p = std::find_if(p, end_, stopsOutside);
        else if (lexeme == Lexeme::String)
            p = std::find_if(p, end_, [](char c) { return c == '"' || c == '\\'; });
        if (p == end_)
            break;
        const char c = *p;
        switch (lexeme)
        {
        case Lexeme::Outside:
            if (c == '"')
            {
                lexeme = Lexeme::String;
                open = p;
                if (firstQuote == nullptr)
                    firstQuote = p;
            }
            else if (c == '/')
            {
                // A comment may hold quotes and digits that begin nothing.
                lexeme = Lexeme::Slash;
                if (const char* begin = LastRunBegin(afterComments_, p))
                    runBeforeComment_ = begin;
            }
            else if (c != '\\')
                p = blank(p);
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
                ++lineEnds;
            }
            else if (take_ && c == '\t')
                p = blank(p, true);
            break;
        case Lexeme::BlockComment:
            if (c == '*')
                lexeme = Lexeme::BlockStar;
            else if (take_ && IsControlBlank(c))
                p = blank(p);
            break;
        case Lexeme::BlockStar:
            lexeme = c == '/' ? Lexeme::Outside : c == '*' ? Lexeme::BlockStar : Lexeme::BlockComment;
            if (lexeme == Lexeme::Outside)
                afterComments_ = p + 1;
            else if (take_ && IsControlBlank(c))
                p = blank(p);
            break;
        }
    }
    endLexeme_ = lexeme;
    stringOpen_ = open;
    if (take_ && (lexeme == Lexeme::String || lexeme == Lexeme::Escape))
        crossing_ = open; // null for a string begun in a part before: none is, while taking
    CountRun(firstQuote, lineEnds);
}

void JsonInput::MakePartOwn(std::initializer_list<const char**> pointers)
{
    if (partBegin_ == ownPart_.data() || partBegin_ == again_.data())
        return;
    ownPart_.assign(partBegin_, end_);
    const char* const own = ownPart_.data();
    const auto move = [&](const char*& pointer) {
        if (pointer != nullptr)
            pointer = own + (pointer - partBegin_);
    };
    for (const char** pointer : pointers)
        move(*pointer);
    move(at_);
    move(afterComments_);
    move(runBeforeComment_);
    end_ = stop_ = own + ownPart_.size();
    partBegin_ = own;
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

void JsonInput::CountRun(const char* firstQuote, size_t lineEnds)
{
    // Where the run begins in the part; null when before it.
    const char* begin = nullptr;
    const bool inString = endLexeme_ == Lexeme::String || endLexeme_ == Lexeme::Escape;
    if (inString)
        begin = stringOpen_;
    else
    {
        if (endLexeme_ == Lexeme::Outside)
            begin = LastRunBegin(afterComments_, end_);
        if (begin == nullptr)
            begin = runBeforeComment_;
    }
    // As a refusal quotes them; read again after a fault, the parser words
    // one. While taking, the control characters left are line comments' ends.
    const auto quoted = [&](const char* from, const char* to) {
        const size_t controls = take_ ? 0 : size_t(std::count_if(from, to, IsControl));
        return size_t(to - from) + (QuotedControlBytes - 1) * controls;
    };
    // The run before goes on up to the first string or number of the part
    // at the latest, and the run at its end is its last.
    const char* reset = begin == nullptr ? end_ : firstQuote != nullptr ? std::min(firstQuote, begin) : begin;
    const size_t longestBytes = before_.bytes + size_t(reset - partBegin_);
    const size_t longestQuoted = before_.quoted + quoted(partBegin_, reset);
    if (begin != nullptr)
        atEnd_ = Run{size_t(end_ - begin), quoted(begin, end_), 0, false};
    else
        atEnd_ = Run{longestBytes, longestQuoted, before_.token, false};
    // The number, or the string read whole, that the run begins with: the
    // parser holds its text once more while it is open. A string taken is
    // the taking's; one read whole moves to the tree when it ends.
    const bool number = begin != nullptr ? *begin != '"' : before_.tokenOpen && !inString;
    const bool string = inString && !take_ && (begin != nullptr || before_.tokenOpen);
    if (number || string)
    {
        const char* from = begin != nullptr ? begin : partBegin_;
        const char* to = string ? end_ : std::find_if_not(begin != nullptr ? from + 1 : from, end_, InNumber);
        atEnd_.token += size_t(to - from);
        atEnd_.tokenOpen = to == end_;
    }
    longestRun_ = std::max({longestRun_, longestBytes, atEnd_.bytes});
    longestToken_ = std::max(longestToken_, atEnd_.token);
    // Counted before the parser reads the part; once the parser has met a
    // fault, with the copies of the run it will quote.
    const size_t refusal = take_ ? (QuotedControlBytes - 1) * lineEnds
                                 : std::max(longestQuoted, atEnd_.quoted);
    run_.Hold(GrownBytes(longestRun_) + 2 * longestToken_ + ownPart_.capacity() + QuotedCopies * refusal);
    if (take_ && endLexeme_ == Lexeme::Outside && atEnd_.bytes >= LongRun)
        PassOverBlanks(std::max({at_, afterComments_, begin != nullptr ? begin + 1 : partBegin_}));
}

void JsonInput::PassOverBlanks(const char* from)
{
    // From the last string or number and the last comment on, the part
    // holds only blanks, literals and brackets.
    skips_.clear();
    for (const char* p = from; (p = std::find_if(p, end_, IsBlank)) != end_;)
    {
        const char* const blanks = std::find_if_not(p, end_, IsBlank);
        if (size_t(blanks - p) >= LongBlanks)
            skips_.emplace_back(p + 1, blanks);
        p = blanks;
    }
    nextSkip_ = 0;
    stop_ = skips_.empty() ? end_ : skips_.front().first;
}

void JsonInput::Stop()
{
    if (at_ != end_)
    {
        at_ = skips_[nextSkip_++].second;
        stop_ = nextSkip_ < skips_.size() ? skips_[nextSkip_].first : end_;
        took_ = true; // the parser's count of lines is short of those
        if (at_ != end_)
            return;
    }
    before_ = atEnd_;
    if (Next())
        Look(at_, endLexeme_);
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
    at_ = end_ = stop_ = partBegin_ = nullptr;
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
    end_ = stop_ = at_ + again_.size();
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
    end_ = stop_ = at_ + again_.size();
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
