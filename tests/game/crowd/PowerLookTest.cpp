/*
 * Exercises the tints that acting powers lay over the crowd's Leader, Minions and Circle. The
 * tests write the crowd's power flags and times directly, let frames pass, and then read the Tint
 * of the children of crowdRoot by name. Since a tint pulses, some tests sample it over a stretch
 * of frames instead of once. The last test looks at the collected render list instead, where it
 * counts shadows around the crowd's feet.
 */
#include "crowd/PowerLook.hpp"

#include "engine/render/SceneCollector.hpp"
#include "engine/scene/LookOnly.hpp"
#include "engine/scene/MeshRenderer.hpp"
#include "tests/game/crowd/CrowdFixture.hpp"

#include <algorithm>
#include <array>

namespace throng::testing {
namespace {

class PowerLooks : public CrowdFixture {
  protected:
    void SetUp() override {
        spawnPlayer();
        frame();
        giveMinions(*crowd, 3);
    }
    void grant(std::size_t power, float seconds) {
        crowd->powers[power] = true;
        crowd->pw_time[power] = seconds;
    }
    const Tint& tintOn(const char* name) const {
        for (SceneObject* child : crowdRoot->children()) {
            if (child->name() == name) {
                return *child->get<Tint>();
            }
        }
        // Records the failure without ending the test, so a reference must still be returned; the
        // static tint outlives the call.
        ADD_FAILURE() << "no " << name;
        static const Tint none;
        return none;
    }
    // The least and most a tint paints over during `seconds` of frames.
    std::array<float, 2> swing(const char* name, float seconds) {
        // Starts inverted, least at 1 and most at 0, so the first sample between those limits
        // replaces both.
        std::array<float, 2> range{1.0f, 0.0f};
        for (float t = 0.0f; t < seconds; t += kTick) {
            frame();
            range[0] = std::min(range[0], tintOn(name).amount);
            range[1] = std::max(range[1], tintOn(name).amount);
        }
        return range;
    }
};

TEST_F(PowerLooks, EachPowerPaintsTheWholeCrowdInItsColour) {
    for (std::size_t power = 0; power < 4; ++power) {
        SCOPED_TRACE(power);
        // Drops the power of the pass before; with two acting, the colour would alternate and the
        // check below could meet the wrong one.
        crowd->powers = {};
        grant(power, 8.0f);
        run(0.3f);
        for (const char* part : {"Leader", "Minions", "Circle"}) {
            const Tint& tint = tintOn(part);
            // Vec3 leaves out the fourth component, so only the hue is compared here.
            EXPECT_EQ(Vec3(tint.color), Vec3(powerColours()[power])) << part;
            EXPECT_GT(tint.amount, 0.2f) << part;
        }
        EXPECT_GE(tintOn("Circle").amount, tintOn("Minions").amount) << "the ring reads hardest";
        const float alpha = tintOn("Minions").alpha;
        if (power == 3) {
            EXPECT_LT(alpha, 0.6f) << "an invisible crowd is see-through";
        } else {
            EXPECT_EQ(alpha, 1.0f);
        }
    }
    crowd->powers = {};
    crowd->pw_time = {};
    frame();
    for (const char* part : {"Leader", "Minions", "Circle"}) {
        EXPECT_FALSE(tintOn(part).active()) << part << " once no power acts";
    }
}

TEST_F(PowerLooks, APowerAboutToRunOutBeatsFasterAndHarder) {
    grant(0, 60.0f);
    const auto steady = swing("Minions", 1.0f);
    EXPECT_GT(steady[0], 0.2f) << "a steady glow never fades out";
    EXPECT_LT(steady[1] - steady[0], 0.45f);
    // Half a second from 1.2 leaves about 0.7, so the power is still acting throughout the second
    // sampling. The two limits below demand a swing wider than 0.45, which the steady glow must
    // stay under.
    crowd->pw_time[0] = 1.2f;
    const auto ending = swing("Minions", 0.5f);
    EXPECT_LT(ending[0], 0.15f);
    EXPECT_GT(ending[1], 0.6f);
}

TEST_F(PowerLooks, PowersAtWorkTogetherTakeTurns) {
    grant(1, 30.0f);
    grant(2, 30.0f);
    bool sawGrowth = false;
    bool sawShrink = false;
    // Two seconds out of 30 keep both powers acting throughout, so either colour may show on a
    // given frame and both must turn up.
    for (float t = 0.0f; t < 2.0f; t += kTick) {
        frame();
        const Vec3 colour{tintOn("Minions").color};
        sawGrowth = sawGrowth || colour == Vec3(powerColours()[1]);
        sawShrink = sawShrink || colour == Vec3(powerColours()[2]);
    }
    EXPECT_TRUE(sawGrowth);
    EXPECT_TRUE(sawShrink);
}

// The renderer lays a blob under every figure; the leader's own spot must not add a second.
TEST_F(PowerLooks, TheLeaderShowsOneShadow) {
    // The fixture's skins are bare bones: give the leader a body to cast the shadow.
    SceneObject* figure = crowd->vis.get();
    ASSERT_NE(figure, nullptr);
    SceneObject& body = engine->createObject("Body", figure);
    body.transform().setLocalPosition(Vec3{0.0f, 0.9f, 0.0f});
    body.add<MeshRenderer>().mesh = Mesh::Capsule;
    run(1.0f);
    SceneCollector collector;
    RenderList list;
    collector.collect(*engine, list);
    const Vec3 feet = crowdRoot->transform().position();
    // Measures on the ground plane and ignores height, so a blob floating above the feet still
    // counts.
    const auto near = [&](Vec3 p) { return glm::length(Vec2{p.x - feet.x, p.z - feet.z}) < 0.2f; };
    EXPECT_EQ(std::count_if(list.shadows.begin(), list.shadows.end(),
                            [&](const ShadowInstance& s) { return near(s.position); }),
              1);
    for (const SpriteBatch& batch : list.sprites) {
        for (const MeshInstance& sprite : batch.instances) {
            // Compares colour without alpha, so even a faint black sprite counts as a shadow;
            // model[3] holds the sprite's position.
            const bool dark = Vec3(sprite.color) == Vec3{0.0f};
            EXPECT_FALSE(dark && near(Vec3(sprite.model[3]))) << batch.texture;
        }
    }
}

} // namespace
} // namespace throng::testing
