#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/simulation/ball/BallTestSupport.h"
#include "game/simulation/SplitLogic.h"

namespace BallTests {
namespace {

using Game::BowlingBallType;

// The shipped tutorial throws on the first arena's rack, as the match plays them: the aiming path
// through the configured points at the ball's height, the full pull, and the tutorial's own push on
// the first pin contact (the whole rack scattered by the heavy pull, the hit pin kicked the fixed
// way by the focusing accuracy ball).
class TutorialThrowsContentTest : public BallTest {
protected:
    // The full pull's speed factor (the top of the shipped PowerToSpeedMultMinMax).
    float FullPull() const { return parameters->PowerToSpeedMultMinMax.y; }

    std::shared_ptr<Game::TutorialConfig> Tutorial() const { return Game::ReadConfigNode<Game::TutorialConfig>(config); }

    // Throws the ball of that type along the points and waits for the rack to come to rest.
    void ThrowAlong(BowlingBallType type, const std::vector<glm::vec3>& points, bool scatter, float initialSpeed) {
        std::vector<glm::vec3> path;
        for (const auto& point : points) path.push_back({point.x, BallRadius, point.z});
        auto ball = MakeBall(type, false, path.front());
        ball->SetInitialSpeed(initialSpeed);
        bus->bus.Register<Game::GameBallHitPinEvent>(
            Dalvo::ListenerKey{this, "TutorialThrowsContentTest.Hit"},
            [this, scatter](const std::shared_ptr<Game::GameBallHitPinEvent>& hit) {
                if (scatter) rack->AddDirectionForceToAllPins(hit->hitPos, 60);
                if (hit->ball && hit->ball->type == BowlingBallType::ACCURACY && hit->hitPin) {
                    hit->hitPin->ResetRb();
                    hit->hitPin->AddVelocity({3.9F * -0.94421005F, 1.0310773F, 3.9F * 0.1963957F});
                }
            });
        ball->Throw(MakePath(path), FullPull(), 0.0F);
        // The ball's ride and the rack's fall, then a moment for the last pin to lie still.
        for (int i = 0; i < 1200 && !(ball->HasStopped() && rack->HavePinsStopped()); ++i) Frames(1);
        Settle(60);
    }

    static void Settle(int frames) { Frames(frames); }

    // A new player's first balls: the least speed their type's statistics map to.
    float FirstBallSpeed(BowlingBallType type) const {
        const auto balls = Game::ReadConfigNode<Game::GameplayBallsConfig>(config);
        const auto* entry = balls->GetBallParameters(type);
        EXPECT_NE(entry, nullptr);
        return entry ? entry->powerToSpeed.minStatValue : 0.0F;
    }

    std::vector<std::int32_t> StandingGroups() const {
        std::set<std::int32_t> groups;
        for (const auto& pin : rack->GetPinsToStay()) groups.insert(pin->GroupIndex);
        return {groups.begin(), groups.end()};
    }
};


TEST_F(TutorialThrowsContentTest, TheHeavyPullStrikes) {
    StandRack();
    ThrowAlong(BowlingBallType::HEAVY, Tutorial()->HeavyPos, true, FirstBallSpeed(BowlingBallType::HEAVY));
    EXPECT_TRUE(rack->GetPinsToStay().empty()) << ::testing::PrintToString(StandingGroups());
}

TEST_F(TutorialThrowsContentTest, TheArcLeavesASplit) {
    StandRack();
    ThrowAlong(BowlingBallType::FAST, Tutorial()->FastPos, false, FirstBallSpeed(BowlingBallType::FAST));
    const auto groups = StandingGroups();
    EXPECT_TRUE(Game::SplitLogic::IsSplitGroup(groups)) << ::testing::PrintToString(groups);
}

// The demonstration throw pushes the rack's middle groups over; the accuracy pull clears the rest.
TEST_F(TutorialThrowsContentTest, TheAccuracyPullClearsTheDemonstrationsSplit) {
    StandRack();
    rack->AddForceToPinsGroups(120, {2, 3, 4});
    Settle(600);
    const auto left = StandingGroups();
    ASSERT_TRUE(Game::SplitLogic::IsSplitGroup(left)) << ::testing::PrintToString(left);
    ThrowAlong(BowlingBallType::ACCURACY, Tutorial()->AccuracyPos, false, FirstBallSpeed(BowlingBallType::ACCURACY));
    EXPECT_TRUE(rack->GetPinsToStay().empty()) << ::testing::PrintToString(StandingGroups());
}

}  // namespace
}  // namespace BallTests
