// A JSON document as it is read: its values in document order in one array,
// 16 bytes each, their texts in one buffer. Read again into the same tree, a
// document of the same shape takes no new memory, so reading many small
// documents (the features of a large file) allocates nothing per document.
// A long text handed over is kept as it came, not copied.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/wxJSONFile.h"
#include "machine/MemoryBudget.h"

class JsonTree;

// One value of a tree, valid while the tree is unchanged; a value that is
// not there (a missing member) is false.
class JsonNode
{
public:
    enum class Kind : uint8_t { Missing, Null, Boolean, Integer, Unsigned, Float, String, Array, Object, Key };

    JsonNode() = default;
    JsonNode(const JsonTree* tree, size_t index);

    explicit operator bool() const { return kind_ != Kind::Missing; }
    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Float; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    // A number as a double, as the library's get<double> gives it.
    double Number() const;
    // The text of a string (or of a key).
    std::string_view Text() const;
    // The value in text form: a string as it is, any other value as it is
    // written (true, 42, {"a":1}), kept in `storage`.
    std::string_view TextForm(std::string& storage) const;

    // Elements of an array; members of an object as written, repeats too.
    size_t Size() const;
    // The member `key` of an object: of a repeated member the last, as the
    // library's own parser keeps it; missing when none or no object.
    JsonNode Find(std::string_view key) const;

    // The elements of an array, in order.
    class Iterator;
    Iterator begin() const;
    Iterator end() const;

    // The value as the library's tree.
    JsonValue ToJson() const;

private:
    friend class JsonTree;
    const JsonTree* tree_ = nullptr;
    size_t index_ = 0;
    Kind kind_ = Kind::Missing;
};

class JsonTree
{
public:
    JsonTree() = default;
    // A copy counts in the budget of the tree it copies, which it must
    // have room for (else std::bad_alloc); a tree moved takes its count
    // along, the tree it came from left empty and counting in its budget.
    JsonTree(const JsonTree& other);
    JsonTree(JsonTree&& other) noexcept;
    JsonTree& operator=(const JsonTree& other);
    JsonTree& operator=(JsonTree&& other) noexcept;

    // Empties the tree, keeping its memory.
    void Clear();
    // Counts the memory the tree holds in `budget` from now on (none:
    // nowhere): it grows only while the budget has room, else throws
    // std::bad_alloc.
    void CountIn(const MemoryBudget* budget);
    // The first value added, missing in an empty tree.
    JsonNode Root() const { return values_.empty() ? JsonNode() : JsonNode(this, 0); }

    // Building, in document order: a value, or an object's key before its
    // member's value; Begin and End around the elements of arrays and objects.
    void Null();
    void Boolean(bool value);
    void Integer(int64_t value);
    void Unsigned(uint64_t value);
    void Float(double value);
    void String(std::string_view text);
    void Key(std::string_view text);
    // The same, a text of LongText bytes or more taken over from `text`,
    // which is left empty.
    void String(std::string&& text);
    void Key(std::string&& text);
    static constexpr size_t LongText = size_t(1) << 20;
    void Begin(bool array);
    void End();
    // Ends every array and object begun, a key left without its value
    // getting null: what a parse that stopped has built reads as a tree.
    void EndAll();

private:
    friend class JsonNode;

    // Sixteen bytes: the numbers of a large geometry are most of a tree.
    struct Value
    {
        uint64_t kind : 8;  // JsonNode::Kind
        uint64_t apart : 1; // a text in longTexts_
        uint64_t size : 55; // bytes of a text; elements or members of an array or object
        union
        {
            bool boolean;
            double number;
            int64_t integer;
            uint64_t whole;
            size_t text;  // offset of a text in texts_, or its index in longTexts_
            size_t after; // of an array or object: the index past its last value
        };

        JsonNode::Kind Kind() const { return static_cast<JsonNode::Kind>(kind); }
    };
    static_assert(sizeof(Value) == 16);

    // Room in `buffer` (values_ or texts_, whose first `counted` items are
    // counted) for `size` items, counted before it is taken.
    template <class Buffer>
    void MakeRoom(Buffer& buffer, size_t& counted, size_t size);
    // The memory the tree holds, as counted.
    size_t Bytes() const;

    // The index past the value at `index` and all it holds.
    size_t After(size_t index) const;
    // The text of a string or key.
    std::string_view Text(const Value& value) const;
    // Appends a value, empty.
    Value& Push(JsonNode::Kind kind);
    // Adds a value to the array or object begun last.
    Value& Add(JsonNode::Kind kind);
    // Adds a key as a member of the object begun last.
    Value& AddKey();
    void AddText(Value& value, std::string_view text);
    void AddText(Value& value, std::string&& text);

    // Of values_ and texts_ the memory counted is the most each buffer has
    // held since it was taken, and an eighth more to grow into: the memory
    // the system really gives it. The rest of its capacity, up to as much
    // again, is address space that nothing has used.
    std::vector<Value> values_;
    size_t valuesCounted_ = 0;
    std::string texts_;
    size_t textsCounted_ = 0; // bytes
    std::vector<std::string> longTexts_;
    size_t longBytes_ = 0; // of the texts in longTexts_
    HeldMemory held_;
    std::vector<size_t> open_; // arrays and objects begun and not ended
};

class JsonNode::Iterator
{
public:
    Iterator(const JsonTree* tree, size_t index, size_t left) : tree_(tree), index_(index), left_(left) {}
    JsonNode operator*() const { return JsonNode(tree_, index_); }
    Iterator& operator++();
    bool operator!=(const Iterator& other) const { return left_ != other.left_; }

private:
    const JsonTree* tree_;
    size_t index_;
    size_t left_; // elements from this one to the end
};
