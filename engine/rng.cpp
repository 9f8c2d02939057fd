/*
 * Expands one seed into four state words and steps that state to give 64-bit numbers, which irange
 * narrows to a range. Every call to next changes the state, so a result depends on the seed and on
 * the number of draws before it.
 */
#include "engine/rng.h"

namespace bh {

static uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Rng::seed_(uint64_t seed) {
    seed0 = seed;
    uint64_t x = seed;
    // Each call moves x on, so the words differ; an all-zero state would only ever give zeros.
    for (auto& v : s) v = splitmix(x);
}

// xoshiro256**
uint64_t Rng::next() {
    auto rotl = [](uint64_t v, int k) { return (v << k) | (v >> (64 - k)); };
    uint64_t result = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

long long Rng::irange(long long a, long long b) {
    if (b < a) std::swap(a, b);
    uint64_t span = static_cast<uint64_t>(b - a) + 1;
    if (span == 0) return static_cast<long long>(next());
    return a + static_cast<long long>(next() % span);
}

}  // namespace bh
