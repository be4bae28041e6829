/*
 * Describes the localization area to the type registry in four steps: configuration records, the
 * service, the engine's labels and the components that drive them. Each entry ties a type to its
 * string name and assembly name, and adds its base, interfaces, fields or factory where it has
 * them. The factories pass environments of small functions that ask Core for a service only when
 * they are called. Within the area a base or interface is registered ahead of the types that name
 * it, an order to keep when adding entries.
 */
#include "localization/LocalizationTypes.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/Core.h"
#include "framework/config/ConfigNode.h"
#include "framework/facade/localization/ILocalizationService.h"
#include "framework/facade/localization/LocalizedText.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/serialization/json/ICustomJsonSerialization.h"
#include "framework/services/CoreService.h"
#include "localization/components/LocalizedLabels.h"
#include "localization/config/LocalizationConfigNode.h"
#include "localization/service/LocalizationService.h"
#include "platform/engine/TextMesh.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace Halvoran::Localization {

namespace {

// Only names and inheritance are given here; no entry in this function lists fields or a factory.
// The four Locale types at the end are subclasses of records registered further up, each under a
// name of its own, so both names stay resolvable.
void RegisterConfigurationTypes(Reflection::TypeRegistry& registry) {
    registry.Class<LocalizedEntry>("Halvoran.Localization.LocalizedEntry", LocalizationAssemblyName);
    registry.Class<LocalizedText>("Halvoran.Localization.LocalizedText", LocalizationAssemblyName);
    registry.Interface<ILanguage>("Halvoran.Localization.ILanguage", LocalizationAssemblyName);
    registry.Class<Language>("Halvoran.Localization.Language", LocalizationAssemblyName).Implements<ILanguage>();
    registry.Class<TranslationKeyValue>("Halvoran.Localization.TranslationKeyValue", LocalizationAssemblyName);
    registry.Class<LanguageTranslations>("Halvoran.Localization.LanguageTranslations", LocalizationAssemblyName);
    registry.Class<TranslationsGoogleSheetCache>("Halvoran.Localization.TranslationsGoogleSheetCache",
                                                 LocalizationAssemblyName);
    // The collection is tied to the custom JSON interface here; its base class in C++ alone would
    // not tell the registry about it.
    registry.Class<LanguageTranslationsCollection>("Halvoran.Localization.LanguageTranslationsCollection",
                                                   LocalizationAssemblyName)
        .Implements<Serialization::Json::ICustomJsonSerialization>();
    registry.Class<FontConfiguration>("Halvoran.Localization.FontConfiguration", LocalizationAssemblyName);
    registry.Class<LocalizationConfigNode>("Halvoran.Localization.LocalizationConfigNode", LocalizationAssemblyName)
        .Base<Config::ConfigNode>();
    registry.Class<LocaleConfigNode>("Halvoran.Localization.LocaleConfigNode", LocalizationAssemblyName)
        .Base<LocalizationConfigNode>();
    registry.Class<LocaleDoc>("Halvoran.Localization.LocaleDoc", LocalizationAssemblyName)
        .Base<TranslationsGoogleSheetCache>();
    registry.Class<LocaleLanguageData>("Halvoran.Localization.LocaleLanguageData", LocalizationAssemblyName)
        .Base<LanguageTranslations>();
    registry.Class<LocaleRecord>("Halvoran.Localization.LocaleRecord", LocalizationAssemblyName)
        .Base<TranslationKeyValue>();
}

void RegisterServiceTypes(Reflection::TypeRegistry& registry) {
    // The older service name is kept as a plain string, so renaming the class in C++ does not
    // touch it.
    registry.Class<LocalizationService>("Halvoran.Localization.LocalizationService", LocalizationAssemblyName)
        .Base<AsyncCoreService>()
        .Implements<ILocalizationService>()
        .FormerlyKnownAs("Halvoran.Localization.LocaleService")
        .Factory([] {
            // Neither Core::Config() nor Core::Data() runs while the service is being made. The
            // two lambdas run when the service asks for them, so creating it does not need either
            // to be ready yet.
            return std::make_shared<LocalizationService>(LocalizationService::Environment{
                .config = [] { return Core::Config(); }, .data = [] { return Core::Data(); }});
        })
        .Mark<Initialization::RequiredServicesAttribute>()
        .Mark<Initialization::InitializeAfterServicesAttribute>(std::vector<std::string>{
            "Halvoran.Logging.ILoggerConfiguratorService", "Halvoran.Data.IDataService"});
}

// The engine's labels that the components below drive, so that a template can place a label
// together with its localized text. The engine layer cannot describe its own fields.
void RegisterLabelTypes(Reflection::TypeRegistry& registry) {
    // The color is registered once on Graphic. Text names Graphic as its base and therefore adds
    // only its own fields, while TextMesh derives from Component and has to list a color itself.
    registry.Class<::Engine::UI::Graphic>("Engine.UI.Graphic", "Engine.UI")
        .Base<::Engine::Behaviour>()
        .Fields([](auto& fields) {
            fields.Add("color", &::Engine::UI::Graphic::Color, &::Engine::UI::Graphic::SetColor);
        });
    registry.Class<::Engine::UI::Text>("Engine.UI.Text", "Engine.UI")
        .Base<::Engine::UI::Graphic>()
        .Fields([](auto& fields) {
            // The lambda gives the setter the exact form of a label and a const std::string&,
            // whatever signature SetText has on the engine's side. The TextMesh entry does the
            // same.
            fields.Add("text", &::Engine::UI::Text::GetText,
                       [](::Engine::UI::Text& label, const std::string& text) { label.SetText(text); });
            fields.Add("fontSize", &::Engine::UI::Text::FontSize, &::Engine::UI::Text::SetFontSize);
            fields.Add("supportRichText", &::Engine::UI::Text::SupportRichText,
                       &::Engine::UI::Text::SetSupportRichText);
        });
    registry.Class<::Engine::TextMesh>("Engine.TextMesh", "Engine")
        .Base<::Engine::Component>()
        .Fields([](auto& fields) {
            fields.Add("text", &::Engine::TextMesh::Text,
                       [](::Engine::TextMesh& label, const std::string& text) { label.SetText(text); });
            fields.Add("fontSize", &::Engine::TextMesh::FontSize, &::Engine::TextMesh::SetFontSize);
            fields.Add("color", &::Engine::TextMesh::Color, &::Engine::TextMesh::SetColor);
        });
}

// The registry factory of a localized text component over Core's service.
template <typename T>
auto LocalizedTextFactory() {
    // The result is a callable, not a component: LocalizedTextFactory<LocalizedUiText>() makes
    // nothing until the registry calls it, and then returns a new LocalizedUiText on each call.
    return [] {
        return std::make_shared<T>(
            LocalizedTextComponent::Environment{.localizationService = [] { return Core::Localization(); }});
    };
}

void RegisterComponentTypes(Reflection::TypeRegistry& registry) {
    // The base gets no factory because its TextUpdated is pure virtual, so it cannot be
    // instantiated; it is registered for its subclasses to refer to.
    registry.Class<LocalizedTextComponent>("Halvoran.Localization.LocalizedTextComponent", LocalizationAssemblyName)
        .Base<::Engine::Behaviour>();
    registry.Class<LocalizedUiText>("Halvoran.Localization.LocalizedUiText", LocalizationAssemblyName)
        .Base<LocalizedTextComponent>()
        .Factory(LocalizedTextFactory<LocalizedUiText>());
    registry.Class<LocalizedSceneText>("Halvoran.Localization.LocalizedSceneText", LocalizationAssemblyName)
        .Base<LocalizedTextComponent>()
        .Factory(LocalizedTextFactory<LocalizedSceneText>());
    registry.Class<LocalizedTextSetter>("Halvoran.Localization.LocalizedTextSetter", LocalizationAssemblyName)
        .Base<LocalizedTextComponent>()
        .Factory(LocalizedTextFactory<LocalizedTextSetter>());
    // The former name needs a factory for its own type. With the one of LocalizedTextSetter, an
    // object asked for as LocaleTextSetter would come out as the base class.
    registry.Class<LocaleTextSetter>("Halvoran.Localization.LocaleTextSetter", LocalizationAssemblyName)
        .Base<LocalizedTextSetter>()
        .Factory(LocalizedTextFactory<LocaleTextSetter>());
}

}  // namespace

// The service and the configuration types come ahead of the components, and the labels ahead of
// the components that write to them.
void RegisterLocalizationTypes(Reflection::TypeRegistry& registry) {
    RegisterConfigurationTypes(registry);
    RegisterServiceTypes(registry);
    RegisterLabelTypes(registry);
    RegisterComponentTypes(registry);
}

}  // namespace Halvoran::Localization
