/*
 * Ties a component's life to its text and to the localization service: Start subscribes and
 * registers, language changes refresh the output, and OnDestroy undoes both.
 */
#include "localization/components/LocalizedTextComponent.h"

#include "framework/facade/localization/ILocalizationService.h"
#include "framework/utility/Application.h"

namespace Halvoran::Localization {

void LocalizedTextComponent::Start() {
    Initialize();
    Refresh();
}

void LocalizedTextComponent::OnDestroy() { Deinitialize(); }

void LocalizedTextComponent::Initialize() {
    valueUpdated_ = localizedText.ValueUpdated().Subscribe([this] { TextUpdated(); });
    // The flag is set by the service's callback, not here, and keeps a repeated Initialize from
    // registering twice.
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

std::shared_ptr<ILocalizationService> LocalizedTextComponent::RunningService() const {
    if (!Application::ApplicationIsPlaying) return nullptr;
    auto service = environment_.localizationService ? environment_.localizationService() : nullptr;
    // A service that exists but is not initialized counts as absent, so callers need only one null
    // check.
    return service && service->IsInitialized() ? service : nullptr;
}

void LocalizedTextComponent::Refresh() {
    // Marking comes first so that TextUpdated reads a recomputed value instead of the one for the
    // previous language.
    localizedText.MarkDirty();
    TextUpdated();
}

}  // namespace Halvoran::Localization
