/*
 * Stores a JSON document as one flat vector of values in document order and reads it back through
 * JsonNode, a small view made of a tree pointer and an index. The builder calls Begin and End
 * around each array or object. The open_ stack holds the indices of the containers still open, and
 * End stores in each one the index just past its contents, which lets After skip a whole subtree.
 * String and key text is packed into texts_; long text is kept whole in longTexts_. Every buffer's
 * counted bytes are reported to held_ through MakeRoom and Bytes.
 */
#include "fileio/JsonTree.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

JsonNode::JsonNode(const JsonTree* tree, size_t index)
    : tree_(tree), index_(index), kind_(tree->values_[index].Kind())
{
}

double JsonNode::Number() const
{
    const JsonTree::Value& value = tree_->values_[index_];
    // Any kind that is not a number gives 0; a string node, for example, reads as 0.
    switch (kind_)
    {
    case Kind::Integer:
        return static_cast<double>(value.integer);
    case Kind::Unsigned:
        return static_cast<double>(value.whole);
    case Kind::Float:
        return value.number;
    default:
        return 0;
    }
}

std::string_view JsonNode::Text() const
{
    if (kind_ != Kind::String && kind_ != Kind::Key)
        return {};
    return tree_->Text(tree_->values_[index_]);
}

// Any kind other than a string is serialized into storage, so the returned view is valid only
// while storage is unchanged. An unsigned 3, for example, gives "3".
std::string_view JsonNode::TextForm(std::string& storage) const
{
    if (kind_ == Kind::String)
        return Text();
    storage = ToJson().dump();
    return storage;
}

size_t JsonNode::Size() const
{
    return IsArray() || IsObject() ? tree_->values_[index_].size : 0;
}

JsonNode JsonNode::Find(std::string_view key) const
{
    if (!IsObject())
        return {};
    JsonNode found;
    // An object's members follow it as pairs: the key at `at`, then its value at `at + 1`. After
    // skips that value with all its contents. The loop does not stop at a match, so for
    // {"a":1,"a":2} the node found is 2.
    size_t at = index_ + 1;
    for (size_t left = Size(); left > 0; --left)
    {
        if (tree_->Text(tree_->values_[at]) == key)
            found = JsonNode(tree_, at + 1);
        at = tree_->After(at + 1);
    }
    return found;
}

JsonNode::Iterator JsonNode::begin() const
{
    // Only arrays are iterated; an object yields nothing because its count is 0.
    return Iterator(tree_, index_ + 1, IsArray() ? Size() : 0);
}

JsonNode::Iterator JsonNode::end() const
{
    return Iterator(tree_, 0, 0);
}

JsonNode::Iterator& JsonNode::Iterator::operator++()
{
    index_ = tree_->After(index_);
    --left_;
    return *this;
}

JsonValue JsonNode::ToJson() const
{
    const JsonTree::Value* value = tree_ ? &tree_->values_[index_] : nullptr;
    switch (kind_)
    {
    case Kind::Boolean:
        return value->boolean;
    case Kind::Integer:
        return value->integer;
    case Kind::Unsigned:
        return value->whole;
    case Kind::Float:
        return value->number;
    case Kind::String:
        return std::string(Text());
    case Kind::Array:
    {
        JsonValue array = JsonValue::array();
        for (const JsonNode element : *this)
            array.push_back(element.ToJson());
        return array;
    }
    case Kind::Object:
    {
        // A repeated member keeps its first place and its last value, as in
        // the library's own parser.
        JsonValue object = JsonValue::object();
        size_t at = index_ + 1;
        for (size_t left = Size(); left > 0; --left)
        {
            object[std::string(JsonNode(tree_, at).Text())] = JsonNode(tree_, at + 1).ToJson();
            at = tree_->After(at + 1);
        }
        return object;
    }
    default:
        return nullptr;
    }
}

JsonTree::JsonTree(const JsonTree& other)
    : held_(other.held_)
{
    // Counted before it is taken: the copy's buffers hold what they copy.
    held_.Hold(other.values_.size() * sizeof(Value) + other.texts_.size() + other.longBytes_);
    values_ = other.values_;
    valuesCounted_ = values_.size();
    texts_ = other.texts_;
    textsCounted_ = texts_.size();
    longTexts_ = other.longTexts_;
    for (const std::string& text : longTexts_)
        longBytes_ += text.capacity();
    open_ = other.open_;
    // The count drops back to the copy's own bytes. The copy's values and texts are counted at
    // their exact sizes, and its long texts at their capacities.
    held_.Hold(Bytes());
}

JsonTree::JsonTree(JsonTree&& other) noexcept
{
    *this = std::move(other);
}

JsonTree& JsonTree::operator=(const JsonTree& other)
{
    // The full copy is built before anything is moved in, so a copy that throws leaves this tree
    // as it was.
    if (this != &other)
        *this = JsonTree(other);
    return *this;
}

JsonTree& JsonTree::operator=(JsonTree&& other) noexcept
{
    if (this == &other)
        return *this;
    values_ = std::exchange(other.values_, {});
    valuesCounted_ = std::exchange(other.valuesCounted_, 0);
    texts_ = std::exchange(other.texts_, {});
    textsCounted_ = std::exchange(other.textsCounted_, 0);
    longTexts_ = std::exchange(other.longTexts_, {});
    longBytes_ = std::exchange(other.longBytes_, 0);
    open_ = std::exchange(other.open_, {});
    held_ = std::move(other.held_);
    return *this;
}

void JsonTree::Clear()
{
    values_.clear();
    texts_.clear();
    longTexts_.clear();
    longBytes_ = 0;
    open_.clear();
    // clear() keeps the buffers' capacity, and the counted room is not reset, so that room stays
    // held.
    held_.Hold(Bytes());
}

void JsonTree::CountIn(const MemoryBudget* budget)
{
    held_.CountIn(budget);
    held_.Hold(Bytes());
}

template <class Buffer>
void JsonTree::MakeRoom(Buffer& buffer, size_t& counted, size_t size)
{
    constexpr size_t unit = sizeof(typename Buffer::value_type);
    const size_t others = Bytes() - counted * unit;
    const bool grows = size > buffer.capacity();
    // The count is only the room needed plus an eighth, not the whole capacity. With capacity
    // 4096, counted 1024 and size 1500, nothing is reallocated, yet room becomes min(4096, 1687) =
    // 1687. Later calls raise the count again without any reallocation.
    const size_t capacity = grows ? std::max({2 * buffer.capacity(), size, 1024 / unit}) : buffer.capacity();
    const size_t room = std::min(capacity, std::max(size + size / 8, 1024 / unit));
    // A buffer that grows is copied: the old one is held until it is.
    const size_t moving = grows ? counted + buffer.size() : 0;
    held_.Hold(others + std::max(room, moving) * unit);
    buffer.reserve(capacity);
    counted = room;
    held_.Hold(others + room * unit);
}

size_t JsonTree::Bytes() const
{
    return valuesCounted_ * sizeof(Value) + textsCounted_ + longBytes_;
}

size_t JsonTree::After(size_t index) const
{
    const Value& value = values_[index];
    // Scalars and keys take one slot each; a container jumps to the index stored at its End.
    return value.Kind() == JsonNode::Kind::Array || value.Kind() == JsonNode::Kind::Object ? value.after : index + 1;
}

std::string_view JsonTree::Text(const Value& value) const
{
    // A long text is found by its index in longTexts_. Any other text is found by its offset and
    // length in texts_.
    if (value.apart)
        return longTexts_[value.text];
    return std::string_view(texts_).substr(value.text, value.size);
}

JsonTree::Value& JsonTree::Push(JsonNode::Kind kind)
{
    // Room is checked against the counted size, not the capacity, so the count grows before the
    // buffer fills.
    if (values_.size() == valuesCounted_)
        MakeRoom(values_, valuesCounted_, values_.size() + 1);
    Value& value = values_.emplace_back();
    value.kind = static_cast<uint64_t>(kind);
    value.apart = 0;
    value.size = 0;
    value.whole = 0;
    return value;
}

JsonTree::Value& JsonTree::Add(JsonNode::Kind kind)
{
    // Only an array's count goes up here; an object's count goes up in AddKey, so its size is its
    // number of keys.
    if (!open_.empty() && values_[open_.back()].Kind() == JsonNode::Kind::Array)
        ++values_[open_.back()].size;
    return Push(kind);
}

JsonTree::Value& JsonTree::AddKey()
{
    // A key is no element: it counts as a member of its object.
    ++values_[open_.back()].size;
    return Push(JsonNode::Kind::Key);
}

void JsonTree::AddText(Value& value, std::string_view text)
{
    // A text larger than the counted room left in texts_ makes MakeRoom count more before it is
    // appended.
    if (text.size() > textsCounted_ - texts_.size())
        MakeRoom(texts_, textsCounted_, texts_.size() + text.size());
    value.size = text.size();
    value.text = texts_.size();
    texts_.append(text);
}

void JsonTree::AddText(Value& value, std::string&& text)
{
    // A text of LongText bytes or more is moved in whole rather than copied, and it is counted at
    // its capacity.
    if (text.size() < LongText)
    {
        AddText(value, std::string_view(text));
        return;
    }
    held_.Hold(Bytes() + text.capacity());
    longBytes_ += text.capacity();
    value.apart = 1;
    value.size = text.size();
    value.text = longTexts_.size();
    longTexts_.push_back(std::move(text));
}

void JsonTree::Null()
{
    Add(JsonNode::Kind::Null);
}

void JsonTree::Boolean(bool value)
{
    Add(JsonNode::Kind::Boolean).boolean = value;
}

void JsonTree::Integer(int64_t value)
{
    Add(JsonNode::Kind::Integer).integer = value;
}

void JsonTree::Unsigned(uint64_t value)
{
    Add(JsonNode::Kind::Unsigned).whole = value;
}

void JsonTree::Float(double value)
{
    Add(JsonNode::Kind::Float).number = value;
}

void JsonTree::String(std::string_view text)
{
    AddText(Add(JsonNode::Kind::String), text);
}

void JsonTree::Key(std::string_view text)
{
    AddText(AddKey(), text);
}

void JsonTree::String(std::string&& text)
{
    AddText(Add(JsonNode::Kind::String), std::move(text));
}

void JsonTree::Key(std::string&& text)
{
    AddText(AddKey(), std::move(text));
}

void JsonTree::Begin(bool array)
{
    Add(array ? JsonNode::Kind::Array : JsonNode::Kind::Object);
    open_.push_back(values_.size() - 1);
}

void JsonTree::End()
{
    // after is the index just past the container's last value, which is what After returns for it.
    values_[open_.back()].after = values_.size();
    open_.pop_back();
}

void JsonTree::EndAll()
{
    while (!open_.empty())
    {
        // A key left without a value gets a null, so every key has a value at the next index, as
        // Find and ToJson expect.
        if (values_.back().Kind() == JsonNode::Kind::Key)
            Null();
        End();
    }
}
