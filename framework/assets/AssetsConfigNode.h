#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "base/time/TimeSpan.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Assets {

// An asset server: its base URL (configured; no address is built in).
struct AssetsServerConfig {
    std::string url;

    HALVORAN_FIELDS(AssetsServerConfig) { HALVORAN_FIELD(url); }
};

// One form of a configured resource (a quality level, a platform): where it is shipped, cached
// and downloaded from.
struct AssetsResourceVariant {
    // Empty for a resource without variants.
    std::string identifier;
    // The asset bundle's name, by which an already loaded bundle is found.
    std::string resourceName;
    std::uint32_t requiredVersion = 1;
    std::string serverRelativePath;
    // Used instead of the node's server when its url is not empty.
    AssetsServerConfig customServerConfig;
    std::string streamingAssetsPath;
    std::uint32_t versionInStreamingAssets = 1;

    HALVORAN_FIELDS(AssetsResourceVariant) {
        HALVORAN_FIELD(identifier);
        HALVORAN_FIELD(resourceName);
        HALVORAN_FIELD(requiredVersion);
        HALVORAN_FIELD(serverRelativePath);
        HALVORAN_FIELD(customServerConfig);
        HALVORAN_FIELD(streamingAssetsPath);
        HALVORAN_FIELD(versionInStreamingAssets);
    }
};

struct AssetsResource {
    std::string identifier;
    AssetsResourceVariant defaultVariant;
    std::vector<AssetsResourceVariant> variants;

    bool HasVariants() const { return !variants.empty(); }
    // The variants, or only the default one when there are none.
    std::vector<const AssetsResourceVariant*> GetVariants() const;
    // Without variants the default one; otherwise the first variant, in list order, whose
    // identifier is among the given default variants. None found is an ArgumentException.
    const AssetsResourceVariant& GetVariant(const std::vector<std::string>& defaultVariants) const;
    // The variant with that identifier; none is an ArgumentException.
    const AssetsResourceVariant& GetVariant(std::string_view variantIdentifier) const;

    HALVORAN_FIELDS(AssetsResource) {
        HALVORAN_FIELD(identifier);
        HALVORAN_FIELD(defaultVariant);
        HALVORAN_FIELD(variants);
    }
};

// Node "CoreAssets": the resources that are not built into the application.
class AssetsConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "CoreAssets";

    AssetsConfigNode() : ConfigNode("Assets Config Node") {}
    std::string Key() const override { return ConfigKey; }

    // The first resource with that identifier; none is an ArgumentException.
    const AssetsResource& FindResource(std::string_view resourceName) const;
    // The server of the variant: its own when it has a url, else the node's.
    const AssetsServerConfig& GetServerConfig(const AssetsResourceVariant& variant) const;
    // temporaryResourcesRetention days, computed on first use.
    TimeSpan TemporaryResourcesRetentionTimeSpan() const;

    // Download time-out in milliseconds (the idle watchdog of a file download).
    int timeout = 60000;
    // Days a temporary file may stay without being accessed.
    int temporaryResourcesRetention = 7;
    AssetsServerConfig serverConfig;
    std::vector<AssetsResource> resources;

    HALVORAN_FIELDS(AssetsConfigNode) {
        HALVORAN_FIELD(timeout);
        HALVORAN_FIELD(temporaryResourcesRetention);
        HALVORAN_FIELD(serverConfig);
        HALVORAN_FIELD(resources);
    }

private:
    mutable std::optional<TimeSpan> retention_;
};

class AssetsConfig : public AssetsConfigNode {
public:
    HALVORAN_FIELDS(AssetsConfig) {}
};

}  // namespace Halvoran::Assets
