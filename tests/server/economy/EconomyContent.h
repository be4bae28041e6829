#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/title/TitleTables.h"

namespace ServerTests {

// A file of the source tree (resources, fixtures), as the shipped build reads it.
inline std::optional<std::string> SourceFile(const std::string& relative) {
    const char* source = std::getenv("HALVORAN_SOURCE_DIR");
    std::ifstream file(std::string(source ? source : ".") + "/" + relative, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline std::optional<std::string> ShippedResource(std::string_view path) {
    return SourceFile("resources/" + std::string(path) + ".json");
}

// The title's tables from the shipped content.
inline std::shared_ptr<const ::Server::TitleTables> ShippedTables() {
    return std::make_shared<::Server::TitleTables>(::Server::TitleTables::Parse(
        ShippedResource(::Server::TitleTables::ConfigPath).value_or(""),
        ShippedResource(::Server::TitleTables::SeedPath).value_or("")));
}

}  // namespace ServerTests
