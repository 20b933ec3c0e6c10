// Box2D is a shared library of the system's; the sines and cosines it takes inside its own
// code (a body's rotation, set in b2Body::SetTransform) must be musl's as well, or the physics
// drifts a unit in the last place from the browser's.
#include <box2d/box2d.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace throng::testing {
namespace {

std::uint32_t bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

class Box2DRotation : public ::testing::Test {
  protected:
    b2Rot turned(float angle) {
        body_->SetTransform(b2Vec2(0.0f, 0.0f), angle);
        return body_->GetTransform().q;
    }

  private:
    b2World world_{b2Vec2(0.0f, 0.0f)};
    b2Body* body_ = [this] {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        return world_.CreateBody(&def);
    }();
};

// At this angle glibc's sinf gives bf186922.
TEST_F(Box2DRotation, TakesMuslsSine) {
    EXPECT_EQ(bits(turned(-0x1.baefe4p+2f).s), 0xbf186923u);
}

// Over angles about the arena's, where a share of glibc's answers differ from musl's.
TEST_F(Box2DRotation, MatchesOurSineAndCosineAtEveryAngle) {
    for (int i = -1000; i <= 1000; ++i) {
        const float angle = static_cast<float>(i) * 0.0101f;
        const b2Rot q = turned(angle);
        ASSERT_EQ(bits(q.s), bits(::sinf(angle))) << angle;
        ASSERT_EQ(bits(q.c), bits(::cosf(angle))) << angle;
    }
}

} // namespace
} // namespace throng::testing
