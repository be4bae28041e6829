#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"

namespace Tarvosk::Quillora {

// One value of an impression record: a text, or anything JSON writes without quotes (a number,
// true, false, null, or a nested object kept as its JSON text). Numbers keep the exact token
// they were read or written with, so a record read back from the stored queue is uploaded as it
// was queued.
class ImpressionValue {
public:
    ImpressionValue() : text_("null"), quoted_(false) {}
    ImpressionValue(std::string text) : text_(std::move(text)), quoted_(true) {}
    ImpressionValue(const char* text) : text_(text ? text : ""), quoted_(text != nullptr) {}
    ImpressionValue(double number);
    ImpressionValue(std::int64_t number) : text_(std::to_string(number)), quoted_(false) {}
    ImpressionValue(int number) : ImpressionValue(static_cast<std::int64_t>(number)) {}
    ImpressionValue(bool flag) : text_(flag ? "true" : "false"), quoted_(false) {}

    // JSON text written as it is (a number token, a literal, an object or array).
    static ImpressionValue Literal(std::string json);

    bool IsText() const { return quoted_; }
    // The text, or the unquoted token.
    const std::string& Text() const { return text_; }
    void AppendJson(std::string& out) const;

    friend bool operator==(const ImpressionValue&, const ImpressionValue&) = default;

private:
    std::string text_;
    bool quoted_;
};

// An impression as the mediation service reports it, with the tracker's own keys added: keys in
// the order they were first set.
using ImpressionRecord = Halvoran::OrderedMap<std::string, ImpressionValue>;

// The record as one JSON object.
std::string ImpressionRecordToJson(const ImpressionRecord& record);

// Reads a stored queue: the objects of a JSON array, in order. Elements of the array that are
// no objects are skipped and counted in `skipped`. Anything but an array gives an empty list;
// malformed text raises InvalidJsonFormatException.
std::vector<ImpressionRecord> ImpressionRecordsFromJson(std::string_view json, std::size_t& skipped);

}  // namespace Tarvosk::Quillora
