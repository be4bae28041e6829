#include "platform/engine/Object.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/engine/World.h"

namespace Engine {

namespace {

std::atomic<int> lastInstanceId{0};

// The assets alive, owned here since no scene holds them. Destroyed ones are dropped when the
// next asset comes.
std::vector<std::shared_ptr<Object>>& Assets() {
    static std::vector<std::shared_ptr<Object>> assets;
    return assets;
}

}  // namespace

Object::Object(std::string name) : name_(std::move(name)), instanceId_(++lastInstanceId) {}

Object::~Object() = default;

void Object::KeepAssetObject(std::shared_ptr<Object> asset) {
    auto& assets = Assets();
    std::erase_if(assets, [](const std::shared_ptr<Object>& held) { return held->IsDestroyed(); });
    assets.push_back(std::move(asset));
}

std::size_t Object::LiveAssetCount() {
    const auto& assets = Assets();
    return static_cast<std::size_t>(std::count_if(assets.begin(), assets.end(),
                                                  [](const std::shared_ptr<Object>& held) { return !held->IsDestroyed(); }));
}

void Object::Destroy(Object* object) {
    if (object) World::Instance().Destroy(*object);
}

void Object::DestroyImmediate(Object* object) {
    if (object) World::Instance().DestroyImmediate(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object) World::Instance().DontDestroyOnLoad(*object);
}

}  // namespace Engine
