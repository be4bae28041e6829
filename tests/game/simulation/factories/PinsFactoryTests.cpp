/*
 * Checks that the pins factory turns a layout into a rack of pin objects, and how a build ends
 * when a template is missing. Both tests start an asynchronous build from the same hand-made
 * layout. The first runs frames until the build finishes; the second puts a scripted source into
 * the loader, so the build advances when the test answers its loads.
 */
#include "game/simulation/factories/PinsFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/simulation/factories/FactoryTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace FactoryTests {
namespace {

using Game::PinsFactory;

// Ten places in four rows, the fourth of them special.
Game::PinsLayout TenPinsWithOneSpecial() {
    Game::PinsLayout layout;
    int place = 0;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column <= row; ++column, ++place) {
            Game::PinsInfo info;
            // Equals 3 + (2 * column - row), so pins with the same x share a group: place 3 (row
            // 2, column 0) gets group 1 and x -0.3.
            info.groupID = 3 - row + 2 * column;
            info.position = {0.15F * static_cast<float>(2 * column - row), 0.0F, 18.0F + 0.26F * static_cast<float>(row)};
            info.specialPin = place == 3;
            layout.pins.push_back(info);
        }
    return layout;
}

using PinsFactoryTest = FactoryTest;

TEST_F(PinsFactoryTest, ALayoutOfTenPinsWithOneSpecialGivesTenPinsUnderTheRack) {
    PinsFactory factory(*configs);
    const auto layout = TenPinsWithOneSpecial();
    const auto build = factory.GetControllerWithObjects("DefaultPin", "DefaultSpecialPin", layout);
    EXPECT_FALSE(build->IsDone());
    RunUntilDone(build);
    ASSERT_TRUE(build->Succeeded()) << build->Error();
    const auto& rack = *build->Result();

    // Fatal on a mismatch, because the loop below indexes the layout with the rack's index.
    ASSERT_EQ(rack.pinsList.size(), 10u);
    EXPECT_EQ(rack.GetTransform().ChildCount(), 10u);
    for (std::size_t i = 0; i < rack.pinsList.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& pin = rack.pinsList[i];
        EXPECT_EQ(pin->GetTransform().Parent(), &rack.GetTransform());
        EXPECT_EQ(pin->GetGameObject().Name(), i == 3 ? "DefaultSpecialPin" : "DefaultPin");
        const glm::vec3 at = pin->GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, layout.pins[i].position.x);
        EXPECT_FLOAT_EQ(at.z, layout.pins[i].position.z);
    }
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty()) << ::testing::PrintToString(log.Messages());
}

TEST_F(PinsFactoryTest, AMissingPinTemplateFailsTheBuildWithTheLoadersLine) {
    PinsFactory factory(*configs);
    // Has to come before the build starts, or its loads would not wait for the test.
    factory.loader.SetSource(source);
    const auto build = factory.GetControllerWithObjects("DefaultPin", "NoSuchPin", TenPinsWithOneSpecial());
    source->AnswerAllReversed();
    // No frame has run: answering the loads is enough to finish the build.
    ASSERT_TRUE(build->IsDone());
    EXPECT_FALSE(build->Result());
    EXPECT_EQ(build->Error(), "there is no special pin at \"Bundles/Pins/NoSuchPin\"");
    EXPECT_EQ(log.Count(Engine::LogType::Error, "[BaseLoader] There is no template for path: Bundles/Pins/NoSuchPin"), 1);
}

}  // namespace
}  // namespace FactoryTests
