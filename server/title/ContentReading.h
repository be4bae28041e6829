#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

// Reading the title's content texts: a member that is missing or of the wrong type names its
// path, so a broken content says where it is broken.
namespace Server::Content {

inline const nlohmann::json& Member(const nlohmann::json& node, const char* key, const std::string& where) {
    if (!node.is_object() || !node.contains(key)) throw std::runtime_error(where + " has no \"" + key + "\"");
    return node.at(key);
}

template <typename T>
T Value(const nlohmann::json& node, const char* key, const std::string& where) {
    try {
        return Member(node, key, where).get<T>();
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error(where + "." + key + " has the wrong type");
    }
}

template <typename T>
T ValueOr(const nlohmann::json& node, const char* key, T fallback) {
    if (!node.is_object() || !node.contains(key) || node.at(key).is_null()) return fallback;
    return node.at(key).get<T>();
}

}  // namespace Server::Content
