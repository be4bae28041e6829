#include "localization/components/LocalizedTextComponent.h"

#include "framework/Core.h"
#include "framework/facade/localization/ILocalizationService.h"
#include "framework/utility/Application.h"

namespace Halvoran::Localization {

namespace {

std::shared_ptr<ILocalizationService> RunningService() {
    if (!Application::ApplicationIsPlaying) return nullptr;
    auto service = ::Core::Localization();
    return service && service->IsInitialized() ? service : nullptr;
}

}  // namespace

void LocalizedTextComponent::Start() {
    Initialize();
    Refresh();
}

void LocalizedTextComponent::OnDestroy() { Deinitialize(); }

void LocalizedTextComponent::Initialize() {
    valueUpdated_ = localizedText.ValueUpdated().Subscribe([this] { TextUpdated(); });
    if (!registeredInLocalizationService_) {
        if (const auto service = RunningService()) service->RegisterILanguageChangeObserver(this);
    }
    Refresh();
}

void LocalizedTextComponent::Deinitialize() {
    if (registeredInLocalizationService_) {
        if (const auto service = RunningService()) service->UnregisterILanguageChangeObserver(this);
    }
    valueUpdated_.Reset();
}

void LocalizedTextComponent::OnLanguageChanged(const LanguagePtr&) { Refresh(); }

void LocalizedTextComponent::OnLanguageChanged(const std::string&) { Refresh(); }

void LocalizedTextComponent::Refresh() {
    localizedText.MarkDirty();
    TextUpdated();
}

}  // namespace Halvoran::Localization
