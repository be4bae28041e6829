#pragma once

#include <cstdint>
#include <string>

#include "framework/config/ConfigNode.h"
#include "base/time/DateTime.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Metadata {

// Node "BuildInfo": the build's version, number, date and info text, filled by the build tools.
class BuildInfoConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "BuildInfo";
    static constexpr const char* DefaultNodeFileName = "Build Info Config Node";
    static constexpr const char* DefaultInfoString = "N/A";

    BuildInfoConfigNode() : ConfigNode(DefaultNodeFileName) {}
    std::string Key() const override { return ConfigKey; }
    bool SupportsGoogleSheets() const override { return false; }

    // Reads dateTimeText (the invariant culture's general form) into DateTime; an empty or
    // unreadable text gives the minimum date and time.
    void Init();
    // Used by the build tools to stamp the node.
    void UpdateBuildInfo(const std::string& productName, const std::string& buildVersion, std::int32_t buildNumber,
                         const std::string& buildDate, Halvoran::DateTime buildDateTime);

    const std::string& InfoString() const { return infoString; }
    Halvoran::DateTime DateTime() const { return dateTime_; }

    std::string version;
    std::int32_t build = 0;
    std::string dateTimeText;

    HALVORAN_FIELDS(BuildInfoConfigNode) {
        HALVORAN_FIELD(infoString);
        HALVORAN_FIELD(version);
        HALVORAN_FIELD(build);
        HALVORAN_FIELD(dateTimeText);
    }

private:
    std::string infoString = DefaultInfoString;
    Halvoran::DateTime dateTime_ = Halvoran::DateTime::MinValue;
};

}  // namespace Halvoran::Metadata
