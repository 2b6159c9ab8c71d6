/*
 * Reads a JSON document of settings from a file or over HTTP and lays its values over the
 * defaults. fetchAsync starts a detached worker that runs fetchNow, which picks the reader by the
 * form of the source; both readers end in parseDocument. The worker leaves its result in a Shared
 * slot, guarded by a mutex and owned jointly with the service, and poll moves it to last_ or gives
 * up at the deadline. Fetched values become readable only after activate, so the order is
 * setDefaults, fetchAsync, poll until true, activate, then getString.
 */
#include "ads/RemoteConfigService.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>
#include <type_traits>

namespace ads {
namespace {

using nlohmann::json;

// A worker that outlives its timeout by this much is given up on; curl's own timeout normally ends it first.
constexpr double kGraceSeconds = 2.0;

// Lower-cases at most n leading characters; a shorter text is taken whole. The cast to unsigned
// char is needed because tolower is undefined for negative char values.
std::string lowerPrefix(std::string_view s, size_t n) {
    std::string out;
    for (char c : s.substr(0, n))
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

constexpr int kMaxDepth = 64;

// Nesting depth of a JSON text, strings skipped: deep documents are refused before the recursive
// parts of the JSON library (printing a value) could run out of stack.
int nesting(std::string_view text) {
    // An escape covers just the next character, so a quote written as \" does not end the string.
    // The text {"a":[1,{"b":2}]} reaches depth 3, while {"a":"[[["} stays at 1.
    int depth = 0, worst = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            worst = std::max(worst, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return worst;
}

// libcurl is opened on the first fetch of an address: linked in, it was mapped into every run though
// most runs read no remote configuration. Each slot takes the type of the header's declaration.
struct Curl {
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
};

constexpr const char* kCurlSoname = "libcurl.so.4";

zen::Result<Curl> loadCurl() {
    void* lib = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        const std::string what = std::string("cannot load ") + kCurlSoname + " (" + (why ? why : "?") + ")";
        return zen::Error{what, "remote config"};
    }
    Curl c;
    std::string missing;
    auto bind = [&](auto& slot, const char* name) {
        if (void* p = dlsym(lib, name))
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(p);
        else if (missing.empty())
            missing = name;
    };
    bind(c.globalInit, "curl_global_init");
    bind(c.easyInit, "curl_easy_init");
    bind(c.easySetopt, "curl_easy_setopt");
    bind(c.easyPerform, "curl_easy_perform");
    bind(c.easyGetinfo, "curl_easy_getinfo");
    bind(c.easyCleanup, "curl_easy_cleanup");
    bind(c.easyStrerror, "curl_easy_strerror");
    if (!missing.empty()) {
        dlclose(lib);
        return zen::Error{std::string(kCurlSoname) + " has no function " + missing, "remote config"};
    }
    if (const CURLcode rc = c.globalInit(CURL_GLOBAL_DEFAULT); rc != CURLE_OK)
        return zen::Error{std::string("libcurl did not start (") + c.easyStrerror(rc) + ")", "remote config"};
    return c; // kept open for the rest of the process: a worker given up on may still be inside it
}

// Loaded once, by the first worker that fetches an address; never destroyed, as a detached worker
// given up on may still use it while the process exits.
const zen::Result<Curl>& curlLibrary() {
    // Initialisation of a local static is thread-safe, so two workers cannot load twice. A failure
    // is kept as well: later fetches get the same error without another attempt.
    static const auto* curl = new zen::Result<Curl>(loadCurl());
    return *curl;
}

struct Body {
    std::string data;
    bool tooBig = false;
};

// curl may call this many times for one answer; a return value other than n makes it stop with a
// write error. With 262,000 bytes held, a chunk of 200 would pass the limit of 262,144 and is
// refused whole.
size_t collect(char* ptr, size_t size, size_t count, void* user) {
    Body& body = *static_cast<Body*>(user);
    const size_t n = size * count;
    if (body.data.size() + n > RemoteConfigService::kMaxBytes) {
        body.tooBig = true;
        return 0; // aborts the transfer
    }
    body.data.append(ptr, n);
    return n;
}

FetchResult fetchAddress(const std::string& url, double timeoutSeconds) {
    FetchResult r;
    const auto& library = curlLibrary();
    if (!library) {
        r.status = FetchStatus::Failure;
        r.error = library.error().what;
        return r;
    }
    const Curl& c = library.value();
    CURL* curl = c.easyInit();
    if (!curl) {
        r.status = FetchStatus::Failure;
        r.error = "the HTTP client could not start";
        return r;
    }
    Body body;
    // A timeout of 10.0 gives 10000 ms; zero or a negative value gives 50 ms. The floor matters
    // because curl reads a total timeout of 0 as no time limit.
    const long ms = static_cast<long>(std::max(timeoutSeconds, 0.05) * 1000.0);
    c.easySetopt(curl, CURLOPT_URL, url.c_str());
    c.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two schemes, so an answer cannot lead the client to a local
    // file.
    c.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    c.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    c.easySetopt(curl, CURLOPT_MAXREDIRS, 3L);
    c.easySetopt(curl, CURLOPT_TIMEOUT_MS, ms);
    c.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms);
    c.easySetopt(curl, CURLOPT_NOSIGNAL, 1L); // no SIGALRM for name lookups on a worker thread
    // Turns a status of 400 or more into an error, so an error page is not parsed as
    // configuration.
    c.easySetopt(curl, CURLOPT_FAILONERROR, 1L);
    // May not act when the server announces no length; collect() counts the bytes that really
    // arrive and covers that case.
    c.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(RemoteConfigService::kMaxBytes));
    c.easySetopt(curl, CURLOPT_USERAGENT, "zentovo-remote-config/1");
    c.easySetopt(curl, CURLOPT_WRITEFUNCTION, &collect);
    c.easySetopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode code = c.easyPerform(curl);
    long httpStatus = 0;
    c.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &httpStatus);
    c.easyCleanup(curl);
    // Tested before the general error, because the abort in collect() would otherwise be reported
    // as a write failure.
    if (body.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
        r.status = FetchStatus::Failure;
        r.error = "answer larger than " + std::to_string(RemoteConfigService::kMaxBytes) + " bytes";
        return r;
    }
    if (code != CURLE_OK) {
        r.status = FetchStatus::Failure;
        r.error = std::string(c.easyStrerror(code));
        if (httpStatus >= 400)
            r.error += " (HTTP " + std::to_string(httpStatus) + ")";
        return r;
    }
    auto doc = RemoteConfigService::parseDocument(body.data, r.problems);
    if (!doc) {
        r.status = FetchStatus::Failure;
        r.error = doc.error().what;
        return r;
    }
    r.status = FetchStatus::Success;
    r.values = std::move(doc.value());
    return r;
}

FetchResult fetchFile(const std::string& path) {
    FetchResult r;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.status = FetchStatus::Failure;
        r.error = "cannot open the file";
        return r;
    }
    // One byte above the limit is requested: a file of 262,144 bytes passes and a longer one fills
    // the extra byte, which shows the excess without reading the rest.
    std::string text(RemoteConfigService::kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > RemoteConfigService::kMaxBytes) {
        r.status = FetchStatus::Failure;
        r.error = "file larger than " + std::to_string(RemoteConfigService::kMaxBytes) + " bytes";
        return r;
    }
    auto doc = RemoteConfigService::parseDocument(text, r.problems);
    if (!doc) {
        r.status = FetchStatus::Failure;
        r.error = doc.error().what;
        return r;
    }
    r.status = FetchStatus::Success;
    r.values = std::move(doc.value());
    return r;
}

} // namespace

// The worker and the service each hold a shared_ptr to this, so it outlives whichever lets go
// first. Once a worker exists, done and result are touched only under the mutex.
struct RemoteConfigService::Shared {
    std::mutex mutex;
    bool done = false;
    FetchResult result;
};

RemoteConfigService::RemoteConfigService(std::string source, double timeoutSeconds)
    : source_(std::move(source)), timeout_(timeoutSeconds) {}

// A worker still running keeps its own share of the slot and ends on curl's timeout.
RemoteConfigService::~RemoteConfigService() = default;

bool RemoteConfigService::isAddress(std::string_view source) {
    const std::string p = lowerPrefix(source, 8);
    return p.starts_with("http://") || p.starts_with("https://");
}

std::string RemoteConfigService::printable(const std::string& source) {
    std::string s = source;
    if (isAddress(s)) {
        // The query goes first, so an @ inside it is not taken for the end of the user part. After
        // the scheme, u:p@host/a?k=1 becomes host/a?...
        if (size_t cut = s.find_first_of("?#"); cut != std::string::npos)
            s = s.substr(0, cut) + "?...";
        const size_t hostStart = s.find("://") + 3;
        const size_t at = s.find('@', hostStart);
        const size_t slash = s.find('/', hostStart);
        // An @ after the first slash belongs to the path and stays.
        if (at != std::string::npos && (slash == std::string::npos || at < slash))
            s.erase(hostStart, at + 1 - hostStart);
    }
    std::string out;
    for (unsigned char c : s.substr(0, 200))
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    return out;
}

zen::Result<std::map<std::string, std::string>>
RemoteConfigService::parseDocument(std::string_view text, std::vector<zen::Error>& problems) {
    if (text.size() > kMaxBytes)
        return zen::Error{"larger than " + std::to_string(kMaxBytes) + " bytes", "remote config"};
    if (nesting(text) > kMaxDepth)
        return zen::Error{"nested deeper than " + std::to_string(kMaxDepth) + " levels", "remote config"};
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        return zen::Error{"not valid JSON (" + std::string(e.what()) + ")", "remote config"};
    }
    if (!root.is_object())
        return zen::Error{"expected a JSON object of key -> value, got " + std::string(root.type_name()),
                          "remote config"};
    std::map<std::string, std::string> values;
    // The library keeps object members sorted by key, so past kMaxKeys the last ones in that order
    // are dropped.
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& key = it.key();
        if (key.empty() || key.size() > kMaxKeyLength) {
            problems.push_back({"a key of " + std::to_string(key.size()) + " characters (expected 1 to " +
                                    std::to_string(kMaxKeyLength) + "); skipped",
                                "remote config"});
            continue;
        }
        // Skipped keys do not count here, as only stored values do. Reaching the limit ends the
        // loop, so this problem is added once at most.
        if (values.size() == kMaxKeys) {
            problems.push_back(
                {"more than " + std::to_string(kMaxKeys) + " keys; the rest skipped", "remote config"});
            break;
        }
        if (it->is_null()) {
            problems.push_back({"null value; the key keeps its default", "remote config '" + key + "'"});
            continue;
        }
        // The text "on" is stored without its quotes, while {"a": 1} becomes {"a":1}. The replace
        // handler makes dump substitute invalid UTF-8 instead of throwing.
        values[key] = it->is_string() ? it->get<std::string>()
                                      : it->dump(-1, ' ', false, json::error_handler_t::replace);
    }
    return values;
}

FetchResult RemoteConfigService::fetchNow(const std::string& source, double timeoutSeconds) {
    if (source.empty()) {
        FetchResult r;
        r.status = FetchStatus::Failure;
        r.error = "no remote configuration given (--remote-config FILE|URL)";
        return r;
    }
    if (isAddress(source))
        return fetchAddress(source, timeoutSeconds);
    if (source.find("://") != std::string::npos) {
        FetchResult r;
        r.status = FetchStatus::Failure;
        r.error = "only http:// and https:// addresses or file paths are read";
        return r;
    }
    return fetchFile(source);
}

void RemoteConfigService::fetchAsync() {
    if (fetching_)
        return;
    fetching_ = true;
    // A fresh slot for each fetch keeps a late worker of an abandoned fetch from writing into the
    // next one.
    shared_ = std::make_shared<Shared>();
    // With the default timeout of 10 s the deadline is 12 s from now.
    deadline_ =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(timeout_ + kGraceSeconds));
    if (source_.empty()) { // nothing to wait for: the answer is there at the next poll
        shared_->result = fetchNow(source_, timeout_);
        shared_->done = true;
        return;
    }
    // Captures copies and the slot, never this: the service may be destroyed while the detached
    // worker runs.
    std::thread([shared = shared_, source = source_, timeout = timeout_] {
        // Done before taking the lock, so poll() does not wait for the transfer.
        FetchResult r = fetchNow(source, timeout);
        std::lock_guard lock(shared->mutex);
        shared->result = std::move(r);
        shared->done = true;
    }).detach();
}

bool RemoteConfigService::poll() {
    if (!fetching_)
        return false;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->done) {
            last_ = std::move(shared_->result);
            fetching_ = false;
            shared_.reset();
            return true;
        }
    }
    // Tested only after the slot, so an answer that is already there is accepted even past the
    // deadline.
    if (std::chrono::steady_clock::now() < deadline_)
        return false;
    last_ = FetchResult{};
    last_.status = FetchStatus::Pending;
    last_.error = "no answer within " + std::to_string(static_cast<int>(timeout_ + kGraceSeconds)) + " s";
    fetching_ = false;
    shared_.reset(); // the worker writes into its own share and nobody reads it
    return true;
}

bool RemoteConfigService::activate() {
    // After a failure or timeout the earlier active values stay as they are.
    if (last_.status != FetchStatus::Success)
        return false;
    // Replaces the whole map: a key active before but absent from this document falls back to its
    // default. The copy leaves lastFetch() intact.
    active_ = last_.values;
    return true;
}

std::vector<std::string> RemoteConfigService::keys() const {
    std::set<std::string> all;
    for (const auto& [k, v] : defaults_)
        all.insert(k);
    for (const auto& [k, v] : active_)
        all.insert(k);
    return {all.begin(), all.end()};
}

std::string RemoteConfigService::getString(const std::string& key) const {
    // A fetched empty text counts as a value and hides the default; the default is used only when
    // the key has no active value.
    if (auto it = active_.find(key); it != active_.end())
        return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end())
        return it->second;
    return {};
}

} // namespace ads
