/*
 * Turns the plugin's JSON texts into checked values and writes an ad record back as JSON. Both
 * object readers go through parseObject, which bounds the size and refuses anything but an object,
 * and then check member by member. They differ in strictness: an ad record survives bad optional
 * members, which are added to problems, while a revenue message with one bad member is refused
 * whole. Nothing here keeps state between calls.
 */
#include "ads/NativeAdData.h"

#include "engine/services/Opener.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <limits>

namespace ads {
namespace {

using nlohmann::json;

constexpr size_t kMaxJson = 16 * 1024;
constexpr size_t kMaxText = 1024;

// The third argument of parse turns exceptions off, so bad JSON comes back as a discarded value
// and becomes an Error here. The size test comes first, so an oversized text is not parsed at all.
zen::Result<json> parseObject(std::string_view text, const char* where) {
    if (text.size() > kMaxJson)
        return zen::Error{"longer than " + std::to_string(kMaxJson) + " characters", where};
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded())
        return zen::Error{"not valid JSON", where};
    if (!j.is_object())
        return zen::Error{"expected a JSON object, got " + std::string(j.type_name()), where};
    return j;
}

// A missing key is no problem and leaves the default. The type is tested before the length because
// get would throw on a number. The limit counts bytes, so accented text reaches it sooner.
void text(const json& obj, const char* key, std::string& out, std::vector<zen::Error>& problems) {
    auto it = obj.find(key);
    if (it == obj.end())
        return;
    if (!it->is_string() || it->get<std::string>().size() > kMaxText) {
        problems.push_back({std::string(key) + ": expected a text of at most " + std::to_string(kMaxText) +
                                " characters, got " + std::string(it->type_name()) + "; left empty",
                            "native ad record"});
        return;
    }
    out = it->get<std::string>();
}

} // namespace

std::string NativeAdData::toJson() const {
    // ordered_json keeps the order of insertion; plain json would sort the keys.
    nlohmann::ordered_json j;
    j["id"] = id;
    j["title"] = title;
    j["advertiser"] = advertiser;
    j["body"] = body;
    j["cta"] = cta;
    j["rating"] = rating;
    j["icon"] = icon;
    j["img"] = img;
    if (!url.empty())
        j["url"] = url;
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw on them.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

zen::Result<NativeAdData> parseNativeAdData(std::string_view jsonText, std::vector<zen::Error>& problems) {
    auto parsed = parseObject(jsonText, "native ad record");
    if (!parsed)
        return parsed.error();
    const json& j = parsed.value();
    NativeAdData d;
    auto id = j.find("id");
    // An unsigned value too big for long long wraps: 18446744073709551615 reads as -1 and would
    // pass both range tests, so the unsigned test refuses it. 7.0 is a float to the library and is
    // refused as well.
    if (id == j.end() || !id->is_number_integer() || id->get<long long>() < std::numeric_limits<int>::min() ||
        id->get<long long>() > std::numeric_limits<int>::max() ||
        (id->is_number_unsigned() && id->get<unsigned long long>() > std::numeric_limits<int>::max()))
        return zen::Error{"expected an integer \"id\"", "native ad record"};
    d.id = static_cast<int>(id->get<long long>());
    text(j, "title", d.title, problems);
    text(j, "advertiser", d.advertiser, problems);
    text(j, "body", d.body, problems);
    text(j, "cta", d.cta, problems);
    text(j, "icon", d.icon, problems);
    text(j, "img", d.img, problems);
    if (auto r = j.find("rating"); r != j.end()) {
        // NaN stands for "not a number", so a text and a rating of 5.1 end in the same problem
        // branch.
        const double v = r->is_number() ? r->get<double>() : std::nan("");
        if (std::isfinite(v) && v >= 0.0 && v <= 5.0)
            d.rating = v;
        else
            problems.push_back({"rating: expected a number from 0 to 5; left 0", "native ad record"});
    }
    // Held in a local until the opener accepts it, so d.url never carries a refused address.
    std::string url;
    text(j, "url", url, problems);
    if (!url.empty()) {
        if (zen::Status allowed = zen::Opener::check(url); allowed)
            d.url = url;
        else
            problems.push_back(
                {"url: " + allowed.error().what + "; the ad leads nowhere", "native ad record"});
    }
    return d;
}

zen::Result<sdk::AdInfo> parseNativeAdRevenue(std::string_view jsonText) {
    auto parsed = parseObject(jsonText, "native ad revenue");
    if (!parsed)
        return parsed.error();
    const json& j = parsed.value();
    sdk::AdInfo info;
    // Each pair ties a JSON key to the field it fills. These texts may be missing, but the revenue
    // below may not.
    for (auto [key, out] :
         {std::pair{"networkName", &info.networkName}, std::pair{"adUnitId", &info.adUnitId},
          std::pair{"format", &info.format}, std::pair{"placement", &info.placement}}) {
        auto it = j.find(key);
        if (it == j.end())
            continue;
        if (!it->is_string() || it->get<std::string>().size() > kMaxText)
            return zen::Error{std::string(key) + ": expected a short text", "native ad revenue"};
        *out = it->get<std::string>();
    }
    auto rev = j.find("revenue");
    if (rev == j.end() || !rev->is_number() || !std::isfinite(rev->get<double>()) || rev->get<double>() < 0.0)
        return zen::Error{"revenue: expected a number of 0 or more", "native ad revenue"};
    info.revenue = rev->get<double>();
    return info;
}

zen::Result<bool> parsePluginBool(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    std::string lower;
    // Eight characters are enough to tell a longer text from "false", so a long one is not lowered
    // whole. " FALSE " is trimmed to five characters and gives false.
    for (char c : text.substr(0, 8))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text.size() <= 5 && lower == "true")
        return true;
    if (text.size() <= 5 && lower == "false")
        return false;
    return zen::Error{"expected \"true\" or \"false\"", "OnCompleLoadNativeAd"};
}

} // namespace ads
