#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/Event.h"
#include "framework/facade/localization/ILanguage.h"
#include "framework/facade/localization/ILocalizationService.h"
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
    // The engine makes components from templates without arguments: the registrations' factories
    // hand these Core's service, and code that adds a component by hand passes its own. Asked for
    // when used, since a template may be made before the service starts.
    struct Environment {
        std::function<std::shared_ptr<ILocalizationService>()> localizationService;
    };

    // Public for the subclasses' inherited constructors; the class itself stays abstract.
    explicit LocalizedTextComponent(Environment environment) : environment_(std::move(environment)) {}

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
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();
    std::shared_ptr<ILocalizationService> RunningService() const;

    Environment environment_;

    bool registeredInLocalizationService_ = false;
    ScopedSubscription valueUpdated_;
};

}  // namespace Halvoran::Localization
