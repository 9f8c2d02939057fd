// The one random generator of the game. Deterministic from its seed, and
// independent of the standard library's distributions, so the same seed gives
// the same game on every build.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bh {

class Rng {
public:
    explicit Rng(uint64_t seed = 1) { seed_(seed); }
    void seed_(uint64_t seed);
    uint64_t seed() const { return seed0; }
    uint64_t next();
    // Uniform real in [0, n).
    double real(double n) { return unit() * n; }
    // Uniform real in [a, b).
    double range(double a, double b) { return a + unit() * (b - a); }
    // Whole number from a to b, both bounds included.
    long long irange(long long a, long long b);
    template <class T> const T& choose(const std::vector<T>& items) {
        return items[static_cast<size_t>(irange(0, (long long)items.size() - 1))];
    }
    template <class T> void shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(irange(0, (long long)i - 1));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    double unit() { return (next() >> 11) * (1.0 / 9007199254740992.0); }
    uint64_t s[4]{};
    uint64_t seed0 = 1;
};

}  // namespace bh
