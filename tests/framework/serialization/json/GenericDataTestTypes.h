/*
 * Supplies the types for the generic data tests: a config node that mixes plain fields with fields
 * marked as generic, a plain struct with one such field but no place to keep the data, and the
 * function that registers them. RegisterGenericDataTypes() has to run before a test uses the node,
 * so test suites call it from SetUpTestSuite.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "framework/config/ConfigTypes.h"
#include "framework/config/SerializedConfigNode.h"
#include "framework/serialization/json/JsonMapperAttributes.h"
#include "framework/serialization/json/MappingTestTypes.h"

// A node that keeps values the engine's asset storage cannot hold in its generic data.
namespace GenericDataTests {

using namespace MappingTests;

class ZooConfigNode : public Halvoran::Config::SerializedConfigNode {
public:
    std::string Key() const override { return "zoo"; }

    int visitors = 10;
    std::shared_ptr<IAnimal> star;
    std::vector<std::shared_ptr<IAnimal>> animals;
    Halvoran::OrderedMap<std::string, int> feedings;
    // An int marked as generic all the same, so a plain value goes through the generic data as
    // well as objects, lists and maps.
    int rank = 0;
    Halvoran::DateTime opened;

    HALVORAN_FIELDS(ZooConfigNode) {
        HALVORAN_FIELD(visitors);
        HALVORAN_FIELD(star).Mark<Halvoran::GenericObjectAttribute>();
        HALVORAN_FIELD(animals).Mark<Halvoran::GenericObjectAttribute>();
        HALVORAN_FIELD(feedings).Mark<Halvoran::GenericObjectAttribute>();
        HALVORAN_FIELD(rank).Mark<Halvoran::GenericObjectAttribute>();
        // Carries no generic mark, yet the tests expect this DateTime in the generic data: the
        // field's type decides here, not the attribute.
        HALVORAN_FIELD(opened);
    }
};

// A generic field in an object that keeps no generic data.
struct Loose {
    std::shared_ptr<IAnimal> pet;
    HALVORAN_FIELDS(Loose) { HALVORAN_FIELD(pet).Mark<Halvoran::GenericObjectAttribute>(); }
};

// Registers the mapping and config types first, then the node with SerializedConfigNode as its
// base. Loose is not registered here. `inline` lets more than one source file include this header.
inline void RegisterGenericDataTypes() {
    RegisterMappingTypes();
    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::Config::RegisterConfigTypes(registry);
    registry.Class<ZooConfigNode>("GenericDataTests.ZooConfigNode", TestAssembly)
        .Base<Halvoran::Config::SerializedConfigNode>();
}

}  // namespace GenericDataTests
