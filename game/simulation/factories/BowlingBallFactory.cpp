/*
 * Builds a balls controller in two rounds of loading: first the controller's template, then the
 * templates of the ball bases and models together. Each finished load takes one off a counter in a
 * shared Request, and the load that brings it to zero starts the assembly. That step spawns the
 * controller, its bases and then the models, which need the bases to hang on. Templates travel
 * from the loads to the assembly through the factory's lists, while results and failures reach the
 * caller through the build object.
 */
#include "game/simulation/factories/BowlingBallFactory.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "framework/logging/Log.h"
#include "platform/engine/Object.h"

namespace Game {

namespace {

// ModelName takes this off once at most: "ball_1(Clone)" becomes "ball_1", and a name without it
// passes unchanged.
constexpr std::string_view CloneSuffix = "(Clone)";

// The item id a model instance stands for: its name, which the engine may have marked as a copy.
std::string_view ModelName(std::string_view objectName) {
    // The result is a view into the caller's string, so that string has to outlive it.
    if (objectName.ends_with(CloneSuffix)) objectName.remove_suffix(CloneSuffix.size());
    return objectName;
}

}  // namespace

// One GetControllerWithObjects call, kept until its last load has answered.
struct BowlingBallFactory::Request {
    // Paired with positions by index.
    std::vector<std::string> baseNames;
    std::vector<BallToTypeData> playerBalls;
    std::vector<BallToTypeData> opponentBalls;
    std::vector<glm::vec3> positions;
    // Kept here because the second round of loads and Assemble need it after the controller has
    // answered.
    std::shared_ptr<CancellationSource> cancellation;
    std::shared_ptr<FactoryBuild<BowlingBallsController>> build;
    // Empty until the first load succeeds; LoadBallsOf runs only after it is set.
    LoadedTemplate<BowlingBallsController> controller;
    // The loads still out, and one more until they have all been started.
    std::size_t pending = 1;
};

// GetControllerWithObjects does not empty the lists itself, so models left from an earlier build
// would be instantiated again. Leftover bases do no such harm, since they are looked up by path
// and spawned only when named.
void BowlingBallFactory::Clear() {
    loadedPlayerBallTemplates.clear();
    loadedOpponentBallTemplates.clear();
}

// Empty results are kept out, so Assemble and SpawnBases read t.source without a check.
void BowlingBallFactory::AddToBaseList(const LoadedTemplate<BowlingBallBase>& loaded) {
    if (loaded) loadedBallBaseTemplates.push_back(loaded);
}

void BowlingBallFactory::AddToPlayerList(const LoadedTemplate<BallModel>& loaded) {
    if (loaded) loadedPlayerBallTemplates.push_back(loaded);
}

void BowlingBallFactory::AddToListOpponent(const LoadedTemplate<BallModel>& loaded) {
    if (loaded) loadedOpponentBallTemplates.push_back(loaded);
}

// No on-load callback is passed, so a model fetched this way stays out of the lists and is not
// dressed onto a build's balls.
LoadedTemplate<BowlingBallFactory::BallModel> BowlingBallFactory::SpawnBallSync(const std::string& ballName) {
    return loader.LoadResources<BallModel>(GetObjectPath() + ballName);
}

std::shared_ptr<TemplateLoad<BowlingBallFactory::BallModel>> BowlingBallFactory::SpawnBallAsync(
    const std::string& ballName) {
    return loader.LoadResourcesAsync<BallModel>(GetObjectPath() + ballName);
}

std::shared_ptr<FactoryBuild<BowlingBallsController>> BowlingBallFactory::GetControllerWithObjects(
    std::vector<std::string> ballControllersNames, std::vector<BallToTypeData> ballNamesPlayer,
    std::vector<BallToTypeData> ballNamesOpponent, std::vector<glm::vec3> chooseBallPositions,
    std::shared_ptr<CancellationSource> cancellation) {
    auto request = std::make_shared<Request>();
    request->baseNames = std::move(ballControllersNames);
    request->playerBalls = std::move(ballNamesPlayer);
    request->opponentBalls = std::move(ballNamesOpponent);
    request->positions = std::move(chooseBallPositions);
    // Copied, because the parameter itself is moved into the controller's load further down.
    request->cancellation = cancellation;
    request->build = std::make_shared<FactoryBuild<BowlingBallsController>>();
    auto build = request->build;
    // SpawnBases indexes positions by base without a check, so a short list is refused before any
    // load starts: three names with two positions fail here. Surplus positions are ignored.
    if (request->positions.size() < request->baseNames.size()) {
        build->Fail("the balls have " + std::to_string(request->positions.size()) + " choose positions for " +
                    std::to_string(request->baseNames.size()) + " ball bases");
        return build;
    }

    const std::string path = GetControllerPath();
    auto load = loader.LoadResourcesAsync<BowlingBallsController>(path, {}, std::move(cancellation));
    // The load is captured weakly, since a continuation owning its own load would keep both alive.
    load->Then([this, alive = lifetime_.Token(), request, weak = std::weak_ptr(load), path] {
        const auto answered = weak.lock();
        // Tested before any member is used, as this may no longer exist. The request holds the
        // build, so the failure can still be reported.
        if (!alive) return request->build->Fail("the ball factory ended before its build");
        if (answered->IsCancelled()) return request->build->Fail("the ball build was cancelled");
        if (!answered->Result()) return request->build->Fail("there is no balls controller at \"" + path + "\"");
        request->controller = answered->Result();
        // The balls are asked for only now, so a missing controller costs no further loads.
        LoadBallsOf(request);
    });
    return build;
}

// Starts the loads of all bases and models at once and counts them. With three bases and three
// models a side, pending climbs from 1 to 10; nine answers and the closing call bring it to 0.
void BowlingBallFactory::LoadBallsOf(const std::shared_ptr<Request>& request) {
    // Each copy of this callback shares the request and so keeps it alive until the last load has
    // answered. A load that found nothing counts down as well, and Assemble then sorts out what is
    // missing.
    auto answered = [this, alive = lifetime_.Token(), request] {
        if (!alive) return request->build->Fail("the ball factory ended before its build");
        if (--request->pending == 0) Assemble(*request);
    };
    const auto& cancellation = request->cancellation;
    for (const auto& name : request->baseNames) {
        ++request->pending;
        // Assemble reads the lists, so it counts on the on-load callback having added the template
        // before the continuation counts down.
        loader
            .LoadResourcesAsync<BowlingBallBase>(GetObjectTypeBasePath() + name,
                                                 lifetime_.Guard([this](const auto& t) { AddToBaseList(t); }),
                                                 cancellation)
            ->Then(answered);
    }
    for (const auto& ball : request->playerBalls) {
        ++request->pending;
        loader
            .LoadResourcesAsync<BallModel>(GetObjectPath() + ball.name,
                                           lifetime_.Guard([this](const auto& t) { AddToPlayerList(t); }), cancellation)
            ->Then(answered);
    }
    for (const auto& ball : request->opponentBalls) {
        ++request->pending;
        loader
            .LoadResourcesAsync<BallModel>(GetObjectPath() + ball.name,
                                           lifetime_.Guard([this](const auto& t) { AddToListOpponent(t); }),
                                           cancellation)
            ->Then(answered);
    }
    // Gives back the extra one that pending started with. Without it, a load answering at once
    // would bring the count to zero and assemble the balls after the first base.
    answered();
}

// Runs once per request, when the count reaches zero. A missing base fails the build, whereas a
// missing model only leaves its ball undressed.
void BowlingBallFactory::Assemble(Request& request) {
    // Comes before the search for bases, because cancelled loads add no templates and would
    // otherwise be reported as missing bases.
    if (CancellationSource::IsCancelled(request.cancellation))
        return request.build->Fail("the ball build was cancelled");
    // All bases are checked before anything is spawned, so a failure here leaves no half-built
    // controller in the scene.
    for (const auto& name : request.baseNames) {
        const std::string path = GetObjectTypeBasePath() + name;
        const bool loaded = std::ranges::any_of(loadedBallBaseTemplates, [&](const auto& t) { return t.source->Name() == path; });
        if (!loaded) return request.build->Fail("there is no ball base at \"" + path + "\"");
    }

    const auto controller = spawner.Spawn(request.controller);
    ::Engine::Transform* parent =
        controller->GetBallParent() ? controller->GetBallParent().Get() : &controller->GetTransform();
    // Bases come first: DressBalls looks for the model holders on these balls.
    const auto balls = SpawnBases(request, parent);
    DressBalls(loadedPlayerBallTemplates, request.playerBalls, balls, parent, true);
    DressBalls(loadedOpponentBallTemplates, request.opponentBalls, balls, parent, false);
    controller->Fill(balls);
    controller->SetAllBallsActive(false);
    // Reported last, so whoever waits for the build gets the controller filled and its balls
    // inactive.
    request.build->Succeed(controller);
}

BowlingBallsController::BallList BowlingBallFactory::SpawnBases(const Request& request, ::Engine::Transform* parent) {
    // The bases answer in any order; each stands on the spot given beside its own name.
    BowlingBallsController::BallList balls;
    for (std::size_t i = 0; i < request.baseNames.size(); ++i) {
        const std::string path = GetObjectTypeBasePath() + request.baseNames[i];
        // Dereferenced without a check because Assemble has already found a template for every
        // name.
        const auto& base =
            *std::ranges::find_if(loadedBallBaseTemplates, [&](const auto& t) { return t.source->Name() == path; });
        const glm::vec3& spot = request.positions[i];
        // The height is known only from the spawned ball, so it starts at floor level and is
        // raised by its radius afterwards. A spot of (1, 5, 2) and a radius of 0.1 give (1, 0.1,
        // 2); the spot's own y is not used.
        auto ball = spawner.Spawn(base, {spot.x, 0.0F, spot.z}, glm::quat(1.0F, 0.0F, 0.0F, 0.0F), parent);
        ball->GetTransform().SetPosition({spot.x, ball->GetRadius(), spot.z});
        // Bases named A, heavy, C end up as heavy, A, C; the others keep their order.
        if (ball->type == BowlingBallType::HEAVY)
            balls.insert(balls.begin(), ball);
        else
            balls.push_back(ball);
    }
    return balls;
}

// Goes from model to record by name, then from record to ball by type, and hangs the model on that
// ball's holder for the given side.
void BowlingBallFactory::DressBalls(const std::vector<LoadedTemplate<BallModel>>& models,
                                    const std::vector<BallToTypeData>& records,
                                    const BowlingBallsController::BallList& balls, ::Engine::Transform* parent,
                                    bool player) {
    for (const auto& model : models) {
        const auto instance = spawner.Spawn(model, glm::vec3(0.0F), glm::quat(1.0F, 0.0F, 0.0F, 0.0F), parent);
        auto& object = instance->GetGameObject();
        const std::string_view name = ModelName(object.Name());
        // Exactly its own record: "ball_1" must not take the model of "ball_10".
        const auto record = std::ranges::find_if(records, [&](const BallToTypeData& r) { return r.name == name; });
        // A model without a record also gets balls.end(), so the single holder test below covers
        // every way the match can fail.
        const auto ball = record == records.end()
                              ? balls.end()
                              : std::ranges::find_if(balls, [&](const auto& b) { return b->type == record->type; });
        const auto holder = ball == balls.end() ? ::Engine::Ref<::Engine::GameObject>{}
                                                : (player ? (*ball)->playerModel : (*ball)->opponentModel);
        if (!holder) {
            // The record is tested first, since without one the ball is missing too and the
            // message would name the wrong cause.
            const char* missing = record == records.end() ? "matches no ball record"
                                  : ball == balls.end()   ? "matches no ball of its type"
                                                          : "finds no model holder on its ball";
            Halvoran::Log::Error("[BowlingBallFactory] The ball model '" + std::string(name) + "' " + missing +
                                 "; it is destroyed.");
            ::Engine::Object::Destroy(&object);
            continue;
        }
        // Position and rotation are reset after the reparenting because they are relative to the
        // new parent; the model then sits at the holder's origin.
        object.GetTransform().SetParent(&holder->GetTransform(), false);
        object.GetTransform().SetLocalPosition(glm::vec3(0.0F));
        object.GetTransform().SetLocalRotation(glm::quat(1.0F, 0.0F, 0.0F, 0.0F));
        // Written only once a model is in place, so a ball left undressed keeps its former id and
        // rarity.
        if (player) {
            (*ball)->playerBallRarity = record->rarity;
            (*ball)->playerBallId = record->name;
        } else {
            (*ball)->opponentBallRarity = record->rarity;
            (*ball)->opponentBallId = record->name;
        }
    }
}

}  // namespace Game
