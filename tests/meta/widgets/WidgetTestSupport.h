#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Ref.h"

namespace WidgetTests {

// A shipped resource's text (path without extension, "UI/Cards/ComponentButton").
inline std::string ShippedResource(const std::string& path) {
    const char* root = std::getenv("HALVORAN_SOURCE_DIR");
    std::ifstream file(std::string(root ? root : ".") + "/resources/" + path + ".json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shipped materials the card's template names, written by the given writer (path, text).
template <typename Write>
void WriteCardMaterials(Write write) {
    for (const char* name : {"GrayscaleMaterial", "FastUiMaterial"}) {
        const std::string path = std::string("SpritesProvider/Materials/") + name;
        write(path, ShippedResource(path));
    }
}

// What a label was told to show: its raw text, or "#key" with its parameters ("#foundInArena(3)").
inline std::string Shows(const Engine::Ref<Halvoran::Localization::LocalizedUiText>& label) {
    if (!label) return "<none>";
    auto& text = label->localizedText;
    if (!text.localizedEntry) return "";
    if (!text.localizedEntry->IsLocaleKey()) return text.localizedEntry->rawString;
    std::string shown = "#" + text.localizedEntry->LocaleKey();
    const auto parameters = text.Parameters();
    if (!parameters.empty()) {
        shown += "(";
        for (std::size_t i = 0; i < parameters.size(); ++i) shown += (i ? "," : "") + parameters[i];
        shown += ")";
    }
    return shown;
}

}  // namespace WidgetTests
