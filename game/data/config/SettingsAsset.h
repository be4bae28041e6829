#pragma once

#include <exception>
#include <memory>
#include <string_view>

#include "framework/properties/PropertyTree.h"
#include "framework/serialization/json/JsonDeserializer.h"

namespace Game {

// Design-time tuning shipped with the built-in resources under "Settings/" (camera parameters,
// the intro flight, generic pin layouts, text gradients). An asset is one JSON object whose
// members are the record's fields, by name or alias, read with the framework's object mapping,
// the same one configuration nodes and templates use; a field the asset leaves out keeps the
// record's own value. The record type must be registered in the type registry.
class SettingsAsset {
public:
    // The record read from the resource at the path ("Settings/Gameplay Gradients Config").
    // A missing resource, text that is not a JSON object, or a value the record cannot take is
    // logged as an error that names the path, and gives a record with its default values, so a
    // caller always has one to read.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        if (const auto tree = ReadTree(path)) {
            try {
                if (auto record = Halvoran::Serialization::Json::JsonDeserializer::DeserializeFromPropertyTree<T>(tree))
                    return record;
                LogUnmapped(path, nullptr);
            } catch (...) {
                LogUnmapped(path, std::current_exception());
            }
        }
        return std::make_shared<T>();
    }

    // The asset's tree; null when the resource is missing or is not a JSON object (logged).
    static std::shared_ptr<Halvoran::PropertyTree> ReadTree(std::string_view path);

private:
    static void LogUnmapped(std::string_view path, const std::exception_ptr& error);
};

}  // namespace Game
