/*
 * Gives each ad format the fixed lower-case name that event data and log lines carry; a value
 * outside the enum yields "unknown".
 */
#include "ads/sdk/AdPresenter.h"

namespace ads::sdk {

const char* formatName(AdFormat format) {
    switch (format) {
    case AdFormat::AppOpen:
        return "app_open";
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::Native:
        return "native";
    case AdFormat::Collapsible:
        return "collapsible";
    }
    return "unknown";
}

} // namespace ads::sdk
