/*
 * Turns one fetch of the remote source into text values that callers read by key. onStart hands
 * the in-app defaults to a RemoteConfigService and starts the fetch; onUpdate polls until an
 * outcome arrives, activates a success, then publishes the merged keys through GenerateKeys. The
 * typed getters re-read their text on each call and parse it again only when it differs from the
 * last one. Event tracking is separate and passes straight to analytics_.
 */
#include "ads/RemoteConfigController.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <filesystem>

namespace ads {
namespace {
constexpr const char* kLog = "ads";

// Remote text goes into the log only cut short and without control characters.
std::string loggable(const std::string& s) {
    std::string out;
    for (unsigned char c : s.substr(0, 200))
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    return s.size() > 200 ? out + "..." : out;
}
} // namespace

std::string userDataFile(const char* name) {
    const std::string& prefs = zen::Prefs::current().path();
    if (prefs.empty() || prefs == ":memory:")
        return {};
    // A preferences path without a folder gives the bare name, relative to the working directory.
    const std::filesystem::path folder = std::filesystem::path(prefs).parent_path();
    return (folder.empty() ? std::filesystem::path(name) : folder / name).string();
}

void RemoteConfigController::onCreate() {
    Singleton::onCreate();
    analytics_.out().setPath(userDataFile(sdk::Analytics::kFileName));
}

void RemoteConfigController::onStart() {
    std::map<std::string, std::string> defaults;
    // A key listed twice keeps its last value.
    for (const DefaultRemoteConfigItem& item : defaultParams)
        defaults[item.key] = item.value;
    service_ = std::make_unique<RemoteConfigService>(source, fetchTimeoutSeconds);
    service_->setDefaults(std::move(defaults));
    ZEN_LOG_DEBUG(kLog, "FetchDataAsync (%s)",
                  source.empty() ? "no remote configuration given"
                                 : RemoteConfigService::printable(source).c_str());
    service_->fetchAsync();
}

void RemoteConfigController::onUpdate() {
    // poll() returns true once per fetch, and keysGenerated then stops further polling, so the
    // keys are generated a single time.
    if (!service_ || keysGenerated || !service_->poll())
        return;
    ZEN_LOG_DEBUG(kLog, "FetchComplete");
    // Stays valid through activate(), which copies the fetched values instead of moving them.
    const FetchResult& r = service_->lastFetch();
    for (const zen::Error& p : r.problems)
        ZEN_LOG_WARN(kLog, "%s", p.text().c_str());
    switch (r.status) {
    case FetchStatus::Success:
        service_->activate();
        break;
    case FetchStatus::Pending:
        ZEN_LOG_ERROR(kLog, "Fetch pending! %s; using the defaults", r.error.c_str());
        break;
    default:
        // Running without a source is an ordinary case, so it is logged at debug level, not as an
        // error.
        if (source.empty())
            ZEN_LOG_DEBUG(kLog, "Fetch failed! %s; using the defaults", r.error.c_str());
        else
            ZEN_LOG_ERROR(kLog, "Fetch failed! %s: %s; using the defaults",
                          RemoteConfigService::printable(source).c_str(), r.error.c_str());
        break;
    }
    // Runs after a failure or timeout too, so listeners waiting on OnGeneratedKeys still go on,
    // with the defaults.
    GenerateKeys();
}

void RemoteConfigController::GenerateKeys() {
    remoteConfigs.clear();
    for (const std::string& key : service_->keys()) {
        std::string value = service_->getString(key);
        ZEN_LOG_DEBUG(kLog, "remote config %s = %s", loggable(key).c_str(), loggable(value).c_str());
        remoteConfigs[key] = std::move(value);
    }
    // Set before the event, so a handler that checks the flag or reads remoteConfigs finds both
    // complete.
    keysGenerated = true;
    OnGeneratedKeys.invoke();
}

std::string RemoteConfigController::GetRemoteConfigString(const std::string& key) const {
    // Before onStart there is no service yet, and the answer is empty, as for an unknown key.
    return service_ ? service_->getString(key) : std::string();
}

AdConfigParam RemoteConfigController::GetAdConfigParam() {
    std::string text = GetRemoteConfigString("AdConfigParam");
    // paramText_ starts empty, so the flag is what sends a first empty text through the parser
    // instead of returning an untouched param_.
    if (!paramParsed_ || text != paramText_) {
        std::vector<zen::Error> problems;
        param_ = parseAdConfigParam(text, problems);
        for (const zen::Error& p : problems)
            ZEN_LOG_WARN(kLog, "%s", p.text().c_str());
        paramText_ = std::move(text);
        paramParsed_ = true;
    }
    return param_;
}

std::vector<std::string> RemoteConfigController::GetTestDevices() {
    std::string text = GetRemoteConfigString("TestDevices");
    // Same caching as GetAdConfigParam: unchanged text returns the stored list without parsing or
    // logging again.
    if (!devicesParsed_ || text != devicesText_) {
        std::vector<zen::Error> problems;
        devices_ = parseTestDevices(text, problems);
        for (const zen::Error& p : problems)
            ZEN_LOG_WARN(kLog, "%s", p.text().c_str());
        devicesText_ = std::move(text);
        devicesParsed_ = true;
    }
    return devices_;
}

void RemoteConfigController::TrackEvent(const std::string& name) {
    analytics_.logEvent(name);
}

void RemoteConfigController::TrackEvent(const std::string& name, const std::string& parameterName,
                                        sdk::EventValue value) {
    analytics_.logEvent(name, {{parameterName, std::move(value)}});
}

void RemoteConfigController::TrackEvent(const std::string& name, const sdk::EventParams& parameters) {
    analytics_.logEvent(name, parameters);
}

void RemoteConfigController::inspect(zen::Inspector& out) const {
    out.field("keysGenerated", keysGenerated);
    zen::InspectObject values;
    for (const auto& [k, v] : remoteConfigs)
        values.emplace_back(k, v);
    out.field("remoteConfigs", std::move(values));
}

} // namespace ads
