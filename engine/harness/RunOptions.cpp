/*
 * Turns the text of the --pref, --size and --quality flags into typed values. Each parser depends
 * only on its argument and returns either the finished value or an Error that quotes the rejected
 * text and names the flag. Nothing is trimmed or repaired, so a stray space in a number or a size
 * is an error.
 */
#include "engine/harness/RunOptions.h"

#include "engine/render/QualitySettings.h"

#include <charconv>
#include <cmath>

namespace zen::harness {

Result<PrefAssignment> parsePrefAssignment(const std::string& text) {
    // The first '=' ends the key, so a string value may hold more of them: "name=s:a=b" gives key
    // "name" and body "a=b".
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        return Error{"'" + text +
                         "' is not KEY=VALUE (expected e.g. isOnSound=i:1, volume=f:0.5, name=s:text)",
                     "--pref"};
    PrefAssignment a;
    a.key = text.substr(0, eq);
    std::string value = text.substr(eq + 1);
    // A bare prefix passes here: "name=s:" stores an empty string, while "i:" and "f:" fail below
    // on their empty body.
    if (value.size() < 2 || value[1] != ':')
        return Error{"value of '" + a.key + "' needs a type prefix i:, f: or s: (got '" + value + "')",
                     "--pref"};
    std::string body = value.substr(2);
    const char* b = body.data();
    const char* e = body.data() + body.size();
    switch (value[0]) {
    case 'i': {
        int i = 0;
        auto [end, ec] = std::from_chars(b, e, i);
        // from_chars stops at the first character that does not fit, so "3x" parses as 3 and only
        // the end check rejects it.
        if (ec != std::errc() || end != e || body.empty())
            return Error{"'" + body + "' is not a whole number for '" + a.key + "'", "--pref"};
        a.value = PrefValue{PrefType::Int, i, 0.0, {}};
        return a;
    }
    case 'f': {
        double f = 0;
        auto [end, ec] = std::from_chars(b, e, f);
        // from_chars also accepts "inf" and "nan", hence the finite check.
        if (ec != std::errc() || end != e || body.empty() || !std::isfinite(f))
            return Error{"'" + body + "' is not a number for '" + a.key + "'", "--pref"};
        a.value = PrefValue{PrefType::Float, 0, f, {}};
        return a;
    }
    case 's':
        a.value = PrefValue{PrefType::String, 0, 0.0, body};
        return a;
    default:
        return Error{"type prefix '" + value.substr(0, 2) + "' of '" + a.key + "' (expected i:, f: or s:)",
                     "--pref"};
    }
}

Result<std::pair<int, int>> parseSize(const std::string& text) {
    size_t x = text.find('x');
    int w = 0, h = 0;
    if (x != std::string::npos) {
        auto [e1, c1] = std::from_chars(text.data(), text.data() + x, w);
        auto [e2, c2] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
        // Both numbers must fill their side of the first 'x', so "720x1280x2" fails: the second
        // number stops before the end.
        if (c1 == std::errc() && c2 == std::errc() && e1 == text.data() + x &&
            e2 == text.data() + text.size() && w >= 16 && h >= 16 && w <= 8192 && h <= 8192)
            return std::make_pair(w, h);
    }
    return Error{"'" + text + "' is not WIDTHxHEIGHT between 16 and 8192 (expected e.g. 720x1280)", "--size"};
}

Result<int> parseQuality(const std::string& text) {
    if (text == "low")
        return QualitySettings::kLow;
    if (text == "high")
        return QualitySettings::kHigh;
    return Error{"'" + text + "' is not a quality level (expected low or high)", "--quality"};
}

} // namespace zen::harness
