/*
 * Turns per-frame costs into percentiles and one line of JSON, along with the process's peak
 * memory. The overload without totals derives them from its own frames and hands over to the other
 * one.
 */
#include "engine/harness/FrameStats.h"

#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>

namespace zen::harness {

Percentiles percentiles(std::vector<double> v) {
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    auto at = [&](double q) {
        // Nearest rank, so the result is a value that really occurred: among 10 values p50 is the
        // 5th smallest (index 4) and p99 the 10th (index 9). The early return for an empty list
        // keeps v.back() and the index valid.
        size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size()))) - 1;
        return v[std::min(i, v.size() - 1)];
    };
    return {at(0.5), at(0.99), v.back()};
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

std::string frameStatsJson(const std::vector<FrameCost>& costs) {
    FrameCostTotals totals;
    totals.frames = costs.size();
    for (const FrameCost& c : costs) {
        totals.worst.updateMs = std::max(totals.worst.updateMs, c.updateMs);
        totals.worst.physicsMs = std::max(totals.worst.physicsMs, c.physicsMs);
        totals.worst.renderMs = std::max(totals.worst.renderMs, c.renderMs);
    }
    return frameStatsJson(costs, totals);
}

std::string frameStatsJson(const std::vector<FrameCost>& recent, const FrameCostTotals& totals) {
    std::vector<double> update, physics, render;
    for (const FrameCost& c : recent) {
        update.push_back(c.updateMs);
        physics.push_back(c.physicsMs);
        render.push_back(c.renderMs);
    }
    auto pj = [](Percentiles p, double worst) {
        // Taking the larger of the two keeps max from falling below the percentiles of the recent
        // frames, whatever the totals hold.
        return nlohmann::json{{"p50", p.p50}, {"p99", p.p99}, {"max", std::max(p.max, worst)}};
    };
    nlohmann::json j = {{"frames", std::max<uint64_t>(totals.frames, recent.size())},
                        {"update_ms", pj(percentiles(update), totals.worst.updateMs)},
                        {"physics_ms", pj(percentiles(physics), totals.worst.physicsMs)},
                        {"render_ms", pj(percentiles(render), totals.worst.renderMs)},
                        {"peak_rss_mb", peakRssMb()}};
    return j.dump();
}

} // namespace zen::harness
