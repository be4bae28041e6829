#include "framework/serialization/json/GeneralObject.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "base/ExceptionTypes.h"
#include "base/text/NumberFormatter.h"
#include "base/text/NumberParser.h"
#include "framework/serialization/json/JsonProperty.h"

namespace Halvoran::Serialization::Json {

namespace {

GeneralObject FromLeaf(const PropertyTree::LeafPtr& leaf) {
    const std::string& text = leaf->Value();
    const auto* json = dynamic_cast<const JsonProperty*>(leaf.get());
    const JsonObjectType type = json ? json->ObjectType() : JsonObjectType::String;
    switch (type) {
        case JsonObjectType::Null:
            return {};
        case JsonObjectType::Boolean: {
            bool value = false;
            Text::TryParseBoolean(text, value);
            return GeneralObject::FromBoolean(value);
        }
        case JsonObjectType::Number: {
            std::int64_t integer = 0;
            if (Text::TryParseInt64(text, integer)) return GeneralObject::FromInteger(integer);
            double number = 0;
            Text::TryParseDouble(text, number);
            return GeneralObject::FromNumber(number);
        }
        default:
            return GeneralObject::FromText(text);
    }
}

// The index a key of a sequential tree stands for; keys that are no index sort last.
std::size_t IndexOf(const std::string& key) {
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    return error == std::errc{} && end == key.data() + key.size() ? index : static_cast<std::size_t>(-1);
}

}  // namespace

GeneralObject GeneralObject::FromBoolean(bool value) {
    GeneralObject object;
    object.kind_ = Kind::Boolean;
    object.boolean_ = value;
    return object;
}

GeneralObject GeneralObject::FromInteger(std::int64_t value) {
    GeneralObject object;
    object.kind_ = Kind::Integer;
    object.integer_ = value;
    return object;
}

GeneralObject GeneralObject::FromNumber(double value) {
    GeneralObject object;
    object.kind_ = Kind::Number;
    object.number_ = value;
    return object;
}

GeneralObject GeneralObject::FromText(std::string value) {
    GeneralObject object;
    object.kind_ = Kind::Text;
    object.text_ = std::move(value);
    return object;
}

GeneralObject GeneralObject::MakeList(std::vector<GeneralObject> elements) {
    GeneralObject object;
    object.kind_ = Kind::List;
    object.elements_ = std::move(elements);
    return object;
}

GeneralObject GeneralObject::MakeDictionary(std::vector<std::pair<std::string, GeneralObject>> entries) {
    GeneralObject object;
    object.kind_ = Kind::Dictionary;
    for (auto& [key, value] : entries) {
        const auto at = std::find(object.keys_.begin(), object.keys_.end(), key);
        if (at != object.keys_.end()) {
            object.elements_[static_cast<std::size_t>(at - object.keys_.begin())] = std::move(value);
            continue;
        }
        object.keys_.push_back(key);
        object.elements_.push_back(std::move(value));
    }
    return object;
}

void GeneralObject::Require(Kind kind) const {
    if (kind_ != kind) throw InvalidCastException("Specified cast is not valid.");
}

bool GeneralObject::AsBoolean() const {
    Require(Kind::Boolean);
    return boolean_;
}

std::int64_t GeneralObject::AsInteger() const {
    if (kind_ == Kind::Number && std::trunc(number_) == number_ && std::abs(number_) < 9.2e18) {
        return static_cast<std::int64_t>(number_);
    }
    Require(Kind::Integer);
    return integer_;
}

double GeneralObject::AsNumber() const {
    if (kind_ == Kind::Integer) return static_cast<double>(integer_);
    Require(Kind::Number);
    return number_;
}

const std::string& GeneralObject::AsText() const {
    Require(Kind::Text);
    return text_;
}

const std::vector<GeneralObject>& GeneralObject::Elements() const {
    if (kind_ != Kind::Dictionary) Require(Kind::List);
    return elements_;
}

const std::vector<std::string>& GeneralObject::Keys() const {
    Require(Kind::Dictionary);
    return keys_;
}

const GeneralObject* GeneralObject::Find(std::string_view key) const {
    if (kind_ != Kind::Dictionary) return nullptr;
    const auto at = std::find(keys_.begin(), keys_.end(), key);
    return at == keys_.end() ? nullptr : &elements_[static_cast<std::size_t>(at - keys_.begin())];
}

std::shared_ptr<PropertyTree> GeneralObject::Serialize() const {
    if (kind_ != Kind::List && kind_ != Kind::Dictionary) return nullptr;
    auto tree = std::make_shared<PropertyTree>();
    tree->SetHasSequentialLayout(kind_ == Kind::List);
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        std::string key = kind_ == Kind::List ? std::to_string(i) : keys_[i];
        const GeneralObject& element = elements_[i];
        std::string text;
        JsonObjectType type = JsonObjectType::String;
        switch (element.kind_) {
            case Kind::List:
            case Kind::Dictionary:
                tree->AddPropertyTree(std::move(key), element.Serialize());
                continue;
            case Kind::Null:
                text = "null";
                type = JsonObjectType::Null;
                break;
            case Kind::Boolean:
                text = element.boolean_ ? "true" : "false";
                type = JsonObjectType::Boolean;
                break;
            case Kind::Integer:
                text = std::to_string(element.integer_);
                type = JsonObjectType::Number;
                break;
            case Kind::Number:
                Text::NumberFormatter::AppendDouble(text, element.number_, {});
                type = JsonObjectType::Number;
                break;
            case Kind::Text:
                text = element.text_;
                break;
        }
        tree->AddProperty(std::move(key), std::make_shared<JsonProperty>(std::move(text), type));
    }
    return tree;
}

void GeneralObject::Deserialize(const std::shared_ptr<PropertyTree>& tree) {
    *this = {};
    if (!tree) return;
    if (tree->HasSequentialLayout()) {
        // Leaves and sub-trees are kept apart; the keys give the elements' order.
        std::vector<std::pair<std::size_t, GeneralObject>> indexed;
        for (const auto& [key, leaf] : tree->Properties()) indexed.emplace_back(IndexOf(key), FromLeaf(leaf));
        for (const auto& [key, sub] : tree->PropertyTrees()) {
            GeneralObject element;
            element.Deserialize(sub);
            indexed.emplace_back(IndexOf(key), std::move(element));
        }
        std::stable_sort(indexed.begin(), indexed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<GeneralObject> elements;
        elements.reserve(indexed.size());
        for (auto& entry : indexed) elements.push_back(std::move(entry.second));
        *this = MakeList(std::move(elements));
        return;
    }
    std::vector<std::pair<std::string, GeneralObject>> entries;
    for (const auto& [key, leaf] : tree->Properties()) entries.emplace_back(key, FromLeaf(leaf));
    for (const auto& [key, sub] : tree->PropertyTrees()) {
        GeneralObject value;
        value.Deserialize(sub);
        entries.emplace_back(key, std::move(value));
    }
    *this = MakeDictionary(std::move(entries));
}

bool GeneralObject::operator==(const GeneralObject& other) const {
    if (IsNumber() && other.IsNumber()) {
        if (kind_ == Kind::Integer && other.kind_ == Kind::Integer) return integer_ == other.integer_;
        return AsNumber() == other.AsNumber();
    }
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case Kind::Null: return true;
        case Kind::Boolean: return boolean_ == other.boolean_;
        case Kind::Text: return text_ == other.text_;
        default: return keys_ == other.keys_ && elements_ == other.elements_;
    }
}

}  // namespace Halvoran::Serialization::Json
