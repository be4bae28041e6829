#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/chests/ChestData.h"
#include "backend/records/RewardData.h"
#include "base/ExceptionTypes.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The chests module: the chest definitions of the configuration, and the ad chest the title
// offers after a won match for a watched video. What a chest holds is drawn by the title.
// Reached with Core::GetService<IChestsService>(). Main thread only.
class IChestsService : public virtual ICoreService {
public:
    // (success, the granted rewards; null on failure, failure text: the title's refusal, empty
    // for a call that did not reach it).
    using RewardsCallback =
        std::function<void(bool success, const std::vector<RewardData>* rewards, const std::string& failureText)>;

    ~IChestsService() override = default;

    virtual std::string VictoryChestId() const = 0;
    virtual std::string SupportChestId() const = 0;
    virtual const ::Halvoran::GameBackend::ChestsUserData& ChestsUserData() const = 0;
    // The first definition of the id (exact case); null when none.
    virtual std::shared_ptr<ChestData> GetChestData(const std::string& chestId) const = 0;
    // The first definition of the id at that level; null when none.
    virtual std::shared_ptr<ChestData> GetChestData(const std::string& chestId, int chestLevel) const = 0;
    // Opens the offered ad chest on the title.
    virtual void CollectAdChest(RewardsCallback callbackFunction) = 0;
    // Declines the offered ad chest.
    virtual void CancelAdChest() = 0;

    // The definition as its kind T; null when none. A definition of another kind is a
    // programming error (InvalidCastException).
    template <typename T>
    std::shared_ptr<T> GetChestData(const std::string& chestId) const {
        return As<T>(GetChestData(chestId), chestId);
    }
    template <typename T>
    std::shared_ptr<T> GetChestData(const std::string& chestId, int chestLevel) const {
        return As<T>(GetChestData(chestId, chestLevel), chestId);
    }

private:
    template <typename T>
    static std::shared_ptr<T> As(const std::shared_ptr<ChestData>& chest, const std::string& chestId) {
        if (!chest) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(chest);
        if (!typed) throw InvalidCastException("The chest \"" + chestId + "\" is not of the kind asked for.");
        return typed;
    }
};

}  // namespace Halvoran::GameBackend
