#pragma once
#include "engine/core/HoledList.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace throng {

class Camera;
class Component;
class Engine;

// Components live in their engine's pool; the handle that owns one gives its block back.
struct ReleaseComponent {
    void operator()(Component* component) const noexcept;
};
using ComponentHandle = std::unique_ptr<Component, ReleaseComponent>;

// A node of the scene graph: name, tag, active flag, parent and ordered children, a transform
// and components. Objects are made and destroyed through the Engine, which owns them.
class alignas(64) SceneObject {
  public:
    SceneObject(Engine& engine, std::string name, std::uint64_t serial);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    SceneObject* parent() const {
        return transform_.parent_ ? transform_.parent_->owner_ : nullptr;
    }
    // Moves the object under `parent` (none: to the top of the scene), keeping its world
    // placement unless told otherwise. It becomes the parent's last child.
    void setParent(SceneObject* parent, bool keepWorldPlacement = true);
    void detach() { setParent(nullptr, true); }
    std::size_t childCount() const { return children_.size(); }
    // The child at `index`, or none when out of range.
    SceneObject* child(std::size_t index) const;
    // The children in order. A child that goes leaves a hole that this range steps over, so a
    // container of thousands of figures is not swept each time a few of them go.
    struct ChildSlot {
        std::uint32_t& operator()(SceneObject* child) const { return child->childSlot_; }
    };
    using Children = HoledList<SceneObject*, ChildSlot>::Filled;
    Children children() const { return children_.filled(); }
    // Follows child indexes from this object; none as soon as one is out of range.
    SceneObject* childAt(std::initializer_list<std::size_t> path) const;
    bool isDescendantOf(const SceneObject& ancestor) const;
    SceneObject& root();

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Adds a component of type T constructed from `args`. Its creation hook runs at once, or
    // when the template or scene being built is complete.
    template <class T, class... Args> T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        // The component lives in the engine's pool; its handle gives the block back.
        void* memory = blockFor(sizeof(T), alignof(T));
        T& result = *new (memory) T(std::forward<Args>(args)...);
        setBlock(result, T::template hooksOf<T>(), sizeof(T), alignof(T));
        attach(ComponentHandle(&result));
        if constexpr (std::is_base_of_v<Camera, T>) {
            addCamera(result);
        }
        return result;
    }
    // The first component of type T (or derived from it), or none. Figures ask for their
    // collaborators every frame, so each answer is kept until a component is added.
    template <class T> T* get() const {
        const void* key = &kLookupKey<std::remove_cv_t<T>>;
        for (const Lookup& l : lookups_) {
            if (l.key == key) {
                return static_cast<T*>(l.found);
            }
        }
        T* found = nullptr;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
        }
        lookups_.push_back(Lookup{key, const_cast<std::remove_cv_t<T>*>(found)});
        return found;
    }
    template <class T> std::vector<T*> getAll() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found.push_back(t);
            }
        }
        return found;
    }
    // The first T on this object or any descendant, depth first (inactive ones included).
    template <class T> T* getInChildren() const {
        if (T* t = get<T>()) {
            return t;
        }
        for (SceneObject* c : children()) {
            if (T* t = c->getInChildren<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    // The first T on this object or its nearest ancestor that has one.
    template <class T> T* getInParents() const {
        for (const SceneObject* o = this; o; o = o->parent()) {
            if (T* t = o->get<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<ComponentHandle>& components() const { return components_; }
    // Every hook that some component of this object overrides (Component::Hooks), whether the
    // component is enabled or not: none of them means no component here hears that event.
    std::uint8_t hooks() const { return hooks_; }

    Engine& engine() const { return *engine_; }
    // Position in the engine's order (creation order).
    std::uint64_t serial() const { return serial_; }
    bool destroyPending() const { return destroyPending_; }
    bool keptAcrossLoads() const { return kept_; }
    // The scene the object belongs to (0 for objects made outside any scene load).
    std::uint32_t sceneId() const { return sceneId_; }

    // Made when a handle first asks for it: most of a figure's parts are never referred to.
    const LifeToken& lifeToken() const { return life_ || lifeEnded_ ? life_ : makeLifeToken(); }
    Ref<SceneObject> ref() { return Ref<SceneObject>(this, lifeToken()); }

  private:
    friend class Engine;
    friend class ObjectStore;
    friend struct ReleaseObject;
    // One address per component type names it in the look-up cache.
    template <class T> static constexpr char kLookupKey = 0;
    struct Lookup {
        const void* key;
        void* found;
    };
    void* blockFor(std::size_t size, std::size_t align);
    static void setBlock(Component& component, std::uint8_t hooks, std::size_t size,
                         std::size_t align);
    void attach(ComponentHandle component);
    void addCamera(Camera& camera);
    const LifeToken& makeLifeToken() const;
    void refreshActiveInHierarchy(bool parentActive);

    // The flags and the transform's local values share the object's first cache line: the
    // passes over thousands of figures ask whether each is active and then where it stands,
    // and the answers to both come in one trip to memory.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    // Set while the engine frees the object (and everything under it).
    bool doomed_ = false;
    bool kept_ = false;
    // Set as the engine frees it: no life token is made after that.
    bool lifeEnded_ = false;
    std::uint8_t hooks_ = 0;
    Transform transform_;
    // From here on, what a figure's destruction reads and writes, in the last three cache
    // lines: a lost figure was mostly made long ago, and each line is a trip to memory.
    alignas(64) std::string name_;
    std::string tag_ = "Untagged";
    Engine* engine_;
    std::uint64_t serial_;
    // Where it stands in the engine's list of objects, and in the list of its tag (kNoSlot
    // until a tag is set).
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    std::uint32_t slot_ = 0;
    std::uint32_t tagSlot_ = kNoSlot;
    // Where it stands in its parent's list of children.
    std::uint32_t childSlot_ = 0;
    std::uint32_t sceneId_ = 0;
    // (The parent is the owner of the transform's parent: one field less to keep true.)
    HoledList<SceneObject*, ChildSlot> children_;
    std::vector<ComponentHandle> components_;
    // Answers of get<T>(); a component added may change any of them, so it empties the list.
    mutable std::vector<Lookup> lookups_;
    mutable LifeToken life_;
};

} // namespace throng
