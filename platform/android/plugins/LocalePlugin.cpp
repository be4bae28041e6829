#include "platform/android/plugins/LocalePlugin.h"

#include "platform/android/JavaRuntime.h"

namespace Android::Plugins {

void LocalePlugin::Install(std::string language, std::string country) {
    auto locale = std::make_shared<JavaInstance>(std::string(LocaleClassName));
    locale->DefineMethod(std::string(GetLanguageMethod), [language](const JavaArgs&) { return JavaValue(language); });
    locale->DefineMethod(std::string(GetCountryMethod), [country](const JavaArgs&) { return JavaValue(country); });
    auto localeClass = JavaRuntime::DefineClass(std::string(LocaleClassName));
    localeClass->DefineMethod(std::string(GetDefaultMethod), [locale](const JavaArgs&) { return JavaValue(locale); });
}

void LocalePlugin::InstallWithoutDefault() {
    auto localeClass = JavaRuntime::DefineClass(std::string(LocaleClassName));
    localeClass->DefineMethod(std::string(GetDefaultMethod), [](const JavaArgs&) { return JavaValue(nullptr); });
}

void LocalePlugin::Uninstall() { JavaRuntime::RemoveClass(LocaleClassName); }

}  // namespace Android::Plugins
