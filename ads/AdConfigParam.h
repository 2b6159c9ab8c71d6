// AdConfigParam: the pacing parameters of the remote-configuration key "AdConfigParam", and the
// checked readers of that key and of "TestDevices". The remote side is untrusted: each member is
// checked on its own, and a bad one keeps its default and is reported.
#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace ads {

struct AdConfigParam {
    int interGap = 25;    // s of game time between interstitials, and after any full-screen ad
    int appOpenGap = 20;  // s between app-open ads, and after any full-screen ad
    int collapseGap = 20; // s from closing a collapsible ad to the next
    bool showNative = false;
    bool showCollapse = false;
    float baitRate = 0.f; // growth of the bait probability per collapsible ad, 0..1
    bool showInter = true;

    [[nodiscard]] std::string toJson() const;
    friend bool operator==(const AdConfigParam&, const AdConfigParam&) = default;
};

// Empty text (the key holds nothing) gives the defaults without a problem.
[[nodiscard]] AdConfigParam parseAdConfigParam(std::string_view text, std::vector<zen::Error>& problems);

// A JSON array of advertising-id strings; entries that are not short texts are skipped and reported.
[[nodiscard]] std::vector<std::string> parseTestDevices(std::string_view text,
                                                        std::vector<zen::Error>& problems);

} // namespace ads
