/*
 * Loads the configuration resource that ships with the program, reads the cross-promotion node
 * from it and checks the values the service depends on. It uses the real type registry and default
 * factories, so a wrong name or number in the resource shows up here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/crosspromo/CrossPromoConfigNode.h"
#include "ads/crosspromo/CrossPromoEnvironment.h"
#include "ads/crosspromo/CrossPromoTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/config/Config.h"
#include "framework/config/ConfigTypes.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/engine/Resources.h"

namespace CrossPromoTests {

using Halvoran::CrossPromo::CrossPromoConfigNode;

TEST(CrossPromoContentTest, TheShippedNodeNamesACreatableSourceAndTheUnitDefaults) {
    // The types are registered before the config is read, since the node is deserialized into one
    // of them.
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::RegisterFoundationTypes(registry);
    Halvoran::Config::RegisterConfigTypes(registry);
    Halvoran::CrossPromo::RegisterCrossPromoTypes(registry,
                                                  [] { return Halvoran::CrossPromo::CrossPromoServiceEnvironment(); });
    const auto text = Engine::Resources::LoadText("Core/config");
    // Has to stop the test on failure, because the text is dereferenced on the next line.
    ASSERT_TRUE(text.has_value());
    Halvoran::Config::Config config(*Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(*text));
    const auto node = config.GetDeserializedPropertyTree<CrossPromoConfigNode>(CrossPromoConfigNode::ConfigNodeKey);
    ASSERT_NE(node, nullptr);

    // Asks the default factories, not a test set. With a name they do not know, the service would
    // log an error and stay uninitialized.
    EXPECT_TRUE(Halvoran::CrossPromo::DefaultCrossPromoFactories()->HasWaterfallsSource(node->waterfallsSource))
        << node->waterfallsSource;
    EXPECT_EQ(node->maximumConcurrentDownloads, 3);
    // The square downloads two ads ahead, the three units in the loop below one each.
    EXPECT_EQ(node->embeddedSquareConfiguration.adsDownloadedInAdvance, 2);
    EXPECT_EQ(node->embeddedSquareConfiguration.behaviourOnClick,
              Halvoran::CrossPromo::EmbeddedSquareBehaviourOnClick::ShowNextVideo);
    // The casts give the three configurations one common pointer type, which the braced list needs
    // to deduce its element type.
    for (const auto* unit : {static_cast<const Halvoran::CrossPromo::AdUnitConfiguration*>(&node->bannerConfiguration),
                             static_cast<const Halvoran::CrossPromo::AdUnitConfiguration*>(&node->interstitialConfiguration),
                             static_cast<const Halvoran::CrossPromo::AdUnitConfiguration*>(&node->rewardedConfiguration)}) {
        EXPECT_EQ(unit->defaultPlacementIdentifier, "default");
        EXPECT_EQ(unit->adsDownloadedInAdvance, 1);
    }
}

}  // namespace CrossPromoTests
