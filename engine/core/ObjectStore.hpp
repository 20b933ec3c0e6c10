#pragma once
#include "engine/core/HoledList.hpp"
#include "engine/core/SceneObject.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace throng {

class Camera;
class Component;

// Objects live in the engine's pool and go back to it.
struct ReleaseObject {
    void operator()(SceneObject* object) const noexcept;
};
using ObjectHandle = std::unique_ptr<SceneObject, ReleaseObject>;

// The engine's lists of what is loaded: every object (owned here), the objects of each tag,
// every component, the components of each per-frame hook and the cameras, all in creation
// order. It only keeps the lists: when hooks run, and what goes when, is the engine's.
class ObjectStore {
  public:
    ObjectStore() = default;
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    // ---- objects
    // Takes a new object in at the end of the engine's order.
    SceneObject& add(ObjectHandle object);
    // The first active object with that name; none when there is none.
    [[nodiscard]] SceneObject* find(std::string_view name) const;
    // Every active object with that tag, in order.
    [[nodiscard]] std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    [[nodiscard]] SceneObject* findWithTag(std::string_view tag) const;
    // Every object, active or not, in order.
    [[nodiscard]] std::vector<SceneObject*> all() const;
    // Every object not kept across scene loads (by its root), in order.
    [[nodiscard]] std::vector<SceneObject*> notKept() const;
    [[nodiscard]] std::size_t objectCount() const { return objects_.size(); }
    // The object moves from the list of `oldTag` to that of its tag now.
    void retag(SceneObject& object, const std::string& oldTag);

    // ---- components
    // Takes a new component in at the end of the lists its class's hooks name.
    void add(Component& component);
    void addCamera(Camera& camera);
    // Every component not yet destroyed, in order.
    [[nodiscard]] std::vector<Component*> components() const;
    [[nodiscard]] const std::vector<Camera*>& cameras() const { return cameras_; }

    // The components whose class overrides each per-frame hook, holes included. A component
    // knows where it stands in each of its lists (the number says which list).
    template <int List> struct ComponentSlot {
        std::uint32_t& operator()(Component* component) const;
    };
    using PhysicsTickers = HoledList<Component*, ComponentSlot<1>>;
    using FrameTickers = HoledList<Component*, ComponentSlot<2>>;
    using GuiPainters = HoledList<Component*, ComponentSlot<3>>;
    [[nodiscard]] const PhysicsTickers& physicsTickers() const { return physicsTickers_; }
    [[nodiscard]] const FrameTickers& frameTickers() const { return frameTickers_; }
    [[nodiscard]] const GuiPainters& guiPainters() const { return guiPainters_; }

    // ---- destruction, in the engine's phases
    // The destroyed components leave every list they are in.
    void dropComponents(const std::vector<Component*>& dead);
    // The doomed objects (marked, in creation order) leave their living parents' children and
    // their tags' lists.
    void unlink(const std::vector<SceneObject*>& ordered);
    // The doomed objects are freed, in creation order: the backends' bodies and agents go in
    // the same order each time, so the worlds they leave behind are the same.
    void release(const std::vector<SceneObject*>& ordered);

  private:
    // Where an object stands in the list of objects, and in its tag's.
    struct ObjectSlot {
        std::uint32_t& operator()(const ObjectHandle& object) const;
    };
    struct TagSlot {
        std::uint32_t& operator()(SceneObject* object) const;
    };
    using TagMembers = HoledList<SceneObject*, TagSlot>;
    // The objects given a tag, in order. Nearly every object is tagged as it is made, after
    // every object already there, so it joins at the end; `newest` is the highest serial the
    // list has held, which tells when it may.
    struct TagList {
        TagMembers members;
        std::uint64_t newest = 0;
    };
    // The first active object in `members`, or none.
    static SceneObject* firstActive(const TagMembers& members);

    HoledList<ObjectHandle, ObjectSlot> objects_;
    std::unordered_map<std::string, TagList> tagIndex_;
    HoledList<Component*, ComponentSlot<0>> components_;
    std::vector<Camera*> cameras_;
    PhysicsTickers physicsTickers_;
    FrameTickers frameTickers_;
    GuiPainters guiPainters_;
    std::uint64_t nextComponentOrder_ = 1;
    // Scratch of `unlink`, kept with its memory (it runs no hooks, so nothing re-enters it).
    std::vector<SceneObject*> parents_;
    std::vector<TagMembers*> taggedLists_;
};

} // namespace throng
