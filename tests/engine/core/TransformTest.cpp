#include "engine/core/SameBits.hpp"
#include "tests/engine/core/EngineFixture.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace throng::testing {
namespace {

Mat4 localOf(const Transform& t) {
    Mat4 m = glm::translate(Mat4{1.0f}, t.localPosition());
    m *= glm::mat4_cast(t.localRotation());
    return glm::scale(m, t.localScale());
}

// The world matrix worked out from scratch, the way the chain of parents defines it.
Mat4 freshWorld(const SceneObject& o) {
    return o.parent() ? freshWorld(*o.parent()) * localOf(o.transform()) : localOf(o.transform());
}

Quat freshRotation(const SceneObject& o) {
    return o.parent() ? freshRotation(*o.parent()) * o.transform().localRotation()
                      : o.transform().localRotation();
}

Vec3 freshPosition(const SceneObject& o) {
    return o.parent() ? Vec3(freshWorld(*o.parent()) * Vec4(o.transform().localPosition(), 1.0f))
                      : o.transform().localPosition();
}

// Three levels, as a minion hangs under its crowd's container under the crowd root; every
// level read once so that each has a world placement kept from before the write under test.
struct Chain {
    Engine engine;
    SceneObject& root = engine.createObject("root");
    SceneObject& middle = engine.createObject("middle", &root);
    SceneObject& leaf = engine.createObject("leaf", &middle);

    Chain() {
        root.transform().setPosition(Vec3{3.0f, 0.0f, -2.0f});
        root.transform().setEulerAngles(Vec3{0.0f, 30.0f, 0.0f});
        middle.transform().setLocalPosition(Vec3{0.5f, 1.0f, 0.25f});
        middle.transform().setLocalScale(Vec3{2.0f, 1.0f, 0.5f});
        leaf.transform().setLocalPosition(Vec3{1.0f, 0.0f, 1.0f});
        readAll();
    }
    void readAll() {
        for (SceneObject* o : {&root, &middle, &leaf}) {
            (void)o->transform().position();
            (void)o->transform().localToWorld();
            (void)o->transform().worldToLocal();
            (void)o->transform().rotation();
        }
        // A turn in the world reads the world rotation above the turned object.
        leaf.transform().setRotation(lookRotation(Vec3{0.0f, 0.0f, -1.0f}));
    }
};

// Every read after a write anywhere up the chain gives exactly what a fresh computation gives,
// bit for bit, so that the game's results do not depend on what was read before.
TEST(TransformWorldPlacement, FollowsEveryWriteAtEveryLevelExactly) {
    struct Write {
        const char* what;
        void (*apply)(Chain&);
    };
    const Write writes[] = {
        {"root moved",
         [](Chain& c) {
             c.root.transform().setPosition(Vec3{-7.0f, 0.5f, 4.0f});
         }},
        {"root turned",
         [](Chain& c) {
             c.root.transform().setEulerAngles(Vec3{0, -75.0f, 0});
         }},
        {"root scaled", [](Chain& c) { c.root.transform().setLocalScale(Vec3{0.5f}); }},
        {"middle moved",
         [](Chain& c) {
             c.middle.transform().setLocalPosition(Vec3{-1, 0, 2});
         }},
        {"middle turned",
         [](Chain& c) {
             c.middle.transform().setRotation(lookRotation(Vec3{1, 0, 1}));
         }},
        {"middle turned in place",
         [](Chain& c) { c.middle.transform().setLocalRotation(glm::angleAxis(0.5f, kWorldUp)); }},
        {"leaf placed in the world",
         [](Chain& c) {
             c.leaf.transform().setPosition(Vec3{10.0f, 0.0f, 10.0f});
         }},
        {"middle re-parented to the top", [](Chain& c) { c.middle.setParent(nullptr, false); }},
        {"leaf re-parented to the root keeping its place",
         [](Chain& c) { c.leaf.setParent(&c.root, true); }},
        {"leaf detached", [](Chain& c) { c.leaf.detach(); }},
        {"leaf put under another object as it is",
         [](Chain& c) {
             SceneObject& other = c.engine.createObject("other");
             other.transform().setPosition(Vec3{0.0f, 0.0f, 5.0f});
             (void)other.transform().localToWorld();
             c.leaf.setParent(&other, false);
         }},
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.what);
        Chain chain;
        write.apply(chain);
        for (SceneObject* o : {&chain.root, &chain.middle, &chain.leaf}) {
            SCOPED_TRACE(o->name());
            EXPECT_EQ(o->transform().localToWorld(), freshWorld(*o));
            EXPECT_EQ(o->transform().worldToLocal(), glm::inverse(freshWorld(*o)));
            EXPECT_TRUE(sameBits(o->transform().position(), freshPosition(*o)));
            EXPECT_TRUE(sameBits(o->transform().rotation(), freshRotation(*o)));
        }
        // A second read is the same as the first.
        EXPECT_EQ(chain.leaf.transform().position(), freshPosition(chain.leaf));
        // A turn in the world undoes exactly the rotation above it as it now stands.
        const Quat turn = lookRotation(Vec3{-1.0f, 0.0f, 0.5f});
        chain.leaf.transform().setRotation(turn);
        const SceneObject* above = chain.leaf.parent();
        const Quat expected =
            glm::normalize(above ? glm::inverse(freshRotation(*above)) * turn : turn);
        EXPECT_TRUE(sameBits(chain.leaf.transform().localRotation(), expected));
    }
}

} // namespace
} // namespace throng::testing
