#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace BenchSupport {

// What a driver's command line printed on its standard output; empty when it did not start.
inline std::string RunDriver(const std::string& command) {
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return output;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get())) output += buffer.data();
    return output;
}

}  // namespace BenchSupport
