#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/simulation/SceneTypesSupport.h"
#include "game/simulation/factories/ITemplateLoadSource.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "support/LogCapture.h"

namespace FactoryTests {

// A template source that holds every asynchronous load until the test answers it, in whatever
// order the test picks; the answers are the shipped templates, or texts the test put in.
class ScriptedTemplateSource final : public Game::ITemplateLoadSource {
public:
    void Put(const std::string& path, const std::string& text) { texts_[path] = text; }

    Engine::TemplateLoadResult Load(const std::string& path) override {
        const auto text = texts_.find(path);
        return text == texts_.end() ? Engine::Templates::Load(path) : Engine::Templates::Parse(path, text->second);
    }
    void LoadAsync(const std::string& path, Done done) override { pending_.emplace_back(path, std::move(done)); }
    void LoadRemoteAsync(const std::string& path, Done done) override { LoadAsync(path, std::move(done)); }

    std::vector<std::string> Pending() const {
        std::vector<std::string> paths;
        for (const auto& [path, done] : pending_) paths.push_back(path);
        return paths;
    }
    // Answers the first pending load of the path; false when none waits.
    bool Answer(const std::string& path) {
        const auto at = std::ranges::find_if(pending_, [&](const auto& entry) { return entry.first == path; });
        if (at == pending_.end()) return false;
        auto done = std::move(at->second);
        pending_.erase(at);
        done(Load(path));
        return true;
    }
    // Answers what waits now, last asked first.
    void AnswerAllReversed() {
        for (auto paths = Pending(); !paths.empty(); paths.pop_back()) Answer(paths.back());
    }
    void AnswerAll() {
        for (const auto& path : Pending()) Answer(path);
    }

private:
    std::vector<std::pair<std::string, Done>> pending_;
    std::map<std::string, std::string> texts_;
};

// The game's registry and the shipped configuration, with a fresh engine per test.
class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        SimulationTests::StartSceneEngine();
        configs = std::make_shared<Game::GameplayConfigsProviderService>(
            Game::GameplayConfigsProviderService::Environment{GameTests::ShippedConfig()});
        configs->Initialize();
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    // Runs frames until the build is done, at most a few.
    template <typename Build>
    static void RunUntilDone(const Build& build) {
        for (int frame = 0; frame < 10 && !build->IsDone(); ++frame) Engine::PlayerLoop::RunFrame();
    }

    std::shared_ptr<Game::GameplayConfigsProviderService> configs;
    std::shared_ptr<ScriptedTemplateSource> source = std::make_shared<ScriptedTemplateSource>();
    TestSupport::LogCapture log;
};

}  // namespace FactoryTests
