/*
 * Runs the bowling ball factory from template requests to a finished balls controller, and checks
 * where the bases stand and which models hang on them. Several tests hand the factory a scripted
 * source, so that the test decides when and in which order loads are answered; the controller
 * comes first, and the bases and models are requested after it. Others load the shipped templates
 * and, for asynchronous work, run frames until it is done. Failed and cancelled builds, models
 * that match nothing, single model loads and the shipped catalogue are covered too.
 */
#include "game/simulation/factories/BowlingBallFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "backend/BackendTypes.h"
#include "backend/inventory/InventoryTypes.h"
#include "backend/inventory/PlayFabInventoryConfigNode.h"
#include "framework/utility/ReflectionUtility.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/simulation/factories/FactoryTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace FactoryTests {
namespace {

using Game::BallToTypeData;
using Game::BowlingBallBase;
using Game::BowlingBallFactory;
using Game::BowlingBallType;

// The base names, spots and ball records all run in the order heavy, fast, accurate, so index i
// means the same ball in each list.
const std::vector<std::string> BaseNames = {"DefaultHeavy_Ball_Controller", "DefaultFast_Ball_Controller",
                                            "DefaultAccurate_Ball_Controller"};
const std::vector<glm::vec3> Spots = {{-0.3F, 0.0F, 1.0F}, {0.0F, 0.0F, 1.1F}, {0.3F, 0.0F, 1.2F}};
// For a given type the player's and the opponent's records differ in both name and rarity, so a
// model hung on the wrong side shows up: heavy is "heavy_ball_1" with 0 here and "heavy_ball_3"
// with 2 below.
const std::vector<BallToTypeData> PlayerBalls = {
    {"heavy_ball_1", BowlingBallType::HEAVY, 0}, {"fast_ball_2", BowlingBallType::FAST, 1},
    {"accurate_ball_3", BowlingBallType::ACCURACY, 2}};
const std::vector<BallToTypeData> OpponentBalls = {
    {"heavy_ball_3", BowlingBallType::HEAVY, 2}, {"fast_ball_1", BowlingBallType::FAST, 0},
    {"accurate_ball_2", BowlingBallType::ACCURACY, 1}};

// A model template whose object carries the given name, under the shipped models' path.
std::string ModelText(const std::string& objectName) {
    // The name goes into the JSON text as it is, so it must hold no quotes or backslashes.
    return R"({"objects": [{"name": ")" + objectName +
           R"(", "components": [{"type": "Engine.MeshFilter", "fields": {"mesh": "Meshes/Ball"}},
              {"type": "Engine.Renderer", "fields": {"materials": ["Materials/BallHeavy"]}}]}]})";
}

// The item names hanging under a ball's model holder.
std::vector<std::string> ModelsUnder(const Engine::Ref<Engine::GameObject>& holder) {
    // Direct children are read in their order. Compared with a list of one name, the result shows
    // both that the model is there and that nothing else hangs beside it.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < holder->GetTransform().ChildCount(); ++i)
        names.push_back(holder->GetTransform().GetChild(i).GetGameObject().Name());
    return names;
}

class BowlingBallFactoryTest : public FactoryTest {
protected:
    std::unique_ptr<BowlingBallFactory> Scripted() {
        auto factory = std::make_unique<BowlingBallFactory>(*configs);
        factory->loader.SetSource(source);
        return factory;
    }
    static Engine::Ref<BowlingBallBase> BallOf(const Game::BowlingBallsController& controller, BowlingBallType type) {
        for (const auto& ball : controller.bowlingBalls)
            if (ball->type == type) return ball;
        return {};
    }
};

TEST_F(BowlingBallFactoryTest, TheShippedTemplatesBuildTheMatchBallsOnTheFrameHost) {
    BowlingBallFactory factory(*configs);
    const auto build = factory.GetControllerWithObjects(BaseNames, PlayerBalls, OpponentBalls, Spots);
    EXPECT_FALSE(build->IsDone());  // loads answer in a later frame
    RunUntilDone(build);
    ASSERT_TRUE(build->Succeeded()) << build->Error();
    const auto& controller = *build->Result();

    ASSERT_EQ(controller.bowlingBalls.size(), 3u);
    EXPECT_EQ(controller.bowlingBalls[0]->type, BowlingBallType::HEAVY);
    for (const auto& ball : controller.bowlingBalls) {
        EXPECT_FALSE(ball->GetGameObject().ActiveSelf());
        EXPECT_EQ(ball->GetTransform().Parent(), controller.bowlingBallParent.Get());
    }
    // A ball holds the models of both sides at once, so each type is looked up twice, once for the
    // player's record and once for the opponent's.
    for (const auto& [records, player] : {std::pair{PlayerBalls, true}, std::pair{OpponentBalls, false}})
        for (const auto& record : records) {
            SCOPED_TRACE(record.name);
            const auto ball = BallOf(controller, record.type);
            ASSERT_TRUE(ball);
            EXPECT_EQ(ModelsUnder(player ? ball->playerModel : ball->opponentModel), std::vector{record.name});
            EXPECT_EQ(player ? ball->playerBallId : ball->opponentBallId, record.name);
            EXPECT_EQ(player ? ball->playerBallRarity : ball->opponentBallRarity, record.rarity);
        }
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty()) << ::testing::PrintToString(log.Messages());
}

TEST_F(BowlingBallFactoryTest, BasesStandOnTheSpotsOfTheirNamesAndModelsOnTheirTypesInAnyCompletionOrder) {
    struct Case {
        const char* name;
        std::function<void(ScriptedTemplateSource&)> answer;
    };
    const Case cases[] = {
        {"in request order", [](ScriptedTemplateSource& s) { s.AnswerAll(); }},
        {"in reverse", [](ScriptedTemplateSource& s) { s.AnswerAllReversed(); }},
        {"accurate, heavy, fast", [](ScriptedTemplateSource& s) {
             for (const char* last : {"Bundles/Balls/Models/fast_ball_2", "Bundles/Balls/TypeBase/DefaultFast_Ball_Controller",
                                      "Bundles/Balls/TypeBase/DefaultHeavy_Ball_Controller"}) {
                 // The pending paths are copied and read again in each round, since an answer can
                 // change what is waiting. Erasing a path that is not waiting does nothing.
                 auto order = s.Pending();
                 std::erase(order, std::string(last));
                 for (const auto& path : order) s.Answer(path);
             }
             s.AnswerAll();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto factory = Scripted();
        const auto build = factory->GetControllerWithObjects(BaseNames, PlayerBalls, OpponentBalls, Spots);
        // The controller is answered alone, because the bases and models are asked for after it
        // and their order is what the cases vary.
        ASSERT_TRUE(source->Answer("Controllers/BowlingBallsController"));
        c.answer(*source);
        ASSERT_TRUE(build->Succeeded()) << build->Error();
        const auto& controller = *build->Result();

        EXPECT_EQ(controller.bowlingBalls.front()->type, BowlingBallType::HEAVY);
        const BowlingBallType byName[] = {BowlingBallType::HEAVY, BowlingBallType::FAST, BowlingBallType::ACCURACY};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto ball = BallOf(controller, byName[i]);
            ASSERT_TRUE(ball);
            const glm::vec3 at = ball->GetTransform().Position();
            EXPECT_FLOAT_EQ(at.x, Spots[i].x);
            EXPECT_FLOAT_EQ(at.z, Spots[i].z);
            // The height comes from the ball and not from the spot, whose y is 0: the centre lies
            // one radius up.
            EXPECT_FLOAT_EQ(at.y, ball->GetRadius());
            EXPECT_EQ(ModelsUnder(ball->playerModel), std::vector{PlayerBalls[i].name});
            EXPECT_EQ(ball->playerBallRarity, PlayerBalls[i].rarity);
            EXPECT_EQ(ModelsUnder(ball->opponentModel), std::vector{OpponentBalls[i].name});
        }
        factory->Clear();
        // The player loop is global, so what this case left in it must not run on into the next
        // one.
        Engine::PlayerLoop::Reset();
    }
}

// "ball_1" is the start of "ball_10", so a match by prefix could give the longer model to the
// first record. In the second case the object is called "ball_10(Clone)": the copy mark does not
// stop the match and the object keeps it, while the ball's id is the record's plain "ball_10".
TEST_F(BowlingBallFactoryTest, AModelGoesToTheRecordOfExactlyItsName) {
    struct Case {
        const char* name;
        // The object name the longer item's model carries.
        std::string tenObjectName;
    };
    const Case cases[] = {{"plain", "ball_10"}, {"marked as a copy", "ball_10(Clone)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        source->Put("Bundles/Balls/Models/ball_1", ModelText("ball_1"));
        source->Put("Bundles/Balls/Models/ball_10", ModelText(c.tenObjectName));
        auto factory = Scripted();
        const std::vector<BallToTypeData> records = {{"ball_1", BowlingBallType::HEAVY, 0},
                                                     {"ball_10", BowlingBallType::FAST, 2}};
        const auto build = factory->GetControllerWithObjects(BaseNames, records, {}, Spots);
        // The first call answers the controller, which sets off the requests for the bases and
        // models; the second answers those.
        source->AnswerAll();
        source->AnswerAllReversed();  // "ball_10" answers before "ball_1"
        ASSERT_TRUE(build->Succeeded()) << build->Error();

        const auto heavy = BallOf(*build->Result(), BowlingBallType::HEAVY);
        const auto fast = BallOf(*build->Result(), BowlingBallType::FAST);
        EXPECT_EQ(ModelsUnder(heavy->playerModel), std::vector<std::string>{"ball_1"});
        EXPECT_EQ(ModelsUnder(fast->playerModel), std::vector{c.tenObjectName});
        EXPECT_EQ(fast->playerBallId, "ball_10");
        EXPECT_EQ(fast->playerBallRarity, 2);
        EXPECT_EQ(heavy->playerBallId, "ball_1");
        Engine::PlayerLoop::Reset();
    }
}

// A model needs a record of its name and a ball of that record's type. "stray_ball" fails on the
// name, as the record is called "odd_ball"; "odd_ball" has its record, but the ACCURACY type has
// no ball. Either way the build itself succeeds.
TEST_F(BowlingBallFactoryTest, AModelWithoutItsRecordOrItsBallIsDestroyedWithAnErrorLine) {
    struct Case {
        const char* name;
        std::string objectName;
        BowlingBallType type;
        const char* line;
    };
    const Case cases[] = {
        {"no record of its name", "stray_ball", BowlingBallType::HEAVY,
         "[BowlingBallFactory] The ball model 'stray_ball' matches no ball record; it is destroyed."},
        {"no ball of its type", "odd_ball", BowlingBallType::ACCURACY,
         "[BowlingBallFactory] The ball model 'odd_ball' matches no ball of its type; it is destroyed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The request goes by the path and the match by the object's name, so the template at
        // "odd_ball" can hold an object of another name.
        source->Put("Bundles/Balls/Models/odd_ball", ModelText(c.objectName));
        auto factory = Scripted();
        // Two bases only: no accurate ball to take the model.
        const auto build = factory->GetControllerWithObjects({BaseNames[0], BaseNames[1]},
                                                             {{"odd_ball", c.type, 1}}, {}, Spots);
        source->AnswerAll();
        source->AnswerAll();
        ASSERT_TRUE(build->Succeeded()) << build->Error();
        EXPECT_EQ(log.Count(Engine::LogType::Error, c.line), 1) << ::testing::PrintToString(log.Messages());
        for (const auto& ball : build->Result()->bowlingBalls) {
            EXPECT_TRUE(ModelsUnder(ball->playerModel).empty());
            EXPECT_TRUE(ball->playerBallId.empty());
        }
        // Destroying takes effect when a frame runs, so the children are counted after one. The
        // two left are the heavy and fast bases.
        Engine::PlayerLoop::RunFrame();
        EXPECT_EQ(build->Result()->bowlingBallParent->ChildCount(), 2u);  // the model is gone
        Engine::PlayerLoop::Reset();
    }
}

TEST_F(BowlingBallFactoryTest, ABuildWithoutItsTemplatesOrCancelledFailsWithoutAController) {
    struct Case {
        const char* name;
        std::function<void(Game::GameplayParametersConfig&)> change;
        bool cancel;
        const char* error;
    };
    // The base path and the base name are joined as they are, so the path must end in a slash. All
    // three bases are missing in that case, and the error names the first, heavy.
    const Case cases[] = {
        {"no controller", [](auto& p) { p.BallControllerTemplate = "Controllers/None"; }, false,
         "there is no balls controller at \"Controllers/None\""},
        {"no base", [](auto& p) { p.BallsTypeBasePath = "Bundles/Balls/Nowhere/"; }, false,
         "there is no ball base at \"Bundles/Balls/Nowhere/DefaultHeavy_Ball_Controller\""},
        {"cancelled", [](auto&) {}, true, "the ball build was cancelled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto factory = Scripted();
        auto& parameters = *factory->gameplayParameters;
        // The pair holds copies of both paths, not references, so the change made next does not
        // reach it.
        const auto saved = std::pair{parameters.BallControllerTemplate, parameters.BallsTypeBasePath};
        c.change(parameters);
        const auto cancellation = std::make_shared<Game::CancellationSource>();
        const auto build = factory->GetControllerWithObjects(BaseNames, PlayerBalls, {}, Spots, cancellation);
        // Cancelled while the requests are still waiting; the answers that follow must not bring a
        // controller after all.
        if (c.cancel) cancellation->Cancel();
        source->AnswerAll();
        source->AnswerAll();
        EXPECT_TRUE(build->IsDone());
        EXPECT_FALSE(build->Result());
        EXPECT_EQ(build->Error(), c.error);
        // The factories of all cases are built from the same configs, so the paths are put back
        // before the next case. The missing base, for one, is reached only if the controller is
        // found first.
        std::tie(parameters.BallControllerTemplate, parameters.BallsTypeBasePath) = saved;
    }
}

TEST_F(BowlingBallFactoryTest, SingleModelsComeAsTemplatesAndAMissingOneIsLogged) {
    BowlingBallFactory factory(*configs);
    const auto model = factory.SpawnBallSync("fast_ball_3");
    ASSERT_TRUE(model);
    EXPECT_EQ(model.ObjectName(), "fast_ball_3");

    EXPECT_FALSE(factory.SpawnBallSync("no_ball"));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "[BaseLoader] There is no template for path: Bundles/Balls/Models/no_ball"), 1);

    // A template that is there but carries no ball model counts as none too.
    EXPECT_FALSE(factory.loader.LoadResources<BowlingBallFactory::BallModel>("Controllers/BowlingBallsController"));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "There is no template for path: Controllers/BowlingBallsController"), 1);

    // The asynchronous form needs frames to run before its result can be read.
    const auto later = factory.SpawnBallAsync("heavy_ball_2");
    RunUntilDone(later);
    ASSERT_TRUE(later->Result());
    EXPECT_EQ(later->Result().ObjectName(), "heavy_ball_2");
}

TEST_F(BowlingBallFactoryTest, EveryShippedBallItemHasAModelOfItsName) {
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::GameBackend::RegisterBackendTypes(registry);
    Halvoran::GameBackend::RegisterBackendInventoryTypes(registry);
    const auto inventory =
        Game::ReadConfigNode<Halvoran::GameBackend::PlayFabInventoryConfigNode>(GameTests::ShippedConfig());
    BowlingBallFactory factory(*configs);
    int balls = 0;
    for (const auto& type : inventory->inventory.typeItems) {
        if (type.type != "heavy_ball" && type.type != "fast_ball" && type.type != "accurate_ball") continue;
        for (const auto& item : type.items) {
            SCOPED_TRACE(item.itemId);
            const auto model = factory.SpawnBallSync(item.itemId);
            ASSERT_TRUE(model);
            EXPECT_EQ(model.ObjectName(), item.itemId);
            ++balls;
        }
    }
    // The count keeps the test from passing on an empty catalogue or on renamed types, where the
    // loop would check nothing. It has to change when a ball is added to the shipped items.
    EXPECT_EQ(balls, 9);
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty()) << ::testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace FactoryTests
