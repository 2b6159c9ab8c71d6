// The analytics and attribution services of the desktop: each event becomes one JSON line appended
// to a file in the user data folder and flushed at once, so a user or a test can read it while the
// app runs. Without a file the lines are only kept in memory.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ads::sdk {

using EventValue = std::variant<std::string, double, int64_t, bool>;
using EventParams = std::vector<std::pair<std::string, EventValue>>; // written in this order

class JsonLines {
public:
    explicit JsonLines(std::string path = {}) : path_(std::move(path)) {}
    void setPath(std::string path) { path_ = std::move(path); }
    [[nodiscard]] const std::string& path() const { return path_; }
    // Appends and flushes one line; a failed write is logged once per path and the line is kept.
    void append(const std::string& line);
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

private:
    std::string path_;
    std::vector<std::string> lines_; // the latest, for the dump and tests
    bool warned_ = false;
};

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    explicit Analytics(std::string path = {}) : out_(std::move(path)) {}
    // {"event": name, "params": {...}} with the parameters in the order given.
    void logEvent(const std::string& name, const EventParams& params = {});
    [[nodiscard]] JsonLines& out() { return out_; }

private:
    JsonLines out_;
};

struct AdRevenue {
    std::string source; // the mediation platform's identifier
    double revenue = 0.0;
    std::string currency = "USD";
    std::string network, adUnit, placement;
};

class Attribution {
public:
    static constexpr const char* kFileName = "attribution.jsonl";
    explicit Attribution(std::string path = {}) : out_(std::move(path)) {}
    // The app token identifies the app to the service; it is kept, never written or logged.
    void initialize(const std::string& appToken, int environment, int logLevel);
    [[nodiscard]] bool initialized() const { return initialized_; }
    // Before initialize() a report is refused and logged.
    void trackAdRevenue(const AdRevenue& revenue);
    [[nodiscard]] JsonLines& out() { return out_; }

private:
    JsonLines out_;
    std::string appToken_;
    bool initialized_ = false;
};

} // namespace ads::sdk
