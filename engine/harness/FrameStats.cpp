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
    std::vector<double> update, physics, render;
    for (const FrameCost& c : costs) {
        update.push_back(c.updateMs);
        physics.push_back(c.physicsMs);
        render.push_back(c.renderMs);
    }
    auto pj = [](const Percentiles& p) {
        return nlohmann::json{{"p50", p.p50}, {"p99", p.p99}, {"max", p.max}};
    };
    nlohmann::json j = {{"frames", costs.size()},
                        {"update_ms", pj(percentiles(update))},
                        {"physics_ms", pj(percentiles(physics))},
                        {"render_ms", pj(percentiles(render))},
                        {"peak_rss_mb", peakRssMb()}};
    return j.dump();
}

} // namespace zen::harness
