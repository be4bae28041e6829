#pragma once

#include <string>

#include "base/Event.h"
#include "framework/facade/localization/ILanguage.h"
#include "framework/facade/localization/LocalizedText.h"
#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"

namespace Halvoran::Localization {

// The base of the components that show a LocalizedText: it pushes every recomputation of the
// text to the component's output (TextUpdated) and recomputes on every language change. A
// component registers with the localization service when it starts and unregisters when it is
// destroyed; deactivating it keeps it registered. The service must run before any of these
// components starts. Main thread only.
class LocalizedTextComponent : public ::Engine::Behaviour, public ILanguageChangeObserver {
public:
    LocalizedText& Text() { return localizedText; }
    bool RegisteredInLocalizationService() const { return registeredInLocalizationService_; }

    void OnRegisteredToLanguageChanges() override { registeredInLocalizationService_ = true; }
    void OnUnregisteredFromLanguageChanges() override { registeredInLocalizationService_ = false; }
    void OnLanguageChanged(const LanguagePtr& language) override;
    void OnLanguageChanged(const std::string& language) override;

    virtual void Initialize();
    virtual void Deinitialize();
    virtual void TextUpdated() = 0;

    LocalizedText localizedText;

    HALVORAN_FIELDS(LocalizedTextComponent) { HALVORAN_FIELD(localizedText); }

protected:
    LocalizedTextComponent() = default;

    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();

    bool registeredInLocalizationService_ = false;
    ScopedSubscription valueUpdated_;
};

}  // namespace Halvoran::Localization
