/*
 * Gives physics tests a freshly reset engine, helpers that build objects from parts, and a record
 * of collision and trigger events. An object made by Object carries a listener that writes to the
 * fixture's journal, and Steps advances the journal's step number together with the simulation, so
 * a test can compare whole events including when they happened. SetUp creates the journal, so a
 * derived fixture has to call it before it makes objects.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "support/PinProfile.h"

namespace PhysicsTests {

inline constexpr float Step = 1.0f / 60.0f;

// One pair event as a listener heard it.
struct Heard {
    int step;
    std::string receiver;
    std::string what;  // "enter", "exit", "trigger enter", "trigger exit"
    std::string other;

    friend bool operator==(const Heard&, const Heard&) = default;
};

// Test failures print the value through this operator; gtest finds it because it stands in the
// same namespace as the type.
inline std::ostream& operator<<(std::ostream& out, const Heard& heard) {
    return out << heard.step << ": " << heard.receiver << " " << heard.what << " " << heard.other;
}

struct Journal {
    int step = 0;
    std::vector<Heard> heard;
};

class Listener final : public Engine::Behaviour, public Engine::ICollisionHandler, public Engine::ITriggerHandler {
public:
    explicit Listener(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}

    void OnCollisionEnter(const Engine::Collision& collision) override { Note("enter", collision.collider->Name()); }
    void OnCollisionExit(const Engine::Collision& collision) override { Note("exit", collision.collider->Name()); }
    void OnTriggerEnter(Engine::Collider& other) override { Note("trigger enter", other.Name()); }
    void OnTriggerExit(Engine::Collider& other) override { Note("trigger exit", other.Name()); }

private:
    void Note(const char* what, const std::string& other) {
        // The receiver is the object this listener sits on, so one contact between two listening
        // objects can give two entries with the names swapped.
        journal_->heard.push_back({journal_->step, Name(), what, other});
    }
    std::shared_ptr<Journal> journal_;
};

using TestSupport::PinPoints;

// A fresh engine and physics world per test, stepped by hand one fixed step at a time.
class PhysicsTest : public ::testing::Test {
public:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::Time::SetFixedDeltaTime(Step);
        journal = std::make_shared<Journal>();
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    // Counts before simulating, so events of the first step carry number 1. Public like the
    // builders below, so a free function holding the fixture can use them too.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            ++journal->step;
            Engine::Physics::Simulate(Step);
        }
    }

    Engine::Ref<Engine::GameObject> Object(const std::string& name, const glm::vec3& position, int layer = 0) {
        auto object = Engine::GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        object->SetLayer(layer);
        object->AddComponent<Listener>(journal);
        return object;
    }

    Engine::Ref<Engine::BoxCollider> Box(Engine::GameObject& object, const glm::vec3& size) {
        auto box = object.AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    Engine::Ref<Engine::SphereCollider> Sphere(Engine::GameObject& object, float radius) {
        auto sphere = object.AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }

    // An object with a collider but without this component stays static, as floors and walls do.
    Engine::Ref<Engine::Rigidbody> Body(Engine::GameObject& object, float mass = 1.0f) {
        auto body = object.AddComponent<Engine::Rigidbody>();
        body->SetMass(mass);
        return body;
    }

    std::shared_ptr<Journal> journal;
};

}  // namespace PhysicsTests
