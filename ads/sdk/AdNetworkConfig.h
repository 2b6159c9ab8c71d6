// AdNetworkConfig: how the local house-ad network behaves, read from "adnetwork.json" in the user
// data folder so that failed loads, growing retry waits and pacing can be watched on a desktop.
#pragma once

#include "ads/sdk/AdPresenter.h"
#include "engine/core/Result.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ads::sdk {

struct FormatBehaviour {
    float fillRate = 1.f;               // chance 0..1 that a load succeeds
    float latencySeconds = 1.f;         // real time from a load request to its answer
    std::vector<int> failureCodes{204}; // a failed load reports one of these, drawn evenly
    double revenue = 0.0;               // USD paid per impression
};

struct AdNetworkConfig {
    static constexpr const char* kFileName = "adnetwork.json";
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    std::string networkName = "Zentovo House Ads";
    float initSeconds = 0.5f;   // real time initialise() takes
    float rewardSeconds = 15.f; // the rewarded promo's countdown
    std::array<FormatBehaviour, 6> formats = defaults();

    [[nodiscard]] FormatBehaviour& of(AdFormat f) { return formats[static_cast<size_t>(f)]; }
    [[nodiscard]] const FormatBehaviour& of(AdFormat f) const { return formats[static_cast<size_t>(f)]; }
    [[nodiscard]] static std::array<FormatBehaviour, 6> defaults();
};

// Members missing keep their defaults; a malformed or out-of-range member keeps its default and
// adds a problem that names it. Text that is not a JSON object gives the defaults and one problem.
[[nodiscard]] AdNetworkConfig parseAdNetworkConfig(std::string_view text, const std::string& where,
                                                   std::vector<zen::Error>& problems);

// Reads `path` (at most kMaxFileBytes); a missing file is no problem, an unreadable one is.
[[nodiscard]] AdNetworkConfig loadAdNetworkConfig(const std::string& path, std::vector<zen::Error>& problems);

// The text a failed load reports with its code ("No fill" for 204).
[[nodiscard]] std::string failureMessage(int code);

} // namespace ads::sdk
