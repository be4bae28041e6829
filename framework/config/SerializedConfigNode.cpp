#include "framework/config/SerializedConfigNode.h"

#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonParser.h"

namespace Halvoran::Config {

std::shared_ptr<PropertyTree> SerializedConfigNode::GenericData() {
    if (!genericData) genericData = Serialization::Json::Json::GetPropertyTreeFromJson(serializedGenericData);
    return genericData;
}

std::shared_ptr<PropertyTree> SerializedConfigNode::Walk(std::string_view path, bool create) {
    auto level = GenericData();
    std::size_t begin = 0;
    while (level) {
        const std::size_t separator = path.find(PropertyTree::ConfigTreeSeparatorChar, begin);
        const std::string segment(path.substr(begin, separator == std::string_view::npos ? path.npos : separator - begin));
        std::shared_ptr<PropertyTree> next;
        if (const auto* found = level->PropertyTrees().Find(segment)) {
            next = *found;
        } else if (create) {
            next = std::make_shared<PropertyTree>();
            if (!level->AddPropertyTree(segment, next)) next.reset();  // a value holds that key
        }
        level = std::move(next);
        if (separator == std::string_view::npos) break;
        begin = separator + 1;
    }
    return level;
}

std::shared_ptr<PropertyTree> SerializedConfigNode::GetGenericData(std::string_view path) { return Walk(path, false); }

std::shared_ptr<PropertyTree> SerializedConfigNode::GetOrCreateGenericData(std::string_view path) {
    return Walk(path, true);
}

void SerializedConfigNode::MarkDirty() {
    isDirty = true;
    isUpToDateWithConfig = false;
}

void SerializedConfigNode::UpdateIfDirty() {
    if (isDirty && genericData)
        serializedGenericData = Serialization::Json::JsonParser::GetJsonFromPropertyTree(*genericData);
    isDirty = false;
}

}  // namespace Halvoran::Config
