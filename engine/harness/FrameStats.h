// Frame cost statistics for --stats: percentiles of the update, physics and render phases.
#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace zen::harness {

struct Percentiles {
    double p50 = 0, p99 = 0, max = 0;
};

[[nodiscard]] Percentiles percentiles(std::vector<double> values);
[[nodiscard]] double peakRssMb();
// {"frames", "update_ms": {"p50","p99","max"}, "physics_ms": {...}, "render_ms": {...}, "peak_rss_mb"}
[[nodiscard]] std::string frameStatsJson(const std::vector<FrameCost>& costs);
// The same for a long session: percentiles over the engine's window of latest frames, the frame count
// and each maximum over the whole session.
[[nodiscard]] std::string frameStatsJson(const std::vector<FrameCost>& recent, const FrameCostTotals& totals);

} // namespace zen::harness
