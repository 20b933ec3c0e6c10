#pragma once
#include <cstdint>
#include <string>

namespace throng {

class Engine;

// FNV-1a, fed field by field, so that two runs that agree to the bit hash alike.
class Digest {
  public:
    void add(std::uint64_t v);
    void add(float v);
    void add(const std::string& s);
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Everything the arena holds at this moment: every object in the engine's order with its
// name, tag, activity and world placement (a figure's bones by its animation state), each
// crowd's model, and where the shared generator stands. Two runs of one seed and one input reach
// the same value after every frame.
std::uint64_t worldHash(Engine& engine);

// The hash as the result lines and replay files write it: 16 lower-case hex digits.
std::string hashText(std::uint64_t hash);

} // namespace throng
