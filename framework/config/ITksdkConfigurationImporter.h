#pragma once

#include <string>

namespace Halvoran::Config {

// The configuration tooling's reader of the maker's SDK settings file. The running game has none.
class ITksdkConfigurationImporter {
public:
    virtual ~ITksdkConfigurationImporter() = default;

    // Whether the settings file holds the key for Android.
    virtual bool ContainsKeyAndroid(const std::string& key) const = 0;
    // The key's text value for Android.
    virtual std::string GetValueAndroid(const std::string& key) const = 0;
};

// A configuration node that can fill itself from the SDK settings file.
class ITksdkConfigurationImportingConfigNode {
public:
    virtual ~ITksdkConfigurationImportingConfigNode() = default;

    // True when the import ran.
    virtual bool ImportConfigurationFromTksdk(const ITksdkConfigurationImporter& importer) = 0;
};

}  // namespace Halvoran::Config
