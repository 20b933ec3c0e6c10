#include "app/WorldHash.hpp"

#include "ai/AIController.hpp"
#include "crowd/GameController.hpp"
#include "engine/core/BitCast.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Animation.hpp"

#include <cstdio>

namespace throng {

void Digest::add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        hash_ = (hash_ ^ ((v >> (8 * i)) & 0xffu)) * 0x100000001b3ull;
    }
}

void Digest::add(float v) {
    add(static_cast<std::uint64_t>(bitCast<std::uint32_t>(v)));
}

void Digest::add(const std::string& s) {
    for (char c : s) {
        add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
    }
    add(std::uint64_t{s.size()});
}

namespace {
// A crowd's model: how many minions it leads, its mass level and its count toward the next.
template <typename Controller> void addCrowd(Digest& d, const Controller& crowd) {
    d.add(std::uint64_t{crowd.minions.size()});
    d.add(static_cast<std::uint64_t>(crowd.mass));
    d.add(static_cast<std::uint64_t>(crowd.foodgankcount));
}
// A figure's bones are posed from its animator's state by the window build only; the state is
// hashed instead, so a headless run and a window run of the same input hash alike.
bool posedByFigure(const SceneObject& object) {
    for (const SceneObject* up = object.parent(); up; up = up->parent()) {
        if (up->get<Animator>()) {
            return true;
        }
    }
    return false;
}
} // namespace

std::uint64_t worldHash(Engine& engine) {
    Digest d;
    d.add(engine.time().frameCount);
    for (SceneObject* o : engine.allObjects()) {
        if (posedByFigure(*o)) {
            continue;
        }
        d.add(o->name());
        d.add(o->tag());
        d.add(std::uint64_t{o->activeInHierarchy()});
        const Vec3 p = o->transform().position();
        const Quat q = o->transform().localRotation();
        const Vec3 s = o->transform().localScale();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) {
            d.add(v);
        }
        if (const auto* player = o->get<GameController>()) {
            addCrowd(d, *player);
        }
        if (const auto* ai = o->get<AIController>()) {
            addCrowd(d, *ai);
        }
        if (const auto* animator = o->get<Animator>()) {
            d.add(animator->state());
            d.add(animator->stateTime());
        }
    }
    // Four draws of a copy pin the generator's whole state without moving the match's own.
    Random generator = engine.random();
    for (int i = 0; i < 4; ++i) {
        d.add(std::uint64_t{generator.next()});
    }
    return d.value();
}

std::string hashText(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace throng
