#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/Config.h"
#include "framework/properties/PropertyTree.h"
#include "framework/reflection/TypeInfo.h"

namespace Halvoran::Config {

// What a configuration patch must pass before it is kept, live or stored. A remote patch is
// sent by people, and one mistake in it (an initial state that is not configured, a mass of -1,
// a list of a million entries) would otherwise be stored and break every later start. So the
// patch is merged into a copy of the members it reaches, never into the live configuration,
// and each node made from that copy is asked for its problems (ConfigNode::CollectProblems);
// a member the patch takes away or makes null is asked as the default node its holder gets.
// Each problem is one line (one per field, not one per element). Main thread only.
class PatchCheck {
public:
    // The largest patch text, in bytes: the configuration is a few dozen KiB; a bigger patch is
    // a mistake, and reading it at every start would cost seconds.
    static constexpr std::size_t MaxPatchTextBytes = 256 * 1024;
    // The most entries one list (JSON array) of a patch may hold.
    static constexpr std::size_t MaxListEntries = 10000;

    using KeyPath = Config::KeyPath;

    // A text over the size limit.
    static void CollectTextProblems(std::string_view patchText, std::vector<std::string>& problems);
    // Every list of the patch over the entry limit, one line per list, named by its path.
    static void CollectListProblems(const PropertyTree& patch, std::vector<std::string>& problems);
    // The problems of every top-level node the change reaches (its members and the first steps
    // of removals), read from a copy of those members of config with the change merged in as
    // Config::Update(change, removals) would; each line begins with the node's key.
    static void CollectNodeProblems(const Config& config, const PropertyTree& change,
                                    const std::vector<KeyPath>& removals, std::vector<std::string>& problems);

    // The registered node classes (ConfigNode) whose Key() is this key; of two related classes
    // only the derived one, which is the one its service asks for.
    static std::vector<const Reflection::TypeInfo*> NodeTypesFor(std::string_view key);

    // The problems as the one line a refusal logs.
    static std::string Describe(const std::vector<std::string>& problems);
};

}  // namespace Halvoran::Config
