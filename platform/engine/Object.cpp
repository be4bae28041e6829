#include "platform/engine/Object.h"

#include <atomic>

#include "platform/engine/World.h"

namespace Engine {

namespace {
std::atomic<int> lastInstanceId{0};
}

Object::Object(std::string name) : name_(std::move(name)), instanceId_(++lastInstanceId) {}

Object::~Object() = default;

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
