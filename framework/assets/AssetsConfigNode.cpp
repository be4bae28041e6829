#include "framework/assets/AssetsConfigNode.h"

#include <algorithm>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"

namespace Halvoran::Assets {

std::vector<const AssetsResourceVariant*> AssetsResource::GetVariants() const {
    std::vector<const AssetsResourceVariant*> list;
    if (variants.empty()) {
        list.push_back(&defaultVariant);
        return list;
    }
    for (const auto& variant : variants) list.push_back(&variant);
    return list;
}

const AssetsResourceVariant& AssetsResource::GetVariant(const std::vector<std::string>& defaultVariants) const {
    if (variants.empty()) return defaultVariant;
    for (const auto& variant : variants)
        if (std::find(defaultVariants.begin(), defaultVariants.end(), variant.identifier) != defaultVariants.end())
            return variant;
    throw ArgumentException("Resource with identifier \"" + identifier +
                            "\" contains at least one variant. None from default variants were found. Use GetVariant "
                            "with variantName instead.");
}

const AssetsResourceVariant& AssetsResource::GetVariant(std::string_view variantIdentifier) const {
    for (const auto* variant : GetVariants())
        if (variant->identifier == variantIdentifier) return *variant;
    throw ArgumentException("Variant with identifier \"" + std::string(variantIdentifier) + "\" does not exist in \"" +
                            identifier + "\" resource.");
}

const AssetsResource& AssetsConfigNode::FindResource(std::string_view resourceName) const {
    for (const auto& resource : resources)
        if (resource.identifier == resourceName) return resource;
    throw ArgumentException(Text::FormatWith("Could not find resource named \"{0}\" in Assets config.", resourceName));
}

const AssetsServerConfig& AssetsConfigNode::GetServerConfig(const AssetsResourceVariant& variant) const {
    return variant.customServerConfig.url.empty() ? serverConfig : variant.customServerConfig;
}

TimeSpan AssetsConfigNode::TemporaryResourcesRetentionTimeSpan() const {
    if (!retention_) retention_ = TimeSpan::FromDays(temporaryResourcesRetention);
    return *retention_;
}

}  // namespace Halvoran::Assets
