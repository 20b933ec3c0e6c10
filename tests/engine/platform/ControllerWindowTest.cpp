// A game controller in a real window: SDL's virtual controller is plugged in, pushed, pressed
// and pulled out, and the game hears it through the engine's Input and Device. Runs under
// xvfb-run with the other window tests.
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/PlatformWindow.hpp"
#include "engine/ui/Ui.hpp"
#include "engine/ui/UiEvents.hpp"
#include "tests/engine/support/WindowSupport.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace throng::testing {
namespace {

using Rumbles = std::vector<std::pair<Uint16, Uint16>>;

int rumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<Rumbles*>(userdata)->emplace_back(low, high);
    return 0;
}

// A pad with the usual sticks and buttons and a rumble motor, as SDL's virtual driver makes it.
class VirtualPad {
  public:
    explicit VirtualPad(Rumbles& rumbles) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
        desc.name = "Test pad";
        desc.userdata = &rumbles;
        desc.Rumble = rumble;
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ >= 0) {
            joystick_ = SDL_JoystickOpen(index_);
        }
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool plugged() const { return joystick_ != nullptr; }
    void stick(Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, y);
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    void unplug() {
        if (joystick_) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
            SDL_JoystickClose(joystick_);
            joystick_ = nullptr;
            for (int i = 0; i < SDL_NumJoysticks(); ++i) {
                if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                    SDL_JoystickDetachVirtual(i);
                }
            }
        }
    }

  private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// A window on an engine with the UI's events, and a pad plugged in while the game runs.
class ControllerWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        THRONG_NEED_DISPLAY();
        // The virtual server gives the window no keyboard focus; a pad is heard without it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        engine.addSystem(std::make_unique<UiEvents>(engine));
        WindowSettings settings;
        settings.audio = false;
        std::string error;
        window = PlatformWindow::open(engine, settings, error);
        ASSERT_TRUE(window) << error;
        pad = std::make_unique<VirtualPad>(rumbles);
        ASSERT_TRUE(pad->plugged()) << SDL_GetError();
        window->handleEvents();
    }
    void TearDown() override {
        pad.reset();
        window.reset();
    }

    Engine engine;
    std::unique_ptr<PlatformWindow> window;
    Rumbles rumbles;
    std::unique_ptr<VirtualPad> pad;
};

TEST_F(ControllerWindow, APluggedInPadSteersPressesTheFocusedButtonRumblesAndGoesAway) {
    Input& input = engine.input();
    const Vec2 centre = engine.screenSize() * 0.5f;

    // Pushed right in the arena: the pointer is held right of the centre, where the crowd is.
    pad->stick(SDL_JOYSTICK_AXIS_MAX, 0);
    window->handleEvents();
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_GT(input.pointerPosition().x, centre.x + 100.0f);
    EXPECT_NEAR(input.pointerPosition().y, centre.y, 1.0f);
    // A small drift is inside the dead zone: let go.
    pad->stick(3000, -2000);
    window->handleEvents();
    EXPECT_FALSE(input.pointerHeldAnywhere());

    // The device's vibration is the pad's rumble, not the view's shake.
    engine.device().vibrate();
    ASSERT_EQ(rumbles.size(), 1u);
    EXPECT_GT(rumbles[0].first, 0);

    // A screen with a button: A shows the focus on it, A again presses it.
    int clicks = 0;
    SceneObject& play = engine.createObject("Play");
    play.add<UiRect>().place(Vec2{0.5f}, Vec2{0.0f}, Vec2{300.0f, 90.0f});
    play.add<Button>().onClick = [&clicks] { ++clicks; };
    for (int press = 0; press < 2; ++press) {
        pad->button(SDL_CONTROLLER_BUTTON_A, true);
        window->handleEvents();
        pad->button(SDL_CONTROLLER_BUTTON_A, false);
        window->handleEvents();
    }
    EXPECT_EQ(engine.system<UiEvents>()->focused(), &play);
    EXPECT_EQ(clicks, 1);
    // With a button to focus, the stick moves the focus and presses nothing.
    pad->stick(0, SDL_JOYSTICK_AXIS_MAX);
    window->handleEvents();
    EXPECT_FALSE(input.pointerHeldAnywhere());
    pad->stick(0, 0);
    window->handleEvents();

    // Pulled out: the view shakes instead, and the pad hears nothing more.
    engine.destroy(play);
    engine.frame(1.0f / 60.0f);
    pad->stick(SDL_JOYSTICK_AXIS_MAX, 0);
    window->handleEvents();
    ASSERT_TRUE(input.pointerHeld());
    pad->unplug();
    window->handleEvents();
    EXPECT_FALSE(input.pointerHeldAnywhere()) << "a pad pulled out mid-steer lets go";
    engine.device().vibrate();
    EXPECT_EQ(rumbles.size(), 1u);
    EXPECT_EQ(engine.device().vibrations(), 2);
}

// Wherever the crowd stands on screen and however the camera looks down at it, a push walks
// the crowd the way it points on the ground: the held pointer's ray meets the floor along the
// camera's own right and forward from the crowd.
TEST_F(ControllerWindow, APushPointsAlongTheGroundFromTheCrowd) {
    SceneObject& view = engine.createObject("Main Camera");
    view.setTag("MainCamera");
    view.transform().setPosition({1.0f, 9.0f, -7.0f});
    view.transform().lookAt({0.0f, 0.0f, 1.0f});
    const Camera& camera = view.add<Camera>();
    SceneObject& leader = engine.createObject("Leader");
    leader.setTag("Player");
    const Vec3 crowd{-1.5f, 0.0f, 2.5f};
    leader.transform().setPosition(crowd);
    const Vec3 right =
        glm::normalize(Vec3{camera.transform().right().x, 0.0f, camera.transform().right().z});
    const Vec3 ahead =
        glm::normalize(Vec3{camera.transform().forward().x, 0.0f, camera.transform().forward().z});

    struct Push {
        const char* what;
        Sint16 x, y;
        Vec3 way;
    };
    const Push pushes[] = {
        {"right", SDL_JOYSTICK_AXIS_MAX, 0, right},
        {"left", SDL_JOYSTICK_AXIS_MIN, 0, -right},
        {"up", 0, SDL_JOYSTICK_AXIS_MIN, ahead},
        {"down", 0, SDL_JOYSTICK_AXIS_MAX, -ahead},
    };
    for (const Push& push : pushes) {
        pad->stick(push.x, push.y);
        window->handleEvents();
        ASSERT_TRUE(engine.input().pointerHeld()) << push.what;
        const Ray ray = camera.screenPointToRay(engine.input().pointerPosition());
        ASSERT_LT(ray.direction.y, 0.0f) << push.what;
        const Vec3 floor = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
        const Vec3 walk = glm::normalize(floor - crowd);
        EXPECT_GT(glm::dot(walk, push.way), 0.999f)
            << push.what << ": off by more than 2.5 degrees";
        pad->stick(0, 0);
        window->handleEvents();
    }
}

} // namespace
} // namespace throng::testing
