#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace throng {

// One ad event (loaded, closed, completed, left the application). Handlers subscribe and get
// an id to unsubscribe with; the ad raises it on the main thread.
class AdEvent {
  public:
    using Handler = std::function<void()>;

    int subscribe(Handler handler) {
        handlers_.emplace_back(nextId_, std::move(handler));
        return nextId_++;
    }
    void unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    std::size_t subscribers() const { return handlers_.size(); }

    // Handlers may subscribe or unsubscribe while it is raised; the ones present when it was
    // raised all hear it.
    void raise() const {
        const auto current = handlers_;
        for (const auto& entry : current) {
            entry.second();
        }
    }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

} // namespace throng
