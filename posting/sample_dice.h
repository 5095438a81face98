// The dice of the demo's samples: a fixed seed, and an engine whose output is
// the same on every platform, so a sample is the same wherever it is made.
#pragma once

#include <cstdint>
#include <random>

namespace glu::posting {

class SampleDice {
  public:
    explicit SampleDice(std::uint32_t seed) : engine_(seed) {}

    // A number from 0 to count - 1.
    int Below(int count) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(count)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool OneIn(int count) { return Below(count) == 0; }

  private:
    std::mt19937 engine_;
};

}  // namespace glu::posting
