// RemoteConfigService: the remote-configuration service of the desktop. Values come from a JSON file
// or an http(s) address, fetched on a worker thread with a timeout; the main thread polls for the
// result, so a frame never waits on the network. Keys without a fetched value read their defaults.
#pragma once

#include "engine/core/Result.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

enum class FetchStatus { None, Success, Failure, Pending };

struct FetchResult {
    FetchStatus status = FetchStatus::None;
    std::map<std::string, std::string> values;
    std::string error;                // why it failed
    std::vector<zen::Error> problems; // members skipped from a document that was read
};

class RemoteConfigService {
public:
    static constexpr size_t kMaxBytes = 256 * 1024;
    static constexpr size_t kMaxKeys = 256;
    static constexpr size_t kMaxKeyLength = 128;

    // `source`: empty (nothing to fetch), "http://..." / "https://...", or a file path.
    explicit RemoteConfigService(std::string source = {}, double timeoutSeconds = 10.0);
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    void setDefaults(std::map<std::string, std::string> defaults) { defaults_ = std::move(defaults); }
    // Starts the fetch; poll() reports when it is over.
    void fetchAsync();
    // Main thread: true once, when the fetch has finished, failed, or found no answer within the
    // timeout (Pending; a late answer is then dropped).
    [[nodiscard]] bool poll();
    [[nodiscard]] FetchStatus lastFetchStatus() const { return last_.status; }
    [[nodiscard]] const FetchResult& lastFetch() const { return last_; }
    // Makes the values of a successful fetch the active ones.
    bool activate();

    // Every key that has a default or an active value, sorted.
    [[nodiscard]] std::vector<std::string> keys() const;
    [[nodiscard]] std::string getString(const std::string& key) const;

    // A document is a JSON object of key -> value; a text value is taken as it is, any other JSON
    // value as its JSON text. Bad keys and null values are skipped and reported.
    [[nodiscard]] static zen::Result<std::map<std::string, std::string>>
    parseDocument(std::string_view text, std::vector<zen::Error>& problems);
    // Reads the source now, on the calling thread (the worker's body).
    [[nodiscard]] static FetchResult fetchNow(const std::string& source, double timeoutSeconds);
    // The source as it may be logged: an address without its user, query or fragment.
    [[nodiscard]] static std::string printable(const std::string& source);
    [[nodiscard]] static bool isAddress(std::string_view source);

private:
    struct Shared;
    std::string source_;
    double timeout_;
    std::shared_ptr<Shared> shared_; // the worker's slot for its answer
    std::chrono::steady_clock::time_point deadline_{};
    bool fetching_ = false;
    FetchResult last_;
    std::map<std::string, std::string> defaults_, active_;
};

} // namespace ads
