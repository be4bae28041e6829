#include "framework/serialization/json/Json.h"

#include "base/ExceptionTypes.h"
#include "framework/serialization/json/JsonEscape.h"
#include "framework/serialization/json/JsonParser.h"
#include "framework/serialization/json/JsonUtility.h"

namespace Halvoran::Serialization::Json {

std::shared_ptr<PropertyTree> Json::GetPropertyTreeFromJson(std::string_view json, const JsonReadOptions& options) {
    std::size_t end = 0;
    return JsonParser::ParseJsonToPropertyTree(json, 0, end, options);
}

std::string Json::GetJsonFromPropertyTree(const PropertyTree& tree, bool prettyPrint) {
    std::string json = JsonParser::GetJsonFromPropertyTree(tree);
    return prettyPrint ? JsonUtility::PrettyPrintJson(json) : json;
}

std::string Json::GetJsonFromPropertyTree(const std::shared_ptr<PropertyTree>& tree, bool prettyPrint) {
    if (!tree) throw ArgumentNullException("tree");
    return GetJsonFromPropertyTree(*tree, prettyPrint);
}

std::string Json::GetJsonFromContainer(const std::shared_ptr<PropertyTree>& tree, bool prettyPrint) {
    return GetJsonFromPropertyTree(tree, prettyPrint);
}

std::shared_ptr<PropertyTree> Json::GetContainerFromJson(std::string_view /*json*/) {
    throw NotSupportedException("Reading JSON into a data container is not supported; read a property tree instead.");
}

std::string Json::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    Detail::AppendEscaped(escaped, text);
    return escaped;
}

std::string Json::Enquote(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

}  // namespace Halvoran::Serialization::Json
