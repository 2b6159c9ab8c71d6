// Prefs: the key-value preferences store (ints, floats, strings under string keys), kept in SQLite.
#pragma once

#include "engine/core/Result.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zen {

enum class PrefType { Int, Float, String };

// One stored value; only the field named by `type` is meaningful.
struct PrefValue {
    PrefType type = PrefType::Int;
    long long i = 0;
    double f = 0.0;
    std::string s;

    friend bool operator==(const PrefValue&, const PrefValue&) = default;
};

[[nodiscard]] const char* prefTypeName(PrefType type);

// Every value lives in an in-memory cache loaded at open, so a read never touches the disk; each write
// updates the cache and is committed at once (WAL), so a killed process keeps everything it had set.
// A file that cannot be read is moved aside, never overwritten, and the store starts fresh on defaults.
// Use from the main thread only: the store takes no locks.
class Prefs {
public:
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // $XDG_DATA_HOME/zentovo/prefs.db when XDG_DATA_HOME is an absolute path, else
    // ~/.local/share/zentovo/prefs.db.
    [[nodiscard]] static std::string defaultPath();

    // Opens or creates the store at `path`, creating missing folders; ":memory:" gives inMemory().
    // An unreadable file is moved aside (see movedAsidePath()) and the store opens fresh. A file that
    // reads but cannot be written (read-only, in a read-only folder, on a full disk) is opened for
    // reading and left as it is; canSave() then says false. Fails only when no store can be made
    // there, e.g. the folder cannot be created or the bad file cannot be moved; the caller then
    // carries on with inMemory().
    [[nodiscard]] static Result<std::unique_ptr<Prefs>> open(const std::string& path);
    // Lives in the cache only; nothing reaches the disk.
    [[nodiscard]] static std::unique_ptr<Prefs> inMemory();

    // The process-wide store. Until setCurrent() names one (and after that store is destroyed), this
    // is a built-in in-memory store, so code that runs before the store is opened still works.
    [[nodiscard]] static Prefs& current();
    // Borrows `prefs`, which clears itself from here when destroyed; nullptr goes back to the built-in.
    static void setCurrent(Prefs* prefs);

    // A missing key gives the fallback; a key of another type (or out of range) gives the fallback
    // and warns once per key.
    [[nodiscard]] int getInt(const std::string& key, int fallback = 0) const;
    [[nodiscard]] float getFloat(const std::string& key, float fallback = 0.0f) const;
    [[nodiscard]] std::string getString(const std::string& key, const std::string& fallback = "") const;

    // A write that fails on disk (full, read-only) is logged and kept in the cache for this run, and
    // retried on the next successful write, on save() and on close.
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value); // NaN cannot be stored: warns, keeps the old value
    void setString(const std::string& key, const std::string& value);

    [[nodiscard]] bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes are committed as they are made; this retries failed writes and folds the WAL into the
    // main file, which is worth doing when the app goes to the background.
    void save();

    // Sorted by key, for the state dump.
    [[nodiscard]] std::vector<std::pair<std::string, PrefValue>> all() const;
    // False while the file refuses changes (read-only, a full disk): the values read stay in use and
    // changes last for this run. An in-memory store keeps nothing by design and says true.
    [[nodiscard]] bool canSave() const;
    // Why changes cannot be saved, for the player and the log; empty when they can.
    [[nodiscard]] std::string saveProblem() const;
    [[nodiscard]] const std::string& path() const;
    // Where an unreadable file found at open was moved; empty when none was.
    [[nodiscard]] std::string movedAsidePath() const;

private:
    struct Impl; // owns the SQLite connection, its statements and the cache
    explicit Prefs(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace zen
