/*
 * Checks the "states" node and adds a readable problem for each broken entry without stopping at
 * the first, so one pass reports them together.
 */
#include "framework/states/StatesConfigNode.h"

#include <algorithm>

#include "base/text/Format.h"
#include "framework/config/ConfigProblems.h"
#include "framework/reflection/TypeOf.h"
#include "framework/states/State.h"

namespace Halvoran::States {

void StatesConfigNode::CollectProblems(std::vector<std::string>& problems) const {
    Config::ConfigProblems check(Key(), problems);
    // An empty key starts the idle state, which never leaves for the game's own states.
    if (check.RequireNotEmpty("initialState", initialState)) {
        // Reached only with a non-empty key, so an empty one isn't also reported as unknown. The
        // comparison is exact and looks at base states only; a substate's key doesn't count.
        const bool configured = std::any_of(states.begin(), states.end(),
                                            [this](const StateData& state) { return state.identifier == initialState; });
        if (!configured) check.Add("initialState", Text::FormatWith("'{0}' names no configured state", initialState));
    }
    // The index goes into the problem's path, which still locates an entry whose identifier is
    // empty.
    for (std::size_t i = 0; i < states.size(); ++i) {
        check.RequireNotEmpty(Config::ConfigProblems::Item("states", i, "identifier"), states[i].identifier);
        check.RequireType(Config::ConfigProblems::Item("states", i, "type"), states[i].type, Reflection::TypeOf<State>());
    }
    for (std::size_t i = 0; i < subStates.size(); ++i) {
        check.RequireNotEmpty(Config::ConfigProblems::Item("subStates", i, "key"), subStates[i].key);
        check.RequireType(Config::ConfigProblems::Item("subStates", i, "type"), subStates[i].type,
                          Reflection::TypeOf<SubState>());
    }
}

}  // namespace Halvoran::States
