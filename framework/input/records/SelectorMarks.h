#pragma once

#include <string>
#include <vector>

#include "framework/config/SelectorAttribute.h"

// Field marks for which the editing tools offer the project's currencies, store items, languages,
// string keys, containers, properties and ad placements. The tools gather those lists from the
// project; headless there is nothing to gather, so every list is empty and the marks only carry
// how the field is drawn.

namespace Halvoran::Store {

class CurrencySelectorAttribute : public Config::SelectorAttribute {
public:
    std::vector<std::string> Elements() const override { return {}; }
};

class StoreItemSelectorAttribute : public Config::SelectorAttribute {
public:
    std::vector<std::string> Elements() const override { return {}; }
};

}  // namespace Halvoran::Store

namespace Halvoran::Localization {

class LanguageSelectorAttribute : public Config::SelectorAttribute {
public:
    std::vector<std::string> Elements() const override { return {}; }
};

// A string key may be one the tables do not hold yet.
class LocalizedStringIdentifierSelectorAttribute : public Config::SelectorAttribute {
public:
    LocalizedStringIdentifierSelectorAttribute() { AllowManualInput = true; }
    std::vector<std::string> Elements() const override { return {}; }
};

class LocaleSelectorAttribute : public Config::SelectorAttribute {
public:
    LocaleSelectorAttribute() { AllowManualInput = true; }
    std::vector<std::string> Elements() const override { return {}; }
};

}  // namespace Halvoran::Localization

namespace Halvoran::Data {

class DataContainerSelectorAttribute : public Halvoran::Config::SelectorAttribute {
public:
    static constexpr const char* DataServiceMissingLabel =
        "Data service is not installed. Module's parameters have to be saved manually.";

    DataContainerSelectorAttribute() {
        DisplayLabel = true;
        NoDataLabel = DataServiceMissingLabel;
    }
    std::vector<std::string> Elements() const override { return {}; }
};

// Besides the identifiers in use, the tools offer ones that can be inserted as new.
class DataContainerUniqueDataIdentifierSelectorAttribute : public Halvoran::Config::SelectorAttribute {
public:
    DataContainerUniqueDataIdentifierSelectorAttribute() { DisplayLabel = true; }
    std::vector<std::string> Elements() const override { return {}; }
    std::vector<std::string> InsertElements() const { return {}; }
};

class PropertySelectorAttribute : public Halvoran::Config::SelectorAttribute {
public:
    PropertySelectorAttribute() { DisplayLabel = true; }
    std::vector<std::string> Elements() const override { return {}; }
};

}  // namespace Halvoran::Data

namespace Halvoran::Advertisements {

class BannerSelectorAttribute : public Config::SelectorAttribute {
public:
    BannerSelectorAttribute() { DisplayLabel = true; }
    std::vector<std::string> Elements() const override { return {}; }
};

class InterstitialSelectorAttribute : public Config::SelectorAttribute {
public:
    InterstitialSelectorAttribute() { DisplayLabel = true; }
    std::vector<std::string> Elements() const override { return {}; }
};

class VideoSelectorAttribute : public Config::SelectorAttribute {
public:
    VideoSelectorAttribute() { DisplayLabel = true; }
    std::vector<std::string> Elements() const override { return {}; }
};

}  // namespace Halvoran::Advertisements
