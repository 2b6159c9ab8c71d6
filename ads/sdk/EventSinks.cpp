/*
 * Turns analytics and attribution reports into single JSON lines. Analytics and Attribution each
 * build an ordered object, pass numbers through toJson where they may not be finite, and hand the
 * text to their own JsonLines, which keeps the newest lines in memory and appends to a file when a
 * path is set. Attribution takes revenue only after its initialize has run.
 */
#include "ads/sdk/EventSinks.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace ads::sdk {
namespace {

constexpr size_t kKeptLines = 64;

nlohmann::ordered_json toJson(const EventValue& v) {
    return std::visit(
        [](const auto& x) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(x)>;
            // JSON has no NaN or infinity, so such a double becomes null; the other types keep
            // their own JSON type.
            if constexpr (std::is_same_v<T, double>)
                return std::isfinite(x) ? nlohmann::ordered_json(x) : nlohmann::ordered_json(nullptr);
            else
                return x;
        },
        v);
}

} // namespace

void JsonLines::append(const std::string& line) {
    if (lines_.size() == kKeptLines)
        lines_.erase(lines_.begin());
    lines_.push_back(line);
    if (path_.empty())
        return;
    // Binary mode stops Windows from turning the newline into two characters.
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (!out && !warned_) {
        warned_ = true;
        ZEN_LOG_WARN("ads", "cannot append to '%s'; events stay in memory only", path_.c_str());
    }
}

void Analytics::logEvent(const std::string& name, const EventParams& params) {
    nlohmann::ordered_json j;
    j["event"] = name;
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // A repeated key keeps its first position but takes the last value.
    for (const auto& [key, value] : params)
        p[key] = toJson(value);
    j["params"] = std::move(p);
    // The indent of -1 keeps the object on one line; invalid UTF-8 is replaced, where the default
    // handler would throw.
    out_.append(j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void Attribution::initialize(const std::string& appToken, int environment, int logLevel) {
    appToken_ = appToken;
    initialized_ = true;
    nlohmann::ordered_json j;
    j["event"] = "initialize";
    j["environment"] = environment;
    j["logLevel"] = logLevel;
    j["appTokenSet"] = !appToken.empty();
    out_.append(j.dump());
}

void Attribution::trackAdRevenue(const AdRevenue& r) {
    if (!initialized_) {
        ZEN_LOG_WARN("ads", "ad revenue reported before the attribution service was initialised; dropped");
        return;
    }
    nlohmann::ordered_json j;
    j["event"] = "ad_revenue";
    j["source"] = r.source;
    j["revenue"] = toJson(r.revenue);
    j["currency"] = r.currency;
    j["network"] = r.network;
    j["adUnit"] = r.adUnit;
    j["placement"] = r.placement;
    out_.append(j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace ads::sdk
