#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/properties/PropertyTree.h"
#include "framework/serialization/json/ICustomJsonSerialization.h"

namespace Halvoran::Serialization::Json {

// A value read without a class to read it into: JSON whose shape only the caller knows (a
// backend answer, say). A sequential tree reads as a list, any other as a dictionary with text
// keys; leaves become booleans, numbers, texts or null by the kind of JSON value they were.
class GeneralObject : public ICustomJsonSerialization {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Number, Text, List, Dictionary };

    GeneralObject() = default;
    static GeneralObject FromBoolean(bool value);
    static GeneralObject FromInteger(std::int64_t value);
    static GeneralObject FromNumber(double value);
    static GeneralObject FromText(std::string value);
    static GeneralObject MakeList(std::vector<GeneralObject> elements);
    // Later entries with a key already present replace the earlier value.
    static GeneralObject MakeDictionary(std::vector<std::pair<std::string, GeneralObject>> entries);

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Number; }

    // Each accessor expects its kind; another kind is an InvalidCastException.
    bool AsBoolean() const;
    // Integers as they are; a number with a fraction is an InvalidCastException.
    std::int64_t AsInteger() const;
    double AsNumber() const;
    const std::string& AsText() const;
    // The elements of a list or the values of a dictionary, in order.
    const std::vector<GeneralObject>& Elements() const;
    // The keys of a dictionary, in order, matching Elements().
    const std::vector<std::string>& Keys() const;
    // A dictionary's value under the key, or null when there is none (or this is no dictionary).
    const GeneralObject* Find(std::string_view key) const;

    // A list or dictionary as a tree; null for a plain value, which has no tree of its own.
    std::shared_ptr<PropertyTree> Serialize() const override;
    void Deserialize(const std::shared_ptr<PropertyTree>& tree) override;

    bool operator==(const GeneralObject& other) const;

private:
    void Require(Kind kind) const;

    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    std::int64_t integer_ = 0;
    double number_ = 0;
    std::string text_;
    std::vector<std::string> keys_;
    std::vector<GeneralObject> elements_;
};

}  // namespace Halvoran::Serialization::Json
