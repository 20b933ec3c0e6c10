#pragma once
#include <string>

namespace throng {

class Engine;
class SceneObject;

// Finds objects by name among inactive ones too (the shop's preview points sit in a panel
// that is hidden when the menu starts). Only descendants are ever compared.
class AllFinder {
  public:
    AllFinder() = delete;

    // The first match under any object the engine holds, in the engine's order; none when
    // nothing matches. An object without a parent is never found.
    static SceneObject* FindIncludingInactive(const Engine& engine, const std::string& name);
    // Depth first through the children of `go` in child order; `go` itself is not compared.
    static SceneObject* FindInChildrenIncludingInactive(const SceneObject& go,
                                                        const std::string& name);
};

} // namespace throng
