#pragma once
// Timing the engine beside a bare counterpart: alternating blocks, each side starting every
// other block, so both see the same load on the machine at the same time.
#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace bench_side {

using Clock = std::chrono::steady_clock;

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]));
}

inline double Min(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

struct Blocks {
    int count;    // blocks of each side
    int perBlock; // calls in a block
};

// Times `engine` and `bare` in alternating blocks; returns the two totals in milliseconds.
template <class E, class B>
std::pair<double, double> Interleave(Blocks blocks, E&& engine, B&& bare) {
    double engineMs = 0, bareMs = 0;
    for (int block = 0; block < blocks.count; ++block) {
        for (int side = 0; side < 2; ++side) {
            const bool engineTurn = (side == 0) == (block % 2 == 0);
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < blocks.perBlock; ++i) engineTurn ? engine() : bare();
            (engineTurn ? engineMs : bareMs) += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    }
    return {engineMs, bareMs};
}

} // namespace bench_side
