#include "ads/AdConfigParam.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace ads {
namespace {

using nlohmann::json;

constexpr size_t kMaxText = 16 * 1024;
constexpr size_t kMaxTestDevices = 256;
constexpr size_t kMaxIdLength = 64;
constexpr const char* kWhere = "remote config 'AdConfigParam'";

std::string shown(const json& v) {
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    return s.size() > 60 ? s.substr(0, 60) + "..." : s;
}

void gap(const json& obj, const char* key, int& out, std::vector<zen::Error>& problems) {
    auto it = obj.find(key);
    if (it == obj.end())
        return;
    if (!it->is_number_integer()) {
        problems.push_back({std::string(key) + ": expected whole seconds, got " +
                                std::string(it->type_name()) + " " + shown(*it) + "; keeping " +
                                std::to_string(out),
                            kWhere});
        return;
    }
    const bool huge =
        it->is_number_unsigned() &&
        it->get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max());
    const long long v = huge ? -1 : it->get<long long>();
    if (v < 0 || v > std::numeric_limits<int>::max()) {
        problems.push_back({std::string(key) + ": expected 0 to " +
                                std::to_string(std::numeric_limits<int>::max()) + " seconds, got " +
                                shown(*it) + "; keeping " + std::to_string(out),
                            kWhere});
        return;
    }
    out = static_cast<int>(v);
}

void flag(const json& obj, const char* key, bool& out, std::vector<zen::Error>& problems) {
    auto it = obj.find(key);
    if (it == obj.end())
        return;
    if (!it->is_boolean()) {
        problems.push_back({std::string(key) + ": expected true or false, got " +
                                std::string(it->type_name()) + " " + shown(*it) + "; keeping " +
                                (out ? "true" : "false"),
                            kWhere});
        return;
    }
    out = it->get<bool>();
}

} // namespace

std::string AdConfigParam::toJson() const {
    nlohmann::ordered_json j;
    j["interGap"] = interGap;
    j["appOpenGap"] = appOpenGap;
    j["collapseGap"] = collapseGap;
    j["showNative"] = showNative;
    j["showCollapse"] = showCollapse;
    j["baitRate"] = baitRate;
    j["showInter"] = showInter;
    return j.dump();
}

AdConfigParam parseAdConfigParam(std::string_view text, std::vector<zen::Error>& problems) {
    AdConfigParam p;
    if (text.empty())
        return p;
    if (text.size() > kMaxText) {
        problems.push_back(
            {"longer than " + std::to_string(kMaxText) + " characters; using the defaults", kWhere});
        return p;
    }
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        problems.push_back({"not valid JSON; using the defaults", kWhere});
        return p;
    }
    if (!root.is_object()) {
        problems.push_back(
            {"expected a JSON object, got " + std::string(root.type_name()) + "; using the defaults",
             kWhere});
        return p;
    }
    gap(root, "interGap", p.interGap, problems);
    gap(root, "appOpenGap", p.appOpenGap, problems);
    gap(root, "collapseGap", p.collapseGap, problems);
    flag(root, "showNative", p.showNative, problems);
    flag(root, "showCollapse", p.showCollapse, problems);
    flag(root, "showInter", p.showInter, problems);
    if (auto it = root.find("baitRate"); it != root.end()) {
        const double v = it->is_number() ? it->get<double>() : std::nan("");
        if (!std::isfinite(v) || v < 0.0 || v > 1.0)
            problems.push_back({"baitRate: expected a number from 0 to 1, got " + shown(*it) + "; keeping " +
                                    std::to_string(p.baitRate),
                                kWhere});
        else
            p.baitRate = static_cast<float>(v);
    }
    return p;
}

std::vector<std::string> parseTestDevices(std::string_view text, std::vector<zen::Error>& problems) {
    constexpr const char* where = "remote config 'TestDevices'";
    std::vector<std::string> ids;
    if (text.empty())
        return ids;
    const json root = text.size() > kMaxText ? json(nullptr) : json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_array()) {
        problems.push_back({"expected a JSON array of advertising ids; no test devices", where});
        return ids;
    }
    for (size_t i = 0; i < root.size(); ++i) {
        const json& e = root[i];
        if (ids.size() == kMaxTestDevices) {
            problems.push_back(
                {"more than " + std::to_string(kMaxTestDevices) + " ids; the rest skipped", where});
            break;
        }
        if (!e.is_string() || e.get<std::string>().empty() || e.get<std::string>().size() > kMaxIdLength) {
            problems.push_back({"entry " + std::to_string(i) + ": expected an id of 1 to " +
                                    std::to_string(kMaxIdLength) + " characters, got " + shown(e) +
                                    "; skipped",
                                where});
            continue;
        }
        ids.push_back(e.get<std::string>());
    }
    return ids;
}

} // namespace ads
