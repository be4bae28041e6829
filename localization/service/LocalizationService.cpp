/*
 * Keeps the game's active language, answers text lookups for it and tells observers when it
 * changes. Startup loads the translations first, then settles on a language identifier, and hands
 * the language found to SetActiveLanguage, the one place where activeLanguage_ is assigned.
 * Lookups by name first resolve the name through GetLanguage and then go to controller_, which
 * holds the texts. The choice also lives in activeLanguageProperty_, saved only while a data
 * container key is held. A separate part decides whether a font can draw a language by scanning
 * its strings, and remembers the verdict for each font.
 */
#include "localization/service/LocalizationService.h"

#include <algorithm>
#include <utility>

#include "base/ExceptionTypes.h"
#include "base/text/Utf8.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/facade/data/IDataService.h"
#include "framework/logging/Log.h"
#include "framework/utility/FontUtility.h"
#include "platform/engine/Resources.h"

namespace Halvoran::Localization {

namespace {

constexpr const char* LanguageNotDefinedMessage =
    "Language to set is null, or the used language identifier is incorrect and the language is not defined in Config";

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Lowered(std::string text) { return LanguageTranslationsCollection::ConvertLanguageToConfigString(text); }

}  // namespace

// Order matters: controller_ must be loaded before GetLanguage can resolve a name, and the
// property must be bound before its value is read. Without configured languages startup still
// reports success, but leaves no active language and no bound property, which is why
// SetActiveLanguage tests the property before using it.
void LocalizationService::OnInitialize(InitializeCallback callback) {
    LoadBidiData();

    const auto config = environment_.config();
    configNode_ = config ? config->GetDeserializedPropertyTree<LocalizationConfigNode>(LocalizationConfigNode::ConfigKey)
                         : nullptr;
    controller_.Load(config, false);
    if (!configNode_ || configNode_->languages.empty()) {
        callback(true);
        return;
    }

    const std::string initialIdentifier = ResolveInitialIdentifier();
    Log::InfoFormat("Resolved initial language identifier: '{0}'.", initialIdentifier);

    BindActiveLanguageProperty(initialIdentifier);
    Log::InfoFormat("Language identifier after save: '{0}'.", activeLanguageProperty_->Value());

    // The value is read back from the property, since it may differ from the identifier just
    // resolved. A value that names no loaded language, such as one dropped from the translations,
    // is replaced here before it is used.
    if (!GetLanguage(activeLanguageProperty_->Value())) {
        ApplyFallback();
        Log::InfoFormat("Language identifier after fallback: '{0}'.", activeLanguageProperty_->Value());
    }

    // Running headless there is no editor, so its forced language never applies.
    const std::string identifier = activeLanguageProperty_->Value();
    Log::InfoFormat("Starting localization with language identifier '{0}'.", identifier);
    // Setting the language stores the choice, which is the player's from now on.
    if (const auto language = GetLanguage(identifier)) {
        SetActiveLanguage(language);
    } else {
        // Reached when even the fallback gave no known language. The property's value is stored as
        // it is, activeLanguage_ stays unset, and startup still ends with success.
        Log::Error(LanguageNotDefinedMessage);
        StoreActiveLanguage();
    }
    callback(true);
}

void LocalizationService::OnDeinitialize(DeinitializeCallback callback) {
    // Unregistering erases from languageChangeObservers_, so the loop walks a copy. Going through
    // the public method also gives each observer its OnUnregisteredFromLanguageChanges call.
    for (ILanguageChangeObserver* observer : ObserversSnapshot()) UnregisterILanguageChangeObserver(observer);
    callback();
}

// A missing or unreadable asset is logged and startup goes on, so a failure here does not keep the
// translations from loading.
void LocalizationService::LoadBidiData() {
    const auto text = ::Engine::Resources::LoadText(BidiResourcePath);
    if (!text) {
        Log::Error("Could not find nbidi asset under Localization/nbidi!");
        return;
    }
    std::string error;
    if (!bidi_.LoadCharacterData(*text, error)) Log::Error("Could not read nbidi data.\n" + error);
}

// Gives only a first candidate. Whether the name belongs to a loaded language is checked later, in
// OnInitialize. Dereferences configNode_, so it may run only once that is known to be set.
std::string LocalizationService::ResolveInitialIdentifier() const {
    if (configNode_->forceDefaultLanguage) return configNode_->defaultLanguage;
    return std::string(::Engine::SystemLanguageName(::Engine::CurrentSystemLanguage()));
}

// Leaves activeLanguageProperty_ set on every path, which the rest of startup relies on when it
// dereferences it. dataContainerKey_ doubles as the sign that the choice can be saved: it is set
// only together with a property from the data service.
void LocalizationService::BindActiveLanguageProperty(const std::string& initialIdentifier) {
    const auto data = environment_.data();
    if (data && data->IsInitialized()) {
        dataContainerKey_ = data->DefaultLocalContainerKey();
        activeLanguageProperty_ =
            data->GetProperty<std::string>(ActiveLanguagePropertyKey, initialIdentifier, *dataContainerKey_);
    }
    // Also covers a ready data service that returned no property. The key taken above must then be
    // dropped, or StoreActiveLanguage would save a property that the service does not hold.
    if (!activeLanguageProperty_) {
        // Without player data the choice lasts for this run only.
        dataContainerKey_.reset();
        activeLanguageProperty_ = std::make_shared<SmartProperty<std::string>>(initialIdentifier);
    }
}

// Tries the configured default, then the first offered language whose name contains "english",
// then the first one offered. With default "German" not loaded and Polish and English offered, the
// result is English; with Polish and Czech offered, it is Polish. With nothing offered the value
// becomes empty. Only the property changes here; the language itself is set afterwards by
// OnInitialize.
void LocalizationService::ApplyFallback() {
    activeLanguageProperty_->SetValue(configNode_->defaultLanguage);
    if (GetLanguage(activeLanguageProperty_->Value())) return;
    const auto& offered = controller_.GetAllLanguages();
    const auto english = std::find_if(offered.begin(), offered.end(), [](const LanguagePtr& language) {
        return Lowered(language->Name()).find("english") != std::string::npos;
    });
    if (english != offered.end())
        activeLanguageProperty_->SetValue((*english)->Name());
    else if (!offered.empty())
        activeLanguageProperty_->SetValue(offered.front()->Name());
    else
        activeLanguageProperty_->SetValue(std::string());
}

void LocalizationService::StoreActiveLanguage() {
    if (!dataContainerKey_) return;
    // The service is fetched and tested anew on each save, as it may no longer be ready although
    // it was when the key was taken.
    const auto data = environment_.data();
    if (data && data->IsInitialized()) data->SaveProperty(ActiveLanguagePropertyKey);
}

LanguagePtr LocalizationService::GetLanguage(const std::string& languageName) const {
    return controller_.GetLanguage(languageName);
}

std::string LocalizationService::GetString(const std::string& key) const {
    return controller_.GetString(key, activeLanguage_);
}

std::string LocalizationService::GetString(const std::string& key, const std::string& language) const {
    return controller_.GetString(key, GetLanguage(language));
}

std::string LocalizationService::GetString(const std::string& key, const LanguagePtr& language) const {
    return controller_.GetString(key, language);
}

std::string LocalizationService::GetStringFormat(const std::string& key, const std::vector<std::string>& values) const {
    return controller_.GetStringFormat(key, activeLanguage_, values);
}

bool LocalizationService::TryGetString(const std::string& key, std::string& stringValue) const {
    return controller_.TryGetString(key, activeLanguage_, stringValue);
}

bool LocalizationService::TryGetString(const std::string& key, const std::string& language,
                                       std::string& stringValue) const {
    return controller_.TryGetString(key, GetLanguage(language), stringValue);
}

bool LocalizationService::TryGetString(const std::string& key, const LanguagePtr& language,
                                       std::string& stringValue) const {
    return controller_.TryGetString(key, language, stringValue);
}

bool LocalizationService::TryGetStringFormat(const std::string& key, std::string& stringValue,
                                             const std::vector<std::string>& values) const {
    return controller_.TryGetStringFormat(key, activeLanguage_, stringValue, values);
}

std::string LocalizationService::ApplyBiDi(const std::string& text) const { return bidi_.ApplyBiDi(text); }

// The language is ignored: the reordering works from the text alone.
std::string LocalizationService::ApplyBiDi(const std::string& text, const LanguagePtr&) const { return ApplyBiDi(text); }

void LocalizationService::SetActiveLanguage(::Engine::SystemLanguage language) {
    SetActiveLanguage(std::string(::Engine::SystemLanguageName(language)));
}

// A name that GetLanguage cannot resolve arrives as null in the overload below and is reported
// there as an undefined language.
void LocalizationService::SetActiveLanguage(const std::string& language) { SetActiveLanguage(GetLanguage(language)); }

// The other overloads end here. The return after Throw matters wherever the error policy lets
// Throw come back, since the lines below dereference language.
void LocalizationService::SetActiveLanguage(const LanguagePtr& language) {
    if (!language) {
        Exceptions::Throw(ArgumentNullException("language", LanguageNotDefinedMessage));
        return;
    }
    // Setting the current language again stores nothing and tells no observer.
    if (language == activeLanguage_) return;
    const auto& offered = controller_.GetAllLanguages();
    const bool isOffered = std::find(offered.begin(), offered.end(), language) != offered.end();
    // Being loaded is not enough: the language must also be listed in the configuration. Null
    // entries in that list are skipped, and without a configuration every language is refused.
    const bool isConfigured =
        configNode_ && std::any_of(configNode_->languages.begin(), configNode_->languages.end(),
                                   [&](const auto& entry) { return entry && LanguageNamesMatch(entry->name, language->Name()); });
    if (!isOffered || !isConfigured) {
        Log::ErrorFormat("Attempting to set language '{0}' but it is not defined in Config", language->Name());
        return;
    }
    // Assigned and stored before anyone is told, so an observer that calls GetString from its
    // callback already gets the new language's text.
    activeLanguage_ = language;
    if (activeLanguageProperty_) {
        activeLanguageProperty_->SetValue(language->Name());
        StoreActiveLanguage();
    }

    // Observers may register, unregister or destroy other observers while they are told, so
    // they are told from a copy, outside the lock, and one removed meanwhile is skipped.
    const LanguagePtr told = activeLanguage_;
    for (ILanguageChangeObserver* observer : ObserversSnapshot()) {
        if (IsRegistered(observer)) observer->OnLanguageChanged(told);
    }
    if (languageChanged_.Count() > 0) languageChanged_.Invoke(GetLanguage(told->Name()));
}

std::vector<std::string> LocalizationService::GetAllLanguageNames() const {
    std::vector<std::string> names;
    for (const auto& language : controller_.GetAllLanguages()) names.push_back(language->Name());
    return names;
}

std::vector<std::string> LocalizationService::GetAllLocales(const std::string& language) const {
    return controller_.GetAllStrings(GetLanguage(language));
}

std::vector<std::string> LocalizationService::GetAllStrings(const LanguagePtr& language) const {
    return controller_.GetAllStrings(language);
}

std::vector<std::string> LocalizationService::GetAllStrings() const {
    // Before a language has been set, null goes to the controller instead of a dereference of
    // activeLanguage_.
    return controller_.GetAllStrings(activeLanguage_ ? GetLanguage(activeLanguage_->Name()) : nullptr);
}

bool LocalizationService::ValidateFont(const ::Engine::Ref<::Engine::Font>& font, const std::string& language) {
    return FontSupportsLanguage(font, GetLanguage(language));
}

// Finds or creates the font's record. The reference is good only until the next call, which may
// erase or add entries; FontSupportsLanguage keeps it through its whole scan, so nothing in that
// scan may call this method.
LocalizationService::FontValidationData& LocalizationService::ValidationDataOf(const ::Engine::Ref<::Engine::Font>& font) {
    // A destroyed font's verdicts go with it; a new font may reuse nothing of them.
    std::erase_if(fontSupport_, [](const auto& entry) { return !entry.first; });
    for (auto& [checked, data] : fontSupport_)
        if (checked == font) return data;
    return fontSupport_.emplace_back(font, FontValidationData{}).second;
}

// The configuration has the first word: a language listed as unsupported for the font's name is
// refused without a scan or a cached verdict. Otherwise the first call scans all the language's
// strings and later calls answer from the record. A language without strings counts as supported.
bool LocalizationService::FontSupportsLanguage(const ::Engine::Ref<::Engine::Font>& font, const LanguagePtr& language) {
    if (!language) {
        Exceptions::Throw(ArgumentException("Language cannot be null", "language"));
        return false;
    }
    if (!font) {
        Exceptions::Throw(ArgumentException("Font to validate cannot be null", "font"));
        return false;
    }
    const std::string& name = language->Name();
    if (configNode_) {
        const auto configured = std::find_if(configNode_->fontsConfiguration.begin(), configNode_->fontsConfiguration.end(),
                                             [&](const FontConfiguration& entry) { return entry.fontName == font->Name(); });
        if (configured != configNode_->fontsConfiguration.end() && Contains(configured->unsupportedLanguages, name))
            return false;
    }
    FontValidationData& data = ValidationDataOf(font);
    if (Contains(data.checkedLanguages, name)) return Contains(data.supportedLanguage, name);
    // Noted as checked before the scan, and as supported only after it passes. A scan that stops
    // early thus leaves a remembered refusal, and later calls return false without scanning or
    // logging again.
    data.checkedLanguages.push_back(name);

    // Whole code points: a character beyond the BMP (an emoji) is one glyph, not two halves
    // that no font could ever have.
    auto hasGlyph = [&font](char32_t c) {
        return c <= 0xFFFF ? Utility::FontUtility::FontHasCharacter(font, static_cast<char16_t>(c)) : font->HasCharacter(c);
    };
    for (const std::string& text : GetAllStrings(language)) {
        bool inside = false;
        // Placeholders are replaced before drawing, so their contents need no glyphs, while a
        // doubled brace stands for one literal brace. In "{{Hi {0}" the first two bytes check '{'
        // once with a step of 2, then H, i and the space are checked; the next '{' sets inside, 0
        // is skipped, and '}' clears it.
        for (std::size_t at = 0; at < text.size();) {
            const auto decoded = Text::Utf8::Decode(text, at);
            const char32_t c = decoded.value;
            // Looks one byte ahead, which is enough because the result is used only for braces,
            // and those take a single byte in UTF-8.
            const bool nextIsSame = at + 1 < text.size() && static_cast<char32_t>(text[at + 1]) == c;
            char32_t checked = 0;
            bool check = false;
            std::size_t step = decoded.length;
            if (c == U'}') {
                if (nextIsSame) {
                    if (inside) {
                        Log::WarningFormat("Incorrect curly brackets sequence in phrase '{0}'", text);
                    } else {
                        check = true;
                        checked = c;
                        step = 2;
                    }
                } else {
                    if (!inside) Log::WarningFormat("Incorrect curly brackets sequence in phrase '{0}'", text);
                    inside = false;
                }
            } else if (c == U'{') {
                if (inside) {
                    Log::WarningFormat("Incorrect curly brackets sequence in phrase '{0}'", text);
                } else if (nextIsSame) {
                    check = true;
                    checked = c;
                    step = 2;
                } else {
                    inside = true;
                }
            } else if (!inside) {
                check = true;
                checked = c;
            }
            if (check && !hasGlyph(checked)) {
                Log::WarningFormat("Unsupported character '{0}' ({1}) in text \"{2}\"", text.substr(at, decoded.length),
                                   static_cast<std::int64_t>(checked), text);
                // One missing glyph settles the verdict, so the log names only the first
                // unsupported character.
                return false;
            }
            at += step;
        }
    }
    data.supportedLanguage.push_back(name);
    return true;
}

::Engine::Ref<::Engine::Font> LocalizationService::ValidateFontForCurrentLanguage(
    const ::Engine::Ref<::Engine::Font>& sourceFont) {
    // The default font is returned without a check of its own, so a caller cannot take the result
    // as proof that every character can be drawn.
    return FontSupportsLanguage(sourceFont, activeLanguage_) ? sourceFont : Utility::FontUtility::DefaultFont();
}

void LocalizationService::RegisterILanguageChangeObserver(ILanguageChangeObserver* observer) {
    if (!observer) return;
    {
        std::lock_guard lock(observersLock_);
        if (std::find(languageChangeObservers_.begin(), languageChangeObservers_.end(), observer) ==
            languageChangeObservers_.end())
            languageChangeObservers_.push_back(observer);
    }
    // Called after the lock is released, so the observer may register or unregister from inside
    // the callback. A second registration adds no duplicate entry, yet the observer is told again.
    observer->OnRegisteredToLanguageChanges();
}

void LocalizationService::UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer) {
    if (!observer) return;
    {
        std::lock_guard lock(observersLock_);
        std::erase(languageChangeObservers_, observer);
    }
    // Told even when it was not in the list, so an observer must accept this call without a
    // matching registration.
    observer->OnUnregisteredFromLanguageChanges();
}

std::vector<ILanguageChangeObserver*> LocalizationService::ObserversSnapshot() const {
    std::lock_guard lock(observersLock_);
    return languageChangeObservers_;
}

// Compares addresses and never calls the observer, because SetActiveLanguage asks about pointers
// from its copy whose objects may already be gone.
bool LocalizationService::IsRegistered(ILanguageChangeObserver* observer) const {
    std::lock_guard lock(observersLock_);
    return std::find(languageChangeObservers_.begin(), languageChangeObservers_.end(), observer) !=
           languageChangeObservers_.end();
}

}  // namespace Halvoran::Localization
