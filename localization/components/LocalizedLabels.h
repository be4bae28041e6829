#pragma once

#include <string>

#include "base/Event.h"
#include "localization/components/LocalizedTextComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TextMesh.h"
#include "platform/ui/Text.h"

namespace Halvoran::Localization {

namespace Detail {

void ReportMissingLabel(const ::Engine::Component& owner, const char* componentName);

// The label on the component's own object: found on first use, found again once the cached one
// is gone. A component without its label reports it once per label it loses.
template <typename Label>
class LabelLookup {
public:
    ::Engine::Ref<Label> Get(const ::Engine::Component& owner, const char* componentName) {
        if (label_) return label_;
        label_ = owner.GetGameObject().template GetComponent<Label>();
        if (!label_ && !reported_) {
            reported_ = true;
            ReportMissingLabel(owner, componentName);
        } else if (label_) {
            reported_ = false;
        }
        return label_;
    }

private:
    ::Engine::Ref<Label> label_;
    bool reported_ = false;
};

}  // namespace Detail

// Shows its text on the UI text label of the same object.
class LocalizedUiText : public LocalizedTextComponent {
public:
    using LocalizedTextComponent::LocalizedTextComponent;
    ::Engine::Ref<::Engine::UI::Text> LabelComponent() { return label_.Get(*this, "LocalizedUiText"); }
    void TextUpdated() override;

private:
    Detail::LabelLookup<::Engine::UI::Text> label_;
};

// Shows its text on the 3D text label of the same object.
class LocalizedSceneText : public LocalizedTextComponent {
public:
    using LocalizedTextComponent::LocalizedTextComponent;
    ::Engine::Ref<::Engine::TextMesh> LabelComponent() { return label_.Get(*this, "LocalizedSceneText"); }
    void TextUpdated() override;

private:
    Detail::LabelLookup<::Engine::TextMesh> label_;
};

// Hands its text to an event instead of a label.
class LocalizedTextSetter : public LocalizedTextComponent {
public:
    using LocalizedTextComponent::LocalizedTextComponent;
    using StringEvent = Event<const std::string&>;

    StringEvent& TextChanged() { return textChanged; }
    void Initialize() override;
    void TextUpdated() override;

    StringEvent textChanged;
    // A key kept from the component's older form; moved into the text when the component starts.
    std::string localizedStringKey;

    HALVORAN_FIELDS(LocalizedTextSetter) { HALVORAN_FIELD(localizedStringKey); }
};

// The former name of LocalizedTextSetter.
class LocaleTextSetter : public LocalizedTextSetter {
public:
    using LocalizedTextSetter::LocalizedTextSetter;
};

}  // namespace Halvoran::Localization
