#pragma once
// What every benchmark measures with: the median of its samples and the time of one run of a step.

#include <algorithm>
#include <chrono>
#include <vector>

namespace medida {

// The median of the samples (the mean of the two middle ones for an even count); 0 without samples.
inline double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Seconds one call of `f` takes.
template <typename F>
double cronometre(F &&f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace medida
