/*
 * Stores animator parameters by hashed name and logs each change. A setter writes the value into
 * the map of its kind, then appends an entry to the record, so a set that changes nothing is
 * logged too. The hash-to-name table is shared by all animators, which lets an entry show a
 * readable name.
 */
#include "platform/engine/Animator.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Engine {

namespace {

// Names by hash, filled as StringToHash meets them; main thread only, as the animators are.
std::unordered_map<int, std::string>& HashNames() {
    static std::unordered_map<int, std::string> names;
    return names;
}

// Looks up without inserting, which operator[] would do, so const getters can use it. The result
// is a copy, not a reference into the map.
template <typename Map>
auto ValueOr(const Map& map, int hash, typename Map::mapped_type fallback) {
    const auto found = map.find(hash);
    return found == map.end() ? fallback : found->second;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs and builds, which std::hash does not promise.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Without the cast, a signed char above 127 would sign-extend and flip the upper 24 bits
        // of the hash too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    const int result = static_cast<int>(hash);
    // If two names share a hash, the first one met keeps it.
    HashNames().try_emplace(result, name);
    return result;
}

std::string Animator::NameOfHash(int hash) { return ValueOr(HashNames(), hash, std::string()); }

void Animator::SetTrigger(int hash) {
    triggers_[hash] = true;
    Record(AnimatorParameterKind::Trigger, hash, 1);
}

void Animator::ResetTrigger(int hash) {
    triggers_[hash] = false;
    Record(AnimatorParameterKind::ResetTrigger, hash, 0);
}

bool Animator::IsTriggerSet(int hash) const { return ValueOr(triggers_, hash, false); }

void Animator::SetBool(int hash, bool value) {
    bools_[hash] = value;
    Record(AnimatorParameterKind::Bool, hash, value ? 1 : 0);
}

bool Animator::GetBool(int hash) const { return ValueOr(bools_, hash, false); }

void Animator::SetInteger(int hash, int value) {
    integers_[hash] = value;
    Record(AnimatorParameterKind::Int, hash, value);
}

int Animator::GetInteger(int hash) const { return ValueOr(integers_, hash, 0); }

void Animator::Record(AnimatorParameterKind kind, int hash, int value) {
    // The name is resolved now; hashing it later does not fill in entries already recorded.
    sets_.push_back({kind, hash, NameOfHash(hash), value});
}

}  // namespace Engine
