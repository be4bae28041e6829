#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/framework/systems/SystemsCascadeData.h"

namespace FrameworkTests {

// Runs a cascade the way its controller does, one pass at a time: the execute list by index while
// the index is below its current length, then the cleanup list.
inline void RunPass(Dalvo::SystemsCascadeData& cascade) {
    for (std::size_t index = 0; index < cascade.ExecuteSystems.size(); ++index) cascade.ExecuteSystems[index]->Execute();
    for (std::size_t index = 0; index < cascade.CleanupSystems.size(); ++index) cascade.CleanupSystems[index]->Execute();
}

// What a scripted command or step did in which pass: "<pass> <what> <name>".
class PassJournal {
public:
    PassJournal(std::vector<std::string>& lines, const int& pass) : lines_(lines), pass_(pass) {}

    void Write(const char* what, const std::string& name) {
        lines_.push_back(std::to_string(pass_) + " " + what + " " + name);
    }

private:
    std::vector<std::string>& lines_;
    const int& pass_;
};

}  // namespace FrameworkTests
