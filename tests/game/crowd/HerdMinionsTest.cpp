#include "engine/physics/Rigidbody.hpp"
#include "tests/game/crowd/CrowdFixture.hpp"

namespace throng::testing {
namespace {

// Opens the model's herding pass to the test: the member named through it is the model's own,
// so it is called on the fixture's crowd as it stands.
struct Herds : CrowdModel {
    using CrowdModel::haltMinions;
    using CrowdModel::herdMinions;
    using CrowdModel::HerdPaces;
};

// The pass both controllers drive their bands with, given paces and a carry outright: the
// player's band walks at paces taken from its speed with nothing carrying it, an AI band at
// fixed paces with its agent's velocity taken out.
class HerdMinions : public CrowdFixture {
  protected:
    void SetUp() override {
        spawnPlayer();
        frame();
    }
};

TEST_F(HerdMinions, WalkersAndStragglersGetTheirPaceLessTheCarry) {
    SceneObject& walker = addMinionAt(Vec3{1.0f, 0.0f, 0.0f});
    SceneObject& straggler = addMinionAt(Vec3{-6.0f, 0.0f, -6.0f});
    // A follow radius of exactly 2 units.
    crowd->mass = 8;
    const Vec3 goal{0.0f, 0.0f, 10.0f};
    const struct {
        const char* what;
        Vec3 carry;
    } cases[] = {{"nothing carries the band", Vec3{0.0f}},
                 {"an agent carries the band", Vec3{1.5f, 0.0f, -0.5f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        (crowd->*&Herds::haltMinions)();
        (crowd->*&Herds::herdMinions)(goal, Herds::HerdPaces{2.0f, 7.0f}, c.carry);

        const Vec3 figure = crowd->mainminion->transform().position();
        const Vec3 walkerAt = walker.transform().position();
        const Vec3 stragglerAt = straggler.transform().position();
        EXPECT_EQ(bodyOf(walker).velocity(), 2.0f * unit(goal - walkerAt) - c.carry);
        EXPECT_EQ(bodyOf(straggler).velocity(), 7.0f * unit(figure - stragglerAt) - c.carry);
        for (SceneObject* minion : {&walker, &straggler}) {
            EXPECT_FALSE(bodyOf(*minion).isKinematic()) << minion->name();
        }
        EXPECT_EQ(crowd->minionRigidbody.get(), &bodyOf(straggler));
    }
}

} // namespace
} // namespace throng::testing
