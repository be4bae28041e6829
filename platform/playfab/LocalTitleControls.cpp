#include "platform/playfab/LocalTitle.h"

#include <filesystem>

#include "platform/engine/Runtime.h"
#include "platform/playfab/LocalTitleStorage.h"
#include "platform/playfab/PlayFabSettings.h"

namespace PlayFab {

using namespace LocalTitleStorage;

void LocalTitle::FailNext(std::string_view call, PlayFabError error, int count) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    auto& queue = state.faults[std::string(call)];
    for (int i = 0; i < count; ++i) queue.push_back(error);
}

void LocalTitle::SetDelay(std::string_view call, int pumps) {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    state.delays[std::string(call)] = pumps < 0 ? 0 : pumps;
}

std::vector<std::string> LocalTitle::Calls() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    return state.journal;
}

void LocalTitle::ClearCalls() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    state.journal.clear();
}

std::size_t LocalTitle::AnswersInFlight() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    return state.inFlight;
}

void LocalTitle::Restart() {
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    ++state.generation;
    state.inFlight = 0;
    state.session.reset();
    state.downloads.clear();
    state.Close();
}

void LocalTitle::Reset() {
    Restart();
    TitleState& state = State();
    std::lock_guard lock(state.mutex);
    state.faults.clear();
    state.delays.clear();
    state.journal.clear();
}

std::string LocalTitle::DatabasePath() {
    return (std::filesystem::path(Engine::Runtime::PersistentDataPath()) / std::string(FolderName) /
            (PlayFabSettings::TitleId() + ".db"))
        .string();
}

void LocalTitle::Send(std::string_view call, std::function<void()> answer,
                      std::function<void(const PlayFabError&)> onFault) {
    std::optional<PlayFabError> fault;
    int delay = 0;
    std::uint64_t generation = 0;
    {
        TitleState& state = State();
        std::lock_guard lock(state.mutex);
        state.journal.emplace_back(call);
        if (auto found = state.faults.find(call); found != state.faults.end() && !found->second.empty()) {
            fault = std::move(found->second.front());
            found->second.pop_front();
        }
        if (auto found = state.delays.find(call); found != state.delays.end()) delay = found->second;
        generation = state.generation;
        ++state.inFlight;
    }
    Queue(generation, delay,
          [answer = std::move(answer), onFault = std::move(onFault), fault = std::move(fault)] {
              if (!fault) {
                  if (answer) answer();
              } else if (onFault) {
                  onFault(*fault);
              }
          });
}

}  // namespace PlayFab
