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

void JsonTree::Clear()
{
    values_.clear();
    texts_.clear();
    longTexts_.clear();
    longBytes_ = 0;
    open_.clear();
    held_.Hold(Bytes());
}

void JsonTree::CountIn(MemoryBudget* budget)
{
    held_.CountIn(budget);
    held_.Hold(Bytes());
}

void JsonTree::Reserve(size_t values, size_t texts)
{
    held_.Hold(values * sizeof(Value) + texts + longBytes_);
    values_.reserve(values);
    texts_.reserve(texts);
}

size_t JsonTree::Bytes() const
{
    return values_.capacity() * sizeof(Value) + texts_.capacity() + longBytes_;
}

size_t JsonTree::After(size_t index) const
{
    const Value& value = values_[index];
    return value.Kind() == JsonNode::Kind::Array || value.Kind() == JsonNode::Kind::Object ? value.after : index + 1;
}

std::string_view JsonTree::Text(const Value& value) const
{
    if (value.apart)
        return longTexts_[value.text];
    return std::string_view(texts_).substr(value.text, value.size);
}

JsonTree::Value& JsonTree::Push(JsonNode::Kind kind)
{
    if (values_.size() == values_.capacity())
        Reserve(std::max<size_t>(2 * values_.capacity(), 16), texts_.capacity());
    Value& value = values_.emplace_back();
    value.kind = static_cast<uint64_t>(kind);
    value.apart = 0;
    value.size = 0;
    value.whole = 0;
    return value;
}

JsonTree::Value& JsonTree::Add(JsonNode::Kind kind)
{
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
    if (text.size() > texts_.capacity() - texts_.size())
        Reserve(values_.capacity(), std::max(2 * texts_.capacity(), texts_.size() + text.size()));
    value.size = text.size();
    value.text = texts_.size();
    texts_.append(text);
}

void JsonTree::AddText(Value& value, std::string&& text)
{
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
    values_[open_.back()].after = values_.size();
    open_.pop_back();
}

void JsonTree::EndAll()
{
    while (!open_.empty())
    {
        if (values_.back().Kind() == JsonNode::Kind::Key)
            Null();
        End();
    }
}
