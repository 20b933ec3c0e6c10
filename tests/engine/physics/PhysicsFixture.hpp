#pragma once
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace throng::testing {

// Writes every contact event its object hears as "<listener> <event> <other object>".
class ContactLog : public Component {
  public:
    ContactLog(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(Collider& other) override { note("hit", other); }

  private:
    void note(const char* what, Collider& other) {
        log_.push_back(name_ + " " + what + " " + other.object().name());
    }
    std::vector<std::string>& log_;
    std::string name_;
};

class PhysicsTest : public ::testing::Test {
  protected:
    // The log outlives the engine, whose teardown destroys the listeners.
    std::vector<std::string> log;
    Engine engine;
    PhysicsWorld& physics = installPhysics(engine);

    // One physics tick per frame.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine.frame(Time::kPhysicsTick);
        }
    }

    SceneObject& object(const std::string& name, Vec3 at, SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject(name, parent);
        o.transform().setPosition(at);
        return o;
    }

    template <class Shape> Shape& shape(SceneObject& o, float radius, bool trigger = false) {
        auto& s = o.add<Shape>();
        s.setRadius(radius);
        s.setTrigger(trigger);
        return s;
    }

    Rigidbody& body(SceneObject& o, bool kinematic = false) {
        auto& b = o.add<Rigidbody>();
        b.setKinematic(kinematic);
        return b;
    }

    ContactLog& listen(SceneObject& o) { return o.add<ContactLog>(log, o.name()); }

    // The log since the last call, cleared.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
};

using Lines = std::vector<std::string>;

// Lines whose order within one step is Box2D's business.
inline Lines sorted(Lines lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace throng::testing
