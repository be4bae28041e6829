/*
 * Carries the answer to a profile check: a profile key and whether that profile is empty, both set
 * through the constructor and read through const accessors.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Halvoran::Data {

// Whether a data profile holds any data.
class IProfileState {
public:
    virtual ~IProfileState() = default;
    // A reference into ProfileState's own string, so a caller that outlives the state must copy
    // it.
    virtual const std::string& Key() const = 0;
    virtual bool IsEmpty() const = 0;
};

class ProfileState : public IProfileState {
public:
    ProfileState(std::string profileKey, bool isEmpty) : key_(std::move(profileKey)), isEmpty_(isEmpty) {}

    const std::string& Key() const override { return key_; }
    bool IsEmpty() const override { return isEmpty_; }

private:
    std::string key_;
    bool isEmpty_;
};

using ProfileStateList = std::vector<std::shared_ptr<IProfileState>>;

}  // namespace Halvoran::Data
