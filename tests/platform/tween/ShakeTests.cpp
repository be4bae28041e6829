/*
 * Checks position shakes by recording the local position after each frame and judging the recorded
 * path, since the random path itself has no hand-computed values to compare with. Path drives the
 * player loop and collects the samples; LargestOffset or a plain loop reduces them to the largest
 * distance from the start. Strength limits, the return to the start, repeatability by seed,
 * fading, killing and looping are all read from such paths. Tests that need a certain path pass a
 * fixed seed, so a failure repeats.
 */
#include "platform/tween/Shake.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "base/ExceptionTypes.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenTest.h"

using namespace Engine::Tweening;

namespace {

class ShakeTests : public TweenTests::TweenTest {
public:
    // The local positions of a shake, one per frame, until it ends (or frames run out).
    static std::vector<glm::vec3> Path(const Engine::Ref<Engine::Transform>& t, const Tween& shake, int frames) {
        std::vector<glm::vec3> path;
        // Activity is checked before the frame runs, so the last sample is taken in the frame in
        // which the shake ended and is its rest position. A 4 second shake gives 16 samples at
        // four frames a second.
        for (int i = 0; i < frames && shake.IsActive(); ++i) {
            Engine::PlayerLoop::RunFrames(1);
            path.push_back(t->LocalPosition());
        }
        return path;
    }

    // An empty path gives 0, so a limit check alone would pass without any movement; the caller
    // checks separately that something moved.
    static float LargestOffset(const std::vector<glm::vec3>& path, const glm::vec3& start, int axis) {
        float largest = 0.0f;
        for (const glm::vec3& p : path) largest = std::max(largest, std::abs(p[axis] - start[axis]));
        return largest;
    }
};

struct ShakeCase {
    std::string name;
    float duration;
    glm::vec3 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
};

TEST_F(ShakeTests, EachShakeStaysWithinItsStrengthPerAxisMovesOnTheShakenAxesAndEndsWhereItBegan) {
    const glm::vec3 start{1.0f, -2.0f, 3.0f};
    const std::vector<ShakeCase> cases{
        {"even, fading", 2.5f, glm::vec3(0.5f), 10, 90.0f, true},
        {"x only", 2.5f, {0.8f, 0.0f, 0.0f}, 10, 90.0f, true},
        {"y and z", 5.0f, {0.0f, 0.3f, 2.0f}, 10, 90.0f, false},
        {"no randomness", 2.5f, glm::vec3(1.0f), 10, 0.0f, true},
        {"few vibrations", 5.0f, glm::vec3(1.0f), 1, 180.0f, false},
        {"shorter than a step", 0.1f, glm::vec3(1.0f), 10, 90.0f, true},
    };
    for (const ShakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = NewTransform();
        t->SetLocalPosition(start);
        Tween shake = ShakePosition(t, c.duration, c.strength, c.vibrato, c.randomness, c.fadeOut, 7u);
        // A thousand frames are 250 seconds, far beyond the longest case of 5, so the limit only
        // matters for a shake that fails to end.
        const auto path = Path(t, shake, 1000);
        EXPECT_FALSE(shake.IsActive());
        EXPECT_NEAR(glm::distance(t->LocalPosition(), start), 0.0f, 1e-5f);
        for (int axis = 0; axis < 3; ++axis) {
            const float largest = LargestOffset(path, start, axis);
            EXPECT_LE(largest, c.strength[axis] + 1e-5f) << "axis " << axis;
            // An axis without strength gets no tolerance: it must not drift even by a rounding
            // error.
            if (c.strength[axis] == 0.0f) {
                EXPECT_EQ(largest, 0.0f) << "axis " << axis;
            }
        }
        // The 0.1 second case is over within its first frame and shows nothing but the rest
        // position, so movement is asked only of the longer shakes. For "x only" at least 0.08 of
        // the allowed 0.8 is required.
        if (c.duration >= 1.0f) {
            float moved = 0.0f;
            for (const glm::vec3& p : path) moved = std::max(moved, glm::distance(p, start));
            EXPECT_GT(moved, 0.1f * glm::length(c.strength));
        }
    }
}

// Every run takes a new transform at the same place, so equal seeds must give equal paths down to
// the last bit.
TEST_F(ShakeTests, TheSameSeedShakesTheSameWayAndAnotherSeedDoesNot) {
    auto run = [this](std::uint32_t seed) {
        auto t = NewTransform();
        return Path(t, ShakePosition(t, 2.0f, glm::vec3(1.0f), 10, 90.0f, true, seed), 100);
    };
    EXPECT_EQ(run(7u), run(7u));
    EXPECT_NE(run(7u), run(8u));
}

TEST_F(ShakeTests, WithoutASeedTheEnginesRandomSourceChoosesThePathSoTheRunsSeedRepeatsIt) {
    auto run = [this](std::uint32_t runSeed) {
        // The engine's random state is set right before the shake is made, so that the shake draws
        // from the same point of the sequence in each run.
        Engine::Random::InitState(runSeed);
        auto t = NewTransform();
        return Path(t, ShakePosition(t, 2.0f, 1.0f), 100);
    };
    const auto first = run(7u);
    EXPECT_EQ(run(7u), first);
    EXPECT_NE(run(8u), first);
}

TEST_F(ShakeTests, AFadingShakeShrinksToRestWhileAFullOneKeepsItsStrengthToTheLastStep) {
    // Ten steps a second over four seconds: the frames land on the step points (4 per second,
    // every 2.5 steps), so compare the first and the last second's largest offsets.
    auto spread = [this](bool fadeOut) {
        auto t = NewTransform();
        const auto path = Path(t, ShakePosition(t, 4.0f, glm::vec3(1.0f), 10, 90.0f, fadeOut, 3u), 100);
        float early = 0.0f;
        float late = 0.0f;
        for (std::size_t i = 0; i < path.size(); ++i) {
            const float offset = glm::length(path[i]);
            if (i < 4) early = std::max(early, offset);
            // Of the 16 samples, 0 to 3 are early and 12 to 14 late. The last is left out because
            // both kinds of shake end at rest, which would say nothing of the full one. The
            // subtraction is unsigned and needs a path of at least four samples.
            if (i >= path.size() - 4 && i + 1 < path.size()) late = std::max(late, offset);
        }
        return std::pair{early, late};
    };
    const auto [fadingEarly, fadingLate] = spread(true);
    EXPECT_LT(fadingLate, 0.35f * fadingEarly);
    const auto [fullEarly, fullLate] = spread(false);
    EXPECT_GT(fullLate, 0.5f * fullEarly);
}

TEST_F(ShakeTests, AKilledShakeStaysWhereItIsAndALoopedOneRepeatsItsPath) {
    auto t = NewTransform();
    Tween shake = ShakePosition(t, 2.0f, glm::vec3(1.0f), 10, 90.0f, true, 5u);
    Advance(0.75);
    const glm::vec3 there = t->LocalPosition();
    // Without a real offset at this moment, staying in place after the kill would prove nothing.
    ASSERT_GT(glm::length(there), 0.0f);
    shake.Kill();
    Advance(1.0);
    EXPECT_EQ(t->LocalPosition(), there);

    auto looped = NewTransform("Looped");
    Tween loop = ShakePosition(looped, 1.0f, glm::vec3(1.0f), 10, 90.0f, false, 5u).SetLoops(EndlessLoops);
    // Four frames are exactly one loop of a second, and the second call goes on where the first
    // stopped. The two recordings are therefore consecutive loops, compared sample by sample.
    const auto first = Path(looped, loop, 4);
    const auto second = Path(looped, loop, 4);
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(glm::distance(first[i], second[i]), 0.0f, 1e-5f);
    EXPECT_TRUE(loop.IsActive());
    EXPECT_THROW(ShakePosition(Engine::Ref<Engine::Transform>(), 1.0f, 1.0f), Halvoran::ArgumentNullException);
}

}  // namespace
