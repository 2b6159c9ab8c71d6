// The log: printf-style, one channel per folder, levels error..debug; sinks for stderr, a file and
// the in-memory tail that the state dump reports.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace zen {

enum class LogLevel { Error = 0, Warn = 1, Info = 2, Debug = 3 };

struct LogLine {
    LogLevel level;
    std::string channel;
    std::string text;
};

class Log {
public:
    static void write(LogLevel level, const char* channel, const char* fmt, ...)
        __attribute__((format(printf, 3, 4)));
    static void writeV(LogLevel level, const char* channel, const char* fmt, va_list args);

    // Lines above this level are dropped for every sink.
    static void setLevel(LogLevel level);
    static LogLevel level();
    static void setEchoToStderr(bool echo);
    [[nodiscard]] static bool openFile(const std::string& path);
    static void closeFile();

    // The last lines, formatted "[level] channel: text", kept for the state dump.
    [[nodiscard]] static std::vector<std::string> recent();
    static void clearRecent();

    // A test or tool may watch every line; returns an id for removeListener.
    static int addListener(std::function<void(const LogLine&)> listener);
    static void removeListener(int id);

    [[nodiscard]] static const char* levelName(LogLevel level);
    [[nodiscard]] static std::string format(const LogLine& line);
};

} // namespace zen

#define ZEN_LOG_ERROR(channel, ...) ::zen::Log::write(::zen::LogLevel::Error, channel, __VA_ARGS__)
#define ZEN_LOG_WARN(channel, ...) ::zen::Log::write(::zen::LogLevel::Warn, channel, __VA_ARGS__)
#define ZEN_LOG_INFO(channel, ...) ::zen::Log::write(::zen::LogLevel::Info, channel, __VA_ARGS__)
#define ZEN_LOG_DEBUG(channel, ...)                                                                          \
    do {                                                                                                     \
        if (::zen::Log::level() >= ::zen::LogLevel::Debug)                                                   \
            ::zen::Log::write(::zen::LogLevel::Debug, channel, __VA_ARGS__);                                 \
    } while (0)
