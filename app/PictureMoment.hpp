#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace throng {

class Engine;

// A moment a run can stop at instead of a fixed frame: the first frame a screen or a power
// shows, then `framesAfter` more so that panels have slid in and effects have grown. Seeded
// matches move whenever the arena or the physics change; a named moment keeps a picture on
// what it is meant to show, and a headless run finds quickly which seeds reach it.
struct PictureMoment {
    enum class What { SecondChance, Results, Victory, Wheel, Power, LastSeconds, Pause };
    What what = What::Results;
    int framesAfter = 0;

    // "wheel", "power+20", ...; nullopt for anything else.
    static std::optional<PictureMoment> parse(std::string_view text);
    // The names parse takes, for the help and for messages.
    static std::string names();
    std::string name() const;

    // Whether the moment shows in this frame's world.
    bool showsIn(Engine& engine) const;
};

// Follows a run frame by frame for its moment, if it has one.
class MomentWatch {
  public:
    explicit MomentWatch(std::optional<PictureMoment> moment) : moment_(moment) {}
    bool active() const { return moment_.has_value(); }
    // After the run's frame `frame`: true on the frame the run stops at.
    bool due(Engine& engine, long long frame);
    bool reached() const { return reached_; }
    // Why a run that ended after `frames` frames stopped short of its moment.
    std::string missed(std::uint64_t frames) const;

  private:
    std::optional<PictureMoment> moment_;
    std::optional<long long> stopAt_;
    bool reached_ = false;
};

} // namespace throng
