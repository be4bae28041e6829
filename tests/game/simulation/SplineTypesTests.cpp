/*
 * Checks that a JSON template turns into working spline objects once the spline types are
 * registered. The text is parsed, instantiated and then read back through the components: a spline
 * with three points, a tube on the same object and a follower on a sibling. The links between them
 * matter as much as the plain values, since both tube and follower have to end up with that one
 * spline.
 */
#include "game/simulation/SplineTypes.h"

#include <gtest/gtest.h>

#include "game/simulation/TemplateTypesTest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineTubeRenderer.h"

namespace {

using SplineTypesTest = SimulationTests::TemplateTypesTest<&Game::RegisterSplineTypes>;

TEST_F(SplineTypesTest, TemplatesPlaceSplinesTheirTubesAndFollowers) {
    auto loaded = Engine::Templates::Parse("Tests/Trajectory", R"({"objects": [{"name": "Trajectory", "children": [
        {"name": "Visual", "components": [
            {"type": "Engine.Spline", "fields": {"points": [
                {"position": {"x": 0, "y": 0.01, "z": 0}, "size": 0.1},
                {"position": {"x": 0.5, "y": 0.01, "z": 9}, "size": 0.1, "color": {"r": 1, "g": 0, "b": 0, "a": 1}},
                {"position": {"x": 0, "y": 0.01, "z": 18}, "size": 0.1}]}},
            {"type": "Engine.SplineTubeRenderer", "fields": {"clipTo": 0.5, "size": 0.3}}]},
        {"name": "Follower", "components": [
            {"type": "Engine.SplineFollower", "fields": {"spline": {"ref": "Trajectory/Visual"},
                "followSpeed": 12.5, "following": true}}]}]}]})");
    ASSERT_TRUE(loaded) << loaded.error;
    // The follower names its spline by object path, so the link can be resolved to the component
    // on the Visual object of this instance.
    auto trajectory = Engine::Templates::Instantiate(*loaded.value);

    auto spline = trajectory->GetTransform().Find("Visual")->GetGameObject().GetComponent<Engine::Spline>();
    ASSERT_TRUE(spline);
    ASSERT_EQ(spline->PointCount(), 3u);
    EXPECT_EQ(spline->Point(1).position, glm::vec3(0.5f, 0.01f, 9.0f));
    EXPECT_FLOAT_EQ(spline->Point(1).color.r, 1.0f);
    EXPECT_FLOAT_EQ(spline->Point(2).size, 0.1f);
    // The points span 18 along z and the middle one lies 0.5 to the side, so the curve must be
    // longer than 18.
    EXPECT_GT(spline->Length(), 18.0) << "the lengths are built from the template's points";

    auto tube = spline->GetGameObject().GetComponent<Engine::SplineTubeRenderer>();
    ASSERT_TRUE(tube);
    // The template gives the tube no spline field; it has to find the component beside it.
    EXPECT_EQ(tube->GetSpline(), spline) << "a tube draws the spline on its own object";
    EXPECT_DOUBLE_EQ(tube->ClipTo(), 0.5);
    EXPECT_FLOAT_EQ(tube->Size(), 0.3f);

    auto follower = trajectory->GetComponentInChildren<Engine::SplineFollower>();
    ASSERT_TRUE(follower);
    EXPECT_EQ(follower->GetSpline(), spline);
    EXPECT_FLOAT_EQ(follower->FollowSpeed(), 12.5f);
    EXPECT_TRUE(follower->IsFollowing());
}

}  // namespace
