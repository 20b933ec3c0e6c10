#include "tests/game/crowd/CrowdFixture.hpp"

#include "ai/AIController.hpp"
#include "content/Scenes.hpp"
#include "engine/core/Camera.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Animation.hpp"
#include "hud/Mass.hpp"
#include "hud/PlayerList.hpp"

#include <string>
#include <vector>

namespace throng::testing {

namespace {

// Handed to both the catalogue and the game manager, so the two agree on the skins and their
// order.
const std::vector<TestSkin> kSkins{{"Skin0", "icons/test0", kSkinColour}, {"Skin1", "icons/test1"}};

} // namespace

CrowdFixture::CrowdFixture() : engine(makeTestEngine(dataDir.path(), Backends::Physics)) {
    registerCrowdTemplates(*engine);
    registerAiTemplates(*engine);
    registerTestCatalogue(*engine, kSkins);

    engine->build([&] {
        addFloor(*engine, Vec2{20.0f, 20.0f});
        manager = &addGameManager(*engine, kSkins, 90.0f);
        board = &addLeaderboard(*engine);

        // A second crowd, so that the match is not won at once as the last crowd standing.
        SceneObject& rival = engine->createObject("Rival");
        rival.setTag("GameController");
        // The floor reaches 20 units from the centre along each axis, so the rival stands well off
        // it, away from the player's contacts.
        rival.transform().setPosition(Vec3{40.0f, 0.0f, 40.0f});
        rival.add<Mass>();

        engine->createObject("LevelFood");
    });
}

GameController& CrowdFixture::spawnPlayer(Vec3 at) {
    // Nothing here clears these two pointers when the crowd's life ends, so a test that checks for
    // the end takes a Ref beforehand.
    crowdRoot = engine->instantiate(Template{"PlayerPrefab/Player"}, at, Quat{1, 0, 0, 0});
    crowd = crowdRoot->get<GameController>();
    return *crowd;
}

SceneObject& CrowdFixture::addMinionAt(Vec3 at) {
    SceneObject* minion = engine->instantiate(Template{"test/Minion"}, at, Quat{1, 0, 0, 0},
                                              crowd->minionContainer());
    // Hanging the figure under the container is not enough: this call enters it in the crowd, and
    // as a gain, unlike giveMinions().
    crowd->addMinion(*minion);
    return *minion;
}

void CrowdFixture::giveMinions(GameController& crowd, int count) {
    addPlainMinions(*engine, *crowd.minionContainer(), crowd.minions, count);
}

void CrowdFixture::giveMinions(AIController& crowd, int count) {
    // Relies on the minion container being the root's second child.
    addPlainMinions(*engine, *crowd.object().child(1), crowd.minions, count);
}

AIController& CrowdFixture::spawnStandIn(Vec3 at, int mass, int minionCount,
                                         const std::string& leaderName) {
    return *engine->build([&] {
        SceneObject& root = engine->createObject("AIStandIn");
        root.setTag("GameController");
        root.transform().setPosition(at);
        auto& controller = root.add<AIController>();
        controller.setEnabled(false);
        controller.mass = mass;
        controller.TopManager = board->object().ref();
        root.add<Mass>();
        // The order of the root's children matters: enemyTouch() reads the holder as child 0 and
        // giveMinions() the container as child 1, so "Minions" must be made second and before the
        // minions are given.
        SceneObject& holder = engine->createObject("Leader", &root);
        holder.setTag("Enemy");
        holder.add<BoxCollider>().size = Vec3{0.8f, 1.8f, 0.8f};
        SceneObject& figure = engine->createObject(leaderName, &holder);
        figure.add<Animator>();
        controller.mainminion = figure.ref();
        engine->createObject("Minions", &root);
        giveMinions(controller, minionCount);
        return &controller;
    });
}

Collider& CrowdFixture::enemyTouch(AIController& crowd) const {
    Collider* collider = crowd.object().child(0)->get<Collider>();
    EXPECT_NE(collider, nullptr);
    return *collider;
}

SceneObject& CrowdFixture::addFood(Vec3 at) {
    return addFoodFigure(*engine, *engine->find("LevelFood"), at);
}

void CrowdFixture::run(float seconds, float dt) {
    runSeconds(*engine, seconds, dt);
}

void CrowdFixture::touch(Vec3 world) {
    Camera* camera = crowd->cam.get();
    ASSERT_NE(camera, nullptr);
    // The press stays at this screen point until letGo(); it does not follow the world point if
    // the camera moves later.
    const Vec3 screen = camera->worldToScreenPoint(world);
    engine->input().pointerDown(Vec2{screen.x, screen.y});
}

Rigidbody& CrowdFixture::leaderBody() const {
    return bodyOf(*crowdRoot);
}

Rigidbody& CrowdFixture::bodyOf(SceneObject& object) const {
    Rigidbody* body = object.get<Rigidbody>();
    EXPECT_NE(body, nullptr) << object.name();
    return *body;
}

} // namespace throng::testing
