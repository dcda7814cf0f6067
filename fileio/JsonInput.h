// JSON text as the library's parser reads it: the parts of a text reader one
// after another, from the first '{' or '['. Two kinds of text may be taken
// out of it on the way, for the parser keeps the text of every token it
// reads whole, and for a text of many megabytes that is memory the size of
// the text beside its value:
// - a string that runs on past the end of a part is read here, a piece at a
//   time, and the parser finds it empty (TakenString gives its text);
// - while the parser is right inside an array, the elements that follow may
//   be read elsewhere (in parts, on several threads), the parser then reading
//   on after them as if the array had held none.
// Where that text is not sure (a comment among the elements, a string the
// library refuses), the taking gives up and the parser finds the text ended:
// a parse that fails after anything was taken is done again without, for
// the parser to decide and word its refusal on the text as it stands.
// Only a string the text ends in is refused where it stands: the parser
// reads its first piece and the end, and words the refusal but for the
// place, which EndPlace gives. Read again, the parser would hold the whole
// string three times over just to quote its start.
// The parser also keeps all it reads from the start of a string or number
// to the start of the next, the literals, blanks, brackets and comments
// between included, in room it keeps for the runs after (a number's text
// once more): a number of many megabytes, or as many blanks, is held there.
// That run counts in the load's budget, before the parser reads it. To
// word a refusal the parser quotes the run in several copies, a control
// character as "<U+000A>": that counts too where a text is read again
// after a fault. While text may be taken, the blanks that are control
// characters reach the parser as spaces (but for a line comment's end), so
// that a refusal quotes each as the one byte it holds; and a run of a
// megabyte or more passes over its long stretches of blanks but for their
// first, which count as the parser holds them when it reads the text as it
// stands: a fault after them is quoted short, and the text read again.
#pragma once

#include "machine/MemoryBudget.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TextFileReader;

class JsonInput
{
public:
    // What the parser holds of its run counts in `budget` (none: nowhere);
    // a run that passes it stops the parse with std::bad_alloc.
    explicit JsonInput(TextFileReader& text, const MemoryBudget* budget = nullptr) : text_(text)
    {
        run_.CountIn(budget);
    }

    // Starts reading at the text's first '{' or '['; without any, at the
    // start of the text. With `take`, text may be taken out.
    void Start(bool take);
    // Whether text was taken out since the start.
    bool Took() const { return took_; }
    // Whether the text ended inside a string taken, which is then refused
    // at the end of the text whatever was taken before.
    bool EndedInString() const { return endedInString_; }

    // Where the library's parser stands at the end of the text, counted as
    // it counts: lines from 1 by their line feeds, columns in bytes from the
    // last line feed, the end of the text one more. Reads the text again.
    struct Place
    {
        size_t line = 1;
        size_t column = 1;
    };
    Place EndPlace();

    // The characters for the parser, input iterators over this input.
    class Iterator;
    Iterator begin();
    Iterator end();

    // The string the parser has just read: `text` becomes its text when it
    // was taken out.
    void TakenString(std::string& text);

    // Reads `text`, the elements gathered, each ending before the next of
    // `commas` or at the end of the text; false when one is not read.
    using ElementReader = std::function<bool(std::string_view text, const std::vector<size_t>& commas)>;

    enum class Taken
    {
        None,     // nothing taken: the parser reads the elements
        All,      // all read; the parser reads on at the array's end
        UpToLong, // read up to an element longer than LongElement, which the parser reads next
        GaveUp    // the parser finds the text ended
    };
    static constexpr size_t LongElement = size_t(1) << 20;

    // Takes the elements that follow: right after the array's '[' or, with
    // `afterElement`, right after an element of it that the parser has just
    // read whole. They are gathered `gather` bytes or more at a time and
    // handed to `read`. Nothing is taken unless the parser has just read
    // exactly that '[' or closing bracket.
    Taken TakeElements(bool afterElement, size_t gather, const ElementReader& read);

private:
    friend class Iterator;

    // Where the text stands at the end of a part.
    enum class Lexeme { Outside, String, Escape, Slash, LineComment, BlockComment, BlockStar };

    // Moves to the next part, for the taking; false at the end of the text.
    bool Next();
    // Moves the parser on by one character.
    void Advance()
    {
        if (at_ == crossing_)
            TakeString();
        else if (++at_ == stop_)
            Stop();
    }
    // Counts what the parser will hold of its run as it reads the part on
    // to its end, before it does; `firstQuote` is the part's first string
    // from where it was looked at, and `lineEnds` counts line comments' ends.
    void CountRun(const char* firstQuote, size_t lineEnds);
    // Back from `to` to `from` in the part, outside comments: the last
    // string or number the parser began; null when none.
    const char* LastRunBegin(const char* from, const char* to) const;
    // Finds, from `from` on in the part, where the text stands at its end
    // and the string that runs on past it; counts the run to there.
    void Look(const char* from, Lexeme lexeme);
    // Passes over the stretches of blanks, from `from` on, where the
    // parser stops next.
    void PassOverBlanks(const char* from);
    // At the end of the part, or of a stretch of blanks passed over.
    void Stop();
    // Copies the part into ownPart_, to change it, unless it is a copy
    // already; the pointers into it follow.
    void MakePartOwn(std::initializer_list<const char**> pointers);
    // Reads the string whose opening quote the parser has just read, up to
    // the closing quote, which the parser reads next.
    void TakeString();
    // The character the parser read last.
    char Last() const { return at_ != partBegin_ ? at_[-1] : previousLast_; }
    Taken GiveUp();
    // The text has ended inside the string being taken, whose first piece
    // is `head` and whose text since the last piece decoded is `rest`.
    void EndInString(std::string head, std::string rest);
    // Makes `text`, gathered while taking, what the parser reads next.
    void ReadAgain(std::string text);

    TextFileReader& text_;
    const char* at_ = nullptr; // the next character; null at the end
    const char* end_ = nullptr;
    const char* stop_ = nullptr; // the end, or the next stretch of blanks passed over
    std::vector<std::pair<const char*, const char*>> skips_; // passed over in the part
    size_t nextSkip_ = 0;
    const char* partBegin_ = nullptr;
    char previousLast_ = 0;    // the last character of the part before
    bool take_ = false;
    bool took_ = false;
    bool stopped_ = false;     // the taking gave up: the text has ended for the parser
    bool endedInString_ = false;
    const char* crossing_ = nullptr; // the opening quote of a string running on past the part
    Lexeme endLexeme_ = Lexeme::Outside;
    const char* stringOpen_ = nullptr; // the opening quote of a string the part ends in; null when before it
    const char* afterComments_ = nullptr;    // where the part's text after its last comment begins
    const char* runBeforeComment_ = nullptr; // the last string or number begun before that comment; null when none
    // The run: what the parser has read since it began its last string or
    // number, as read and as a refusal quotes it; and the text of that
    // string or number (0 for none), and whether it is still open.
    struct Run
    {
        size_t bytes = 0;
        size_t quoted = 0;
        size_t token = 0;
        bool tokenOpen = false;
    };
    Run before_; // before the part
    Run atEnd_;  // at its end
    size_t longestRun_ = 0;   // the parser keeps the room of its longest
    size_t longestToken_ = 0;
    HeldMemory run_;
    std::string ownPart_;      // a part changed, while taking
    std::string string_;       // the text of the string taken last
    bool stringTaken_ = false; // the parser is reading it
    std::string again_;        // text the parser reads again, gathered while taking
    std::string gathered_;
    std::vector<size_t> commas_;
};

class JsonInput::Iterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    explicit Iterator(JsonInput* input = nullptr) : input_(input) {}

    const char& operator*() const { return *input_->at_; }
    Iterator& operator++()
    {
        input_->Advance();
        return *this;
    }
    // Only the end of the text is told apart.
    bool operator==(const Iterator& other) const { return AtEnd() == other.AtEnd(); }
    bool operator!=(const Iterator& other) const { return AtEnd() != other.AtEnd(); }

private:
    bool AtEnd() const { return input_ == nullptr || input_->at_ == nullptr; }

    JsonInput* input_;
};
