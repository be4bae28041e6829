#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Engine {

enum class AnimatorParameterKind { Trigger, ResetTrigger, Bool, Int };

// One parameter change, as the animator received it.
struct AnimatorParameterSet {
    AnimatorParameterKind kind = AnimatorParameterKind::Trigger;
    int hash = 0;
    // The name the hash was made from, when it went through StringToHash; empty otherwise.
    std::string name;
    // A bool's 0 or 1, an integer's value; 1 for a trigger set and 0 for one reset.
    int value = 0;

    friend bool operator==(const AnimatorParameterSet&, const AnimatorParameterSet&) = default;
};

// The animator of a model, without controllers or clips: the game times every animation itself
// and only tells the animator which trigger fires and which variant plays. It keeps the
// parameters' values and records every change in the order it came, which is what the tests and
// the driver read of a bowler's animations. A trigger stays set until it is reset, since no state
// machine consumes it.
class Animator final : public Behaviour {
public:
    Animator() = default;

    // The same number for the same name in every run; the name is remembered so that the
    // record can show it.
    static int StringToHash(std::string_view name);
    // The name StringToHash made the hash from; empty for a hash it never made.
    static std::string NameOfHash(int hash);

    void SetTrigger(int hash);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    // Whether the trigger was set and not reset since.
    bool IsTriggerSet(int hash) const;
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }

    void SetBool(int hash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    // False for a parameter never set.
    bool GetBool(int hash) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    void SetInteger(int hash, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    // 0 for a parameter never set.
    int GetInteger(int hash) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

    // Every change since the animator was made (or the record was cleared), oldest first.
    const std::vector<AnimatorParameterSet>& Sets() const { return sets_; }
    void ClearSets() { sets_.clear(); }

private:
    void Record(AnimatorParameterKind kind, int hash, int value);

    std::unordered_map<int, bool> triggers_;
    std::unordered_map<int, bool> bools_;
    std::unordered_map<int, int> integers_;
    std::vector<AnimatorParameterSet> sets_;
};

}  // namespace Engine
