#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "ads/crosspromo/AdUnitControllerBase.h"
#include "ads/crosspromo/Banner.h"

namespace Halvoran::CrossPromo {

// Hands out banners (host page and creative on the device) and keeps each until the plug-in
// reports it unloaded; the plug-in's events reach the current controller through HandleAdEvent,
// on the main thread.
class BannerController : public AdUnitControllerBase, public std::enable_shared_from_this<BannerController> {
public:
    explicit BannerController(CrossPromoServiceAccess service = RunningCrossPromoService());

    AdUnit SupportedAdUnit() const override { return AdUnit::Banner; }
    // Makes this the controller the plug-in's events go to and settles the banner size.
    void Initialize() override;
    void Deinitialize() override;
    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;

    // The size of banner the waterfall asks for, in pixels: 320 x 50 until set otherwise.
    static glm::vec2 GetSupportedBannerSize();
    static void SetSupportedBannerSize(glm::vec2 size);

    // The receiver of the plug-in's events (main thread).
    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);
    static std::shared_ptr<BannerController> Current();

    std::shared_ptr<Banner> FindBanner(const std::string& identifier) const;
    std::size_t BannerCount() const { return banners_.size(); }

private:
    void OnAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);

    std::map<std::string, std::shared_ptr<Banner>> banners_;
};

}  // namespace Halvoran::CrossPromo
