/*
 * Filters each message by level, formats it once and hands it to stderr, an optional file, a
 * bounded in-memory tail and the registered listeners. All of them hang off one shared state
 * object. The sinks are written under its mutex, while listeners run after it is released.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace zen {
namespace {

constexpr size_t kRecentLines = 400;

// The log is the one process-wide sink; a mutex keeps lines whole when a worker thread logs.
struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    bool echo = true;
    FILE* file = nullptr;
    std::deque<std::string> recent;
    std::vector<std::pair<int, std::function<void(const LogLine&)>>> listeners;
    int nextListener = 1;
};

// Built on first use, so logging also works from another file's static initialiser.
LogState& state() {
    static LogState s;
    return s;
}

} // namespace

const char* Log::levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Error:
        return "error";
    case LogLevel::Warn:
        return "warn";
    case LogLevel::Info:
        return "info";
    case LogLevel::Debug:
        return "debug";
    }
    return "?";
}

std::string Log::format(const LogLine& line) {
    return std::string("[") + levelName(line.level) + "] " + line.channel + ": " + line.text;
}

void Log::write(LogLevel level, const char* channel, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    writeV(level, channel, fmt, args);
    va_end(args);
}

void Log::writeV(LogLevel level, const char* channel, const char* fmt, va_list args) {
    LogState& s = state();
    // Higher numbers are less severe: at Info (2), a Debug line (3) stops here before any
    // formatting.
    if (level > s.level)
        return;
    char buffer[2048];
    // Longer messages are cut to 2047 characters plus the terminator.
    vsnprintf(buffer, sizeof buffer, fmt, args);
    LogLine line{level, channel ? channel : "", buffer};
    std::string text = format(line);

    // Callbacks are copied under the lock and called after it. The mutex is not recursive, so a
    // listener that logs or removes itself would otherwise deadlock. A listener removed by another
    // thread meanwhile can still receive this line.
    std::vector<std::function<void(const LogLine&)>> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.echo)
            fprintf(stderr, "%s\n", text.c_str());
        if (s.file) {
            fprintf(s.file, "%s\n", text.c_str());
            fflush(s.file);
        }
        s.recent.push_back(text);
        if (s.recent.size() > kRecentLines)
            s.recent.pop_front();
        for (auto& [id, fn] : s.listeners)
            listeners.push_back(fn);
    }
    for (auto& fn : listeners)
        fn(line);
}

void Log::setLevel(LogLevel level) {
    state().level = level;
}
LogLevel Log::level() {
    return state().level;
}
void Log::setEchoToStderr(bool echo) {
    state().echo = echo;
}

// Appends to an existing file. The previous file is closed first, so a failed open leaves no file
// sink at all.
bool Log::openFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file)
        fclose(s.file);
    s.file = fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::closeFile() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file)
        fclose(s.file);
    // The null pointer stops later writes and makes a second close harmless.
    s.file = nullptr;
}

std::vector<std::string> Log::recent() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return {s.recent.begin(), s.recent.end()};
}

void Log::clearRecent() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.recent.clear();
}

int Log::addListener(std::function<void(const LogLine&)> listener) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Ids count upwards and are not handed out again after removal.
    int id = s.nextListener++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::removeListener(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& p) { return p.first == id; });
}

} // namespace zen
