#pragma once

#include <string>
#include <vector>

#include "localization/components/LocalizedLabels.h"

namespace Halvoran::Localization {

// How screens set a label's text. Every operation on parameters is one batch edit of the label's
// text, so the label is redrawn once per call; parameters beyond those given keep their entries.
class LocalizedTextExtensions {
public:
    static void SetText(LocalizedUiText& text, const std::string& key);
    static void SetTextDirectly(LocalizedUiText& text, const std::string& rawText);
    // A scene label shows the argument as raw text.
    static void SetTextDirectly(LocalizedSceneText& text, const std::string& key);

    static void SetTextRawParams(LocalizedTextComponent& text, const std::string& key,
                                 const std::vector<std::string>& parameters);
    static void SetTextLocalizedParams(LocalizedTextComponent& text, const std::string& key,
                                       const std::vector<std::string>& parameters);
    static void SetParameterRaw(LocalizedTextComponent& text, const std::vector<std::string>& parameters);
    static void SetParameterRaw(LocalizedTextComponent& text, int paramNo, const std::string& parameter);
    static void SetParameterLocalized(LocalizedTextComponent& text, const std::vector<std::string>& parameters);
    static void SetParameterLocalized(LocalizedTextComponent& text, int paramNo, const std::string& parameter);
};

}  // namespace Halvoran::Localization
