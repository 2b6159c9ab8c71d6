/*
 * Turns JSON settings text into an AdNetworkConfig that starts from built-in values and is
 * overwritten only by members that pass their checks. loadAdNetworkConfig reads the file and hands
 * its text to parseAdNetworkConfig, which uses Reader for the range-checked numbers. Text that is
 * too large, malformed or not an object yields the built-in settings whole, while one bad member
 * costs only itself. Rejected input is appended to the caller's problems list, so a config is
 * returned either way.
 */
#include "ads/sdk/AdNetworkConfig.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace ads::sdk {
namespace {

using nlohmann::json;

constexpr size_t kMaxFailureCodes = 32;
constexpr float kMaxLatency = 600.f;

std::string kind(const json& v) {
    return v.type_name();
}

// Holds references to the caller's path and problem list, so it must not outlive the parse call
// that makes it.
struct Reader {
    const std::string& where;
    std::vector<zen::Error>& problems;

    void problem(const std::string& member, const std::string& what) {
        problems.push_back(zen::Error{member + ": " + what, where});
    }

    // A number in lo..hi; anything else keeps `out` and is reported.
    template <class T>
    void number(const json& obj, const char* key, const std::string& member, T& out, double lo, double hi) {
        auto it = obj.find(key);
        // An absent key is not a problem: the default stands and nothing is reported.
        if (it == obj.end())
            return;
        if (!it->is_number()) {
            problem(member, "expected a number, got " + kind(*it) + "; keeping the default");
            return;
        }
        const double v = it->get<double>();
        // Both bounds are allowed. The finite test is separate because a NaN would pass both
        // comparisons. A fillRate of 1.5 against 0 to 1 is reported and leaves the old value in
        // place.
        if (!std::isfinite(v) || v < lo || v > hi) {
            std::ostringstream s;
            s << "expected a number from " << lo << " to " << hi << ", got " << it->dump()
              << "; keeping the default";
            problem(member, s.str());
            return;
        }
        out = static_cast<T>(v);
    }
};

} // namespace

// Slots are indexed by the AdFormat value, so each format's value must stay below the array size
// of 6.
std::array<FormatBehaviour, 6> AdNetworkConfig::defaults() {
    std::array<FormatBehaviour, 6> f;
    f[static_cast<size_t>(AdFormat::AppOpen)] = {0.9f, 1.0f, {204}, 0.004};
    f[static_cast<size_t>(AdFormat::Banner)] = {1.0f, 0.5f, {204}, 0.0005};
    f[static_cast<size_t>(AdFormat::Interstitial)] = {0.85f, 1.5f, {204, -1001}, 0.006};
    f[static_cast<size_t>(AdFormat::Rewarded)] = {0.8f, 2.0f, {204, -1001}, 0.012};
    f[static_cast<size_t>(AdFormat::Native)] = {0.9f, 1.0f, {204}, 0.002};
    f[static_cast<size_t>(AdFormat::Collapsible)] = {1.0f, 0.0f, {204}, 0.003};
    return f;
}

std::string failureMessage(int code) {
    switch (code) {
    case 204:
        return "No fill";
    case -1001:
        return "Network timed out";
    case -1009:
        return "No network connection";
    case -5001:
        return "Ad failed to load";
    default:
        // A code with no text of its own still shows its number: 7 gives "Load failed (code 7)".
        return "Load failed (code " + std::to_string(code) + ")";
    }
}

AdNetworkConfig parseAdNetworkConfig(std::string_view text, const std::string& where,
                                     std::vector<zen::Error>& problems) {
    AdNetworkConfig config;
    // Checked before parsing, so oversized text never reaches the JSON parser.
    if (text.size() > AdNetworkConfig::kMaxFileBytes) {
        problems.push_back({"larger than " + std::to_string(AdNetworkConfig::kMaxFileBytes) +
                                " bytes; using the built-in settings",
                            where});
        return config;
    }
    // The false turns parse exceptions off; malformed text comes back as a discarded value, tested
    // next.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        problems.push_back({"not valid JSON; using the built-in settings", where});
        return config;
    }
    if (!root.is_object()) {
        problems.push_back(
            {"expected a JSON object, got " + kind(root) + "; using the built-in settings", where});
        return config;
    }
    Reader r{where, problems};
    if (auto it = root.find("networkName"); it != root.end()) {
        if (it->is_string() && !it->get<std::string>().empty() && it->get<std::string>().size() <= 64)
            config.networkName = it->get<std::string>();
        else
            r.problem("networkName", "expected a text of 1 to 64 characters, got " +
                                         it->dump().substr(0, 80) + "; keeping the default");
    }
    r.number(root, "initSeconds", "initSeconds", config.initSeconds, 0.0, kMaxLatency);
    r.number(root, "rewardSeconds", "rewardSeconds", config.rewardSeconds, 1.0, 300.0);

    for (AdFormat f : {AdFormat::AppOpen, AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                       AdFormat::Native, AdFormat::Collapsible}) {
        const std::string name = formatName(f);
        auto it = root.find(name);
        if (it == root.end())
            continue;
        if (!it->is_object()) {
            r.problem(name, "expected an object, got " + kind(*it) + "; keeping the defaults");
            continue;
        }
        // A reference into config, so each accepted number below lands in the result at once.
        FormatBehaviour& b = config.of(f);
        r.number(*it, "fillRate", name + ".fillRate", b.fillRate, 0.0, 1.0);
        r.number(*it, "latency", name + ".latency", b.latencySeconds, 0.0, kMaxLatency);
        r.number(*it, "revenue", name + ".revenue", b.revenue, 0.0, 100.0);
        if (auto codes = it->find("failureCodes"); codes != it->end()) {
            // Codes are gathered apart from the config so that the list is replaced whole or not
            // at all: [204, "x"] keeps the default list, not just 204.
            std::vector<int> parsed;
            bool good = codes->is_array() && !codes->empty() && codes->size() <= kMaxFailureCodes;
            for (size_t i = 0; good && i < codes->size(); ++i) {
                const json& c = (*codes)[i];
                // Compared as long long before the cast, so 3000000000 is refused instead of being
                // squeezed into an int. A fractional form such as 204.0 is refused too, since JSON
                // reads it as a float.
                good = c.is_number_integer() && c.get<long long>() >= std::numeric_limits<int>::min() &&
                       c.get<long long>() <= std::numeric_limits<int>::max();
                if (good)
                    parsed.push_back(static_cast<int>(c.get<long long>()));
            }
            if (good)
                b.failureCodes = std::move(parsed);
            else
                r.problem(name + ".failureCodes", "expected an array of 1 to " +
                                                      std::to_string(kMaxFailureCodes) + " integers, got " +
                                                      codes->dump().substr(0, 80) + "; keeping the default");
        }
    }
    return config;
}

// A file that cannot be opened is normal and adds no problem; a failed read is reported. Both
// return the built-in settings.
AdNetworkConfig loadAdNetworkConfig(const std::string& path, std::vector<zen::Error>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {}; // no file: the built-in behaviour
    // One byte more than the limit, so an oversized file fills the buffer and trips the parser's
    // size check without being read whole.
    std::string text(AdNetworkConfig::kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail flags but not bad, so only a real read
    // error stops here.
    if (in.bad()) {
        problems.push_back({"cannot be read; using the built-in settings", path});
        return {};
    }
    // Drops the unread zero bytes, which would otherwise count towards the size limit and follow
    // the JSON: a 200-byte file leaves exactly 200 bytes.
    text.resize(static_cast<size_t>(in.gcount()));
    return parseAdNetworkConfig(text, path, problems);
}

} // namespace ads::sdk
