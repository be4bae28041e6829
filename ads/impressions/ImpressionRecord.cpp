/*
 * Turns impression records into JSON text and back. Each value carries its text and whether it is
 * quoted, so writing escapes quoted texts and copies other tokens through unchanged. Reading
 * parses the array into a property tree and makes one record per object, asking FormOf for each
 * leaf whether it was a JSON string.
 */
#include "ads/impressions/ImpressionRecord.h"

#include <cmath>

#include "base/text/Format.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonParser.h"
#include "framework/serialization/json/JsonProperty.h"

namespace Tarvosk::Quillora {

namespace {

using Halvoran::PropertyTree;
using Halvoran::Serialization::Json::JsonObjectType;
using Halvoran::Serialization::Json::JsonParser;
using Halvoran::Serialization::Json::JsonProperty;

// A leaf held as a made object tells its own type if it is a JsonProperty and counts as a string
// otherwise. A plain leaf is judged by its stored form.
JsonObjectType FormOf(const PropertyTree::PropertyView& leaves, std::size_t index) {
    if (const auto* made = leaves.MadeLeafAt(index)) {
        const auto* json = dynamic_cast<const JsonProperty*>(made);
        return json ? json->ObjectType() : JsonObjectType::String;
    }
    return JsonProperty::TypeOfPlainForm(leaves.FormAt(index));
}

// Leaves are set before sub-trees, so nested objects and arrays end up behind the plain values in
// the record's key order. They are kept as JSON text, not as trees.
ImpressionRecord RecordFromTree(const PropertyTree& tree) {
    ImpressionRecord record;
    const auto leaves = tree.Properties();
    for (std::size_t index = 0; index < leaves.Count(); ++index) {
        const std::string& text = leaves.TextAt(index);
        record.Set(leaves.KeyAt(index), FormOf(leaves, index) == JsonObjectType::String
                                            ? ImpressionValue(text)
                                            : ImpressionValue::Literal(text));
    }
    for (const auto& [key, subtree] : tree.PropertyTrees())
        record.Set(key, ImpressionValue::Literal(JsonParser::GetJsonFromPropertyTree(*subtree)));
    return record;
}

}  // namespace

ImpressionValue::ImpressionValue(double number) : quoted_(false) {
    // JSON has no infinities or NaN; the server reads them as missing.
    text_ = std::isfinite(number) ? Halvoran::Text::ToInvariantString(number) : "null";
}

ImpressionValue ImpressionValue::Literal(std::string json) {
    ImpressionValue value;
    value.text_ = std::move(json);
    value.quoted_ = false;
    return value;
}

void ImpressionValue::AppendJson(std::string& out) const {
    if (!quoted_) {
        out += text_;
        return;
    }
    out += '"';
    out += Halvoran::Serialization::Json::Json::Escape(text_);
    out += '"';
}

std::string ImpressionRecordToJson(const ImpressionRecord& record) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : record) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += Halvoran::Serialization::Json::Json::Escape(key);
        out += "\":";
        value.AppendJson(out);
    }
    out += '}';
    return out;
}

// For [{"a":1},5,[2]] the count is 3: the object becomes a record, while the number, which has no
// sub-tree, and the inner array raise skipped to 2. A top level that is no array returns with
// skipped at 0.
std::vector<ImpressionRecord> ImpressionRecordsFromJson(std::string_view json, std::size_t& skipped) {
    skipped = 0;
    std::vector<ImpressionRecord> records;
    std::size_t end = 0;
    const auto tree = JsonParser::ParseJsonToPropertyTree(json, 0, end);
    if (!tree || !tree->HasSequentialLayout()) return records;
    // An array's elements are keyed "0", "1", ...; leaves and sub-trees share the numbering.
    const std::size_t count = tree->Properties().Count() + tree->PropertyTrees().Count();
    records.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        const auto element = tree->GetPropertyTree(std::to_string(index));
        if (!element || element->HasSequentialLayout()) {
            ++skipped;
            continue;
        }
        records.push_back(RecordFromTree(*element));
    }
    return records;
}

}  // namespace Tarvosk::Quillora
