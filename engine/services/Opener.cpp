/*
 * Passes a web address or local path to xdg-open as one separate argument, once check() has
 * accepted it. check() tests emptiness, length, control characters and a leading dash first, then
 * takes either an existing absolute path or an address whose scheme picks the remaining tests.
 * open() logs refusals, calls the launcher and remembers only targets whose launch succeeded. The
 * launcher is injected, so the same checks run when nothing is really started.
 */
#include "engine/services/Opener.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <thread>

extern char** environ;

namespace zen {
namespace {

constexpr size_t kMaxLength = 8192;
Opener* gCurrent = nullptr;

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// For log lines: control characters shown as \xNN, long targets cut.
std::string printable(std::string_view s) {
    std::string out;
    for (unsigned char c : s.substr(0, 200)) {
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (s.size() > 200)
        out += "...";
    return out;
}

Status refuse(std::string why) {
    return Error{std::move(why), "opener"};
}

} // namespace

Opener::Launcher Opener::spawnLauncher() {
    return [](const std::vector<std::string>& argv) {
        if (argv.empty())
            return false;
        // posix_spawn takes char* const[]: give it copies it may treat as its own.
        std::vector<std::vector<char>> copies;
        std::vector<char*> args;
        // The + 1 copies the terminating zero too, since each buffer is read as a C string.
        for (const std::string& a : argv)
            copies.emplace_back(a.c_str(), a.c_str() + a.size() + 1);
        for (auto& c : copies)
            args.push_back(c.data());
        args.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
            return false;
        // waitpid blocks until the child exits, so it gets its own thread; without it the finished
        // child would stay a zombie. The exit status is dropped, so true means started, not that
        // the target was shown.
        std::thread([pid] {
            int status = 0;
            waitpid(pid, &status, 0);
        }).detach();
        return true;
    };
}

Opener::Opener(Launcher launcher) : launcher_(std::move(launcher)) {}

Status Opener::check(std::string_view t) {
    if (t.empty())
        return refuse("empty target");
    if (t.size() > kMaxLength)
        return refuse("target of " + std::to_string(t.size()) + " characters, expected at most " +
                      std::to_string(kMaxLength));
    // Catches an embedded zero byte as well, which would cut the argument short; bytes from 0x80
    // up pass, so UTF-8 names are accepted.
    for (size_t i = 0; i < t.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (c < 0x20 || c == 0x7f)
            return refuse("control character at position " + std::to_string(i));
    }
    if (t.front() == '-')
        return refuse("starts with '-', which the opener would read as an option");
    if (t.front() == '/') {
        std::error_code ec;
        // The error_code form does not throw, and a failed lookup counts as not existing. A
        // directory passes too.
        if (!std::filesystem::exists(std::filesystem::path(t), ec))
            return refuse("no such file");
        return okStatus();
    }
    size_t colon = t.find(':');
    // A scheme is a letter followed by letters, digits, '+', '-' or '.': "mailto:x" has its colon
    // at 6 and passes, "a b:c" fails at the space and ":x" has no scheme.
    bool schemeOk =
        colon != std::string_view::npos && colon > 0 && std::isalpha(static_cast<unsigned char>(t[0]));
    for (size_t i = 1; schemeOk && i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        schemeOk = std::isalnum(c) || c == '+' || c == '-' || c == '.';
    }
    if (!schemeOk)
        return refuse("neither an address with a scheme nor an absolute path");
    const std::string scheme = lower(t.substr(0, colon));
    const std::string_view rest = t.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//")
            return refuse(scheme + " address without '//'");
        // For "//host/a" the slash is at 6, so 6 - 2 = 4 characters are taken: "host". With no
        // delimiter, npos - 2 still lies past the end and substr takes the rest.
        std::string_view host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        if (host.empty())
            return refuse(scheme + " address without a host");
        return okStatus();
    }
    if (scheme == "mailto")
        return rest.empty() ? refuse("mailto without an address") : okStatus();
    if (scheme == "file") {
        // Only this machine: file:///path or file://localhost/path.
        std::string_view path = rest.substr(0, 2) == "//" ? rest.substr(2) : std::string_view();
        // Drops the 9 letters of the host name; "localhostx/a" leaves "x/a", which the next test
        // refuses for not beginning with '/'.
        if (lower(path.substr(0, 9)) == "localhost")
            path.remove_prefix(9);
        if (path.empty() || path.front() != '/')
            return refuse("file address that is not a local absolute path");
        return okStatus();
    }
    return refuse("scheme '" + scheme +
                  "' is not allowed (expected http, https, mailto, file or an absolute path)");
}

Status Opener::open(std::string_view target) {
    Status ok = check(target);
    if (!ok) {
        ZEN_LOG_WARN("services", "refused to open '%s': %s", printable(target).c_str(),
                     ok.error().what.c_str());
        return ok;
    }
    // "--" would be safer still, but xdg-open takes no end-of-options marker; the '-' check covers it.
    const std::vector<std::string> argv = {"xdg-open", std::string(target)};
    // An empty launcher counts as a failed start; testing it first avoids the exception an empty
    // std::function throws when called.
    if (!launcher_ || !launcher_(argv)) {
        ZEN_LOG_ERROR("services", "could not start xdg-open for '%s'", printable(target).c_str());
        return Error{"could not start xdg-open", "opener"};
    }
    opened_.emplace_back(target);
    ZEN_LOG_INFO("services", "opened '%s'", printable(target).c_str());
    return okStatus();
}

Opener& Opener::current() {
    static Opener builtIn;
    return gCurrent ? *gCurrent : builtIn;
}

void Opener::setCurrent(Opener* opener) {
    gCurrent = opener;
}

} // namespace zen
