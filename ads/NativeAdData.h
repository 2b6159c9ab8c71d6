// NativeAdData: one loaded native ad as the native-ad plugin describes it in JSON, and the checked
// readers of the plugin's JSON messages (the ad record and its revenue).
#pragma once

#include "ads/sdk/MediationSdk.h"
#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace ads {

struct NativeAdData {
    int id = 0;
    std::string title;
    std::string advertiser;
    std::string body;
    std::string cta;
    double rating = 0.0;
    std::string icon;
    std::string img;
    std::string url; // where a press on the ad leads; empty: nowhere outside the app

    // The members above as JSON, in this order ("url" only when set).
    [[nodiscard]] std::string toJson() const;
};

// A record that is not a JSON object or has no integer "id" is an error; any other member of the
// wrong type (or too long, or a url the opener would refuse) keeps its default and adds a problem.
[[nodiscard]] zen::Result<NativeAdData> parseNativeAdData(std::string_view json,
                                                          std::vector<zen::Error>& problems);

// The plugin's revenue message: {"networkName", "adUnitId", "format", "placement", "revenue"}; the
// revenue must be a finite number of 0 or more.
[[nodiscard]] zen::Result<sdk::AdInfo> parseNativeAdRevenue(std::string_view json);

// The plugin's "true"/"false" texts (any case, blanks around allowed); anything else is an error.
[[nodiscard]] zen::Result<bool> parsePluginBool(std::string_view text);

} // namespace ads
