#pragma once
// Weak handles between scene objects and components. A handle reads as none once its target
// has been destroyed (at the end of the frame in which destruction was asked for), so holding
// one never keeps anything alive and never dangles.

#include "engine/core/Assert.hpp"

#include <cstddef>
#include <memory>

namespace throng {

// Every object and component owns a life token; handles watch it.
using LifeToken = std::shared_ptr<const bool>;

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, const LifeToken& life) : target_(target), life_(life) {
        if (!target) {
            life_.reset();
        }
    }
    // Anything that knows its own life token (scene objects, components).
    template <class U> Ref(U* target) requires requires(U* u) {
        u->lifeToken();
    } : Ref(target, target ? target->lifeToken() : LifeToken{}) {
    }
    template <class U>
    Ref(const Ref<U>& other) requires std::is_convertible_v<U*, T*> : target_(other.get()),
                                                                      life_(other.life()) {}

    T* get() const { return (target_ && !life_.expired()) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const {
        T* target = get();
        THRONG_ASSERT(target, "a handle that reads as none has nothing to refer to");
        return *target;
    }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        target_ = nullptr;
        life_.reset();
    }
    const std::weak_ptr<const bool>& life() const { return life_; }

    // Same target (two none handles are equal).
    template <class U> bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    // A handle to the same target seen as another component type, or none.
    template <class U> Ref<U> as() const {
        T* t = get();
        U* u = t ? dynamic_cast<U*>(t) : nullptr;
        return u ? Ref<U>(u, life_.lock()) : Ref<U>{};
    }

  private:
    T* target_ = nullptr;
    std::weak_ptr<const bool> life_;
};

} // namespace throng
