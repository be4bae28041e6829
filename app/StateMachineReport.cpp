#include "app/StateMachineReport.h"

#include "framework/Core.h"
#include "framework/config/Config.h"
#include "framework/states/IStateService.h"
#include "framework/states/StatesConfigNode.h"
#include "base/text/Format.h"
#include "game/flow/StateLoadedEvent.h"
#include "game/framework/events/EventBus.h"
#include "platform/engine/SceneManager.h"

namespace App {

namespace {

using Halvoran::Text::FormatWith;

const Halvoran::States::StateData* FindStateData(const Halvoran::States::StatesConfigNode* node,
                                                 const std::string& identifier) {
    if (!node) return nullptr;
    for (const auto& data : node->states)
        if (data.identifier == identifier) return &data;
    return nullptr;
}

std::string DescribeScene(const std::string& name) {
    const Engine::Scene* scene = Engine::SceneManager::GetSceneByName(name);
    if (!scene || !scene->IsLoaded()) return name + " (not loaded)";
    return name + (&Engine::SceneManager::GetActiveScene() == scene ? " (loaded, active)" : " (loaded)");
}

}  // namespace

std::vector<std::string> StateMachineReport::Describe() {
    auto states = Core::States();
    if (!states || !states->IsStarted()) return {"State machine: not running"};

    std::shared_ptr<Halvoran::States::StatesConfigNode> node;
    if (auto config = Core::Config())
        node = config->GetDeserializedPropertyTree<Halvoran::States::StatesConfigNode>(
            Halvoran::States::StatesConfigNode::ConfigKey);
    std::vector<std::string> lines;
    if (node)
        lines.push_back(FormatWith("Initial state configured: {0}",
                                   node->initialState.empty() ? std::string("none") : node->initialState));
    // Every game state announces its entry on the project bus; nothing else in this program
    // takes those announcements.
    std::string entered;
    for (const auto& event : Game::EventBusSingleton<Game::ProjectEventBus>::Instance().Gather<Game::StateLoadedEvent>())
        entered += (entered.empty() ? "" : ", ") + event->Identifier;
    lines.push_back(FormatWith("States entered: {0}", entered.empty() ? std::string("none") : entered));
    const auto& active = states->Active();
    const std::string identifier = active ? active->Identifier() : std::string("none");
    if (states->IsSwitchingState()) {
        lines.push_back(FormatWith("State: {0}, still switching when the run ended", identifier));
        return lines;
    }
    const auto* data = FindStateData(node.get(), identifier);
    lines.push_back(FormatWith("State: {0} ({1})", identifier, data ? data->type : std::string("internal state")));
    std::string scenes;
    if (data)
        for (const auto& scene : data->scenes) scenes += (scenes.empty() ? "" : ", ") + DescribeScene(scene);
    lines.push_back(FormatWith("State scenes: {0}", scenes.empty() ? std::string("none") : scenes));
    lines.push_back(FormatWith("Active scene: {0}", Engine::SceneManager::GetActiveScene().Name()));
    return lines;
}

}  // namespace App
