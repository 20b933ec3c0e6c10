/*
 * Searches by name through child lists without testing whether an object is active, the
 * engine-wide search handing each object to the recursive one.
 */
#include "meta/AllFinder.hpp"

#include "engine/core/Engine.hpp"

namespace throng {

SceneObject* AllFinder::FindIncludingInactive(const Engine& engine, const std::string& name) {
    for (SceneObject* object : engine.allObjects()) {
        if (SceneObject* found = FindInChildrenIncludingInactive(*object, name)) {
            return found;
        }
    }
    return nullptr;
}

SceneObject* AllFinder::FindInChildrenIncludingInactive(const SceneObject& go,
                                                        const std::string& name) {
    for (SceneObject* child : go.children()) {
        if (child->name() == name) {
            return child;
        }
        // The child's whole subtree comes before its next sibling, so a deep match can win.
        if (SceneObject* found = FindInChildrenIncludingInactive(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace throng
