/*
 * Keeps the quality level and the flag of its last change in one function-local state that the
 * static methods share; the first access also registers the hook that puts the defaults back on a
 * PlayerLoop reset.
 */
#include "platform/engine/QualitySettings.h"

#include "base/ExceptionTypes.h"
#include "platform/engine/PlayerLoop.h"

namespace Engine {

namespace {

struct QualityState {
    int level = QualitySettings::DefaultLevel;
    bool expensiveChanges = false;
};

QualityState& Quality() {
    static QualityState state;
    static const bool resettable = [] {
        PlayerLoop::AddResetHook([] { state = QualityState{}; });
        return true;
    }();
    (void)resettable;
    return state;
}

}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
    static const std::vector<std::string> names{"Low", "Medium", "High"};
    return names;
}

int QualitySettings::GetQualityLevel() { return Quality().level; }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    // The check comes before both writes, so a refused index leaves level and flag as they were:
    // with three names, 2 passes while -1 and 3 throw.
    if (index < 0 || index >= static_cast<int>(Names().size()))
        throw Halvoran::ArgumentOutOfRangeException("index", "The engine project has no quality level of that index.");
    auto& s = Quality();
    s.level = index;
    s.expensiveChanges = applyExpensiveChanges;
}

bool QualitySettings::LastChangeAppliedExpensiveChanges() { return Quality().expensiveChanges; }

}  // namespace Engine
