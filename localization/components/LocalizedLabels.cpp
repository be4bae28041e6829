/*
 * Delivers localized text to its output: two components write it to a label on their own object,
 * and the setter passes it to event listeners. The base class calls TextUpdated whenever the text
 * is refreshed.
 */
#include "localization/components/LocalizedLabels.h"

#include "framework/logging/Log.h"
#include "platform/engine/GameObject.h"

namespace Halvoran::Localization {

void Detail::ReportMissingLabel(const ::Engine::Component& owner, const char* componentName) {
    Log::ErrorFormat(0, &owner, "{0} on '{1}' has no text label to show its text on.", componentName, owner.Name());
}

void LocalizedUiText::TextUpdated() {
    if (const auto label = LabelComponent()) label->SetText(Text().Value());
}

void LocalizedSceneText::TextUpdated() {
    if (const auto label = LabelComponent()) label->SetText(Text().Value());
}

void LocalizedTextSetter::Initialize() {
    if (!localizedStringKey.empty()) {
        if (Text().localizedEntry == nullptr || Text().localizedEntry->Value().empty()) {
            localizedText = LocalizedText(localizedStringKey);
            // Clearing the key keeps a second Initialize from finding the text filled and logging
            // the error below.
            localizedStringKey.clear();
        } else {
            Log::ErrorFormat(0, &GetGameObject(),
                             "LocalizedTextSetter contains legacy localization key ({0}), but it cannot be restored to "
                             "already filled localizedText ({1}).",
                             localizedStringKey, Text().localizedEntry->localizedStringKey);
        }
    }
    // This runs last so that the base subscribes to and refreshes the restored text.
    LocalizedTextComponent::Initialize();
}

void LocalizedTextSetter::TextUpdated() {
    // Without listeners the value is not even read.
    if (textChanged.Count() > 0) textChanged.Invoke(Text().Value());
}

}  // namespace Halvoran::Localization
