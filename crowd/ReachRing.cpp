/*
 * Each frame fits the object's width to its parent's capsule, then checks the crowd two levels up
 * for a grown food count and fades a flash on the sprite.
 */
#include "crowd/ReachRing.hpp"

#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/MeshRenderer.hpp"

#include <algorithm>

namespace throng {

namespace {
constexpr float kFlashSeconds = 0.25f;
} // namespace

void ReachRing::onFrame() {
    SceneObject* ring = object().parent();
    const CapsuleCollider* reach = ring ? ring->get<CapsuleCollider>() : nullptr;
    if (!reach) {
        return;
    }
    const float width = 2.0f * std::max(reach->radius(), 0.0f);
    const Vec3 scale = transform().localScale();
    if (scale.x != width || scale.z != width) {
        transform().setLocalScale(Vec3{width, scale.y, width});
    }
    flashOnGain();
}

void ReachRing::flashOnGain() {
    SceneObject* ring = object().parent();
    SceneObject* root = ring ? ring->parent() : nullptr;
    const GameController* crowd = root ? root->get<GameController>() : nullptr;
    SpriteRenderer* sprite = object().get<SpriteRenderer>();
    if (!crowd || !sprite) {
        return;
    }
    // The first count seen is only the baseline, so minions gained before then set off no flash.
    if (!counting_) {
        counting_ = true;
        gainsSeen_ = crowd->foodgankcount;
    }
    if (crowd->foodgankcount > gainsSeen_) {
        gainsSeen_ = crowd->foodgankcount;
        // A gain during a flash only restarts its time; saving the colour then would keep a
        // half-bright one as the resting colour.
        if (flashLeft_ <= 0.0f) {
            restColour_ = sprite->color;
        }
        flashLeft_ = kFlashSeconds;
    }
    if (flashLeft_ <= 0.0f) {
        return;
    }
    flashLeft_ -= engine().time().deltaTime;
    if (flashLeft_ <= 0.0f) {
        sprite->color = restColour_;
        return;
    }
    // Halfway through, f is 0.5: the colour is 40% of the way to white and the alpha halfway to 1.
    const float f = flashLeft_ / kFlashSeconds;
    sprite->color =
        Color{glm::mix(Vec3{restColour_}, Vec3{1.0f}, 0.8f * f), glm::mix(restColour_.w, 1.0f, f)};
}

} // namespace throng
