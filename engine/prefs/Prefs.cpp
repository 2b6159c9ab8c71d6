// Prefs on SQLite: one table of key/value rows behind an in-memory cache, with recovery from bad files.
//
// [SECTION] File format and helpers
// [SECTION] Impl: connection, checks, loading
// [SECTION] Impl: writes and their failures
// [SECTION] Prefs: opening and the process-wide store
// [SECTION] Prefs: reads and writes
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace zen {

//-------------------------------------------------------------------------------------------------
// [SECTION] File format and helpers
//-------------------------------------------------------------------------------------------------
namespace {

namespace fs = std::filesystem;

constexpr const char* kChannel = "prefs";
constexpr const char* kMemoryPath = ":memory:";

// "ZENP" in the header marks the file as ours, so another program's SQLite file is never taken
// for a store and written into.
constexpr long long kApplicationId = 0x5A454E50;
constexpr long long kSchemaVersion = 1;
static_assert(kApplicationId == 1514491472, "kCreateSchema spells the id out");

// The value column has no declared type, so SQLite keeps each value's own type (integer, real,
// text) and that is the preference's type; WITHOUT ROWID keeps a row to one b-tree entry.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "PRAGMA application_id = 1514491472;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

// Long enough to ride out another instance's commit, short enough not to freeze a frame for long.
constexpr int kBusyTimeoutMs = 100;

// SQLite's own threshold; past it the WAL is folded into the main file.
constexpr int kCheckpointFrames = 1000;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Garbage, a damaged page or a foreign layout is the file's fault; anything else (no permission,
// I/O error, locked) may pass, so such a file is left where it is.
bool isUnreadableFile(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

enum class Verdict { Ready, Unreadable, Failed };

struct Attempt {
    Verdict verdict = Verdict::Ready;
    std::string why;
};

std::string timestampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// SQLite's URI for reading `path` as an immutable file; only the characters a URI reserves are escaped.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c > 0x7e) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += char(c);
        }
    }
    return uri + "?immutable=1";
}

// Moves the file and its SQLite sidecars to a free timestamped name and returns that name.
Result<std::string> moveAside(const std::string& path) {
    const std::string stamped = path + ".corrupt-" + timestampNow();
    std::string aside = stamped;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
        aside = stamped + "-" + std::to_string(n);

    fs::rename(path, aside, ec);
    if (ec)
        return Error{"could not move the unreadable file to " + aside + ": " + ec.message(), path};
    // The WAL may hold the newest part of the data, so it goes along under the name SQLite looks
    // for; left behind, it would even be replayed into the fresh store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string from = path + suffix;
        if (!fs::exists(from, ec))
            continue;
        fs::rename(from, aside + suffix, ec);
        if (ec)
            return Error{"moved the unreadable file to " + aside + " but not its " + suffix +
                             " file: " + ec.message(),
                         path};
    }
    return aside;
}

std::string formatFloat(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// How a held value reads in a warning: "text", "an int (12)", ...
std::string describe(const PrefValue& value) {
    switch (value.type) {
    case PrefType::Int:
        return "an int (" + std::to_string(value.i) + ")";
    case PrefType::Float:
        return "a float (" + formatFloat(value.f) + ")";
    case PrefType::String:
        return "text";
    }
    return "?";
}

std::atomic<Prefs*> currentPrefs{nullptr};

// Folds the WAL into the main file on a worker thread with its own connection. SQLite's
// auto-checkpoint would run it, fsyncs and all, inside whichever write crossed the threshold: a
// 20 ms hitch every thousand writes. A passive checkpoint never blocks the writer.
class Checkpointer {
public:
    Checkpointer(sqlite3* db, std::string path)
        : db_(db), path_(std::move(path)), thread_([this] { run(); }) {}
    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
        sqlite3_close(db_);
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // From the writer's WAL hook, on every commit past the threshold: only a flag and a wake-up.
    void request() {
        {
            std::lock_guard lock(mutex_);
            if (wanted_)
                return;
            wanted_ = true;
        }
        wake_.notify_one();
    }

    static int onCommit(void* self, sqlite3*, const char*, int frames) {
        if (frames >= kCheckpointFrames)
            static_cast<Checkpointer*>(self)->request();
        return SQLITE_OK;
    }

private:
    void run() {
        bool warned = false;
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return wanted_ || stop_; });
            if (stop_)
                return;
            wanted_ = false;
            lock.unlock();
            const int rc =
                sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            // Busy is another process checkpointing; the next request tries again.
            if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && !warned) {
                ZEN_LOG_WARN(kChannel, "%s: background checkpoint failed: %s (the data is safe in the WAL)",
                             path_.c_str(), sqlite3_errmsg(db_));
                warned = true;
            }
            lock.lock();
        }
    }

    sqlite3* db_; // used only by the worker thread once it runs
    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stop_ = false;
    std::thread thread_; // last: it starts in the constructor and uses the members above
};

} // namespace

const char* prefTypeName(PrefType type) {
    switch (type) {
    case PrefType::Int:
        return "int";
    case PrefType::Float:
        return "float";
    case PrefType::String:
        return "string";
    }
    return "?";
}

//-------------------------------------------------------------------------------------------------
// [SECTION] Impl: connection, checks, loading
//-------------------------------------------------------------------------------------------------
struct Prefs::Impl {
    std::string path;
    std::string movedAside;
    sqlite3* db = nullptr; // null for an in-memory store
    Statement upsert;
    Statement erase;
    Statement eraseAll;
    std::unique_ptr<Checkpointer> checkpointer;
    std::string lastError;

    std::unordered_map<std::string, PrefValue> cache;
    mutable std::unordered_set<std::string> warnedKeys;

    // Changes that are only in the cache because the disk refused them; written at the next chance.
    std::set<std::string> unsaved;
    bool unsavedClear = false;
    bool writesFailing = false; // a full disk logs once per streak, not on every write
    bool readOnly = false;      // the file was opened for reading only

    ~Impl() { close(false); }

    // keepFileAsIs: a rejected file is closed without folding its WAL in, so it is moved byte for byte.
    void close(bool keepFileAsIs) {
        // First, so the main connection is the last one and folds in and removes the WAL on close.
        if (db)
            sqlite3_wal_hook(db, nullptr, nullptr);
        checkpointer.reset();
        upsert.reset();
        erase.reset();
        eraseAll.reset();
        if (db) {
            if (keepFileAsIs)
                sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_close(db);
            db = nullptr;
        }
        cache.clear();
    }

    Attempt failure(int rc, const std::string& doing) const {
        const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return {isUnreadableFile(rc) ? Verdict::Unreadable : Verdict::Failed, doing + ": " + message};
    }

    int prepare(const char* sql, Statement& out) const {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc;
    }

    // For pragmas and counts: the first column of the first row, 0 when there is no row.
    int queryInt(const char* sql, long long& out) const {
        Statement statement;
        int rc = prepare(sql, statement);
        if (rc != SQLITE_OK)
            return rc;
        rc = sqlite3_step(statement.get());
        out = rc == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0) : 0;
        return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int queryText(const char* sql, std::string& out) const {
        Statement statement;
        int rc = prepare(sql, statement);
        if (rc != SQLITE_OK)
            return rc;
        rc = sqlite3_step(statement.get());
        const auto* text = rc == SQLITE_ROW ? sqlite3_column_text(statement.get(), 0) : nullptr;
        out = text ? reinterpret_cast<const char*>(text) : "";
        return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Without a second connection SQLite's auto-checkpoint stays on: hitches, but a bounded WAL.
    void startCheckpointer() {
        sqlite3* second = nullptr;
        if (sqlite3_open_v2(path.c_str(), &second, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            ZEN_LOG_WARN(kChannel, "%s: no background checkpoints (%s); writes may hitch", path.c_str(),
                         second ? sqlite3_errmsg(second) : "out of memory");
            sqlite3_close(second);
            return;
        }
        // A connection only joins the WAL on its first read; until then its checkpoints do nothing.
        if (sqlite3_exec(second, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK) {
            ZEN_LOG_WARN(kChannel, "%s: no background checkpoints (%s); writes may hitch", path.c_str(),
                         sqlite3_errmsg(second));
            sqlite3_close(second);
            return;
        }
        checkpointer = std::make_unique<Checkpointer>(second, path);
        sqlite3_wal_hook(db, &Checkpointer::onCommit, checkpointer.get()); // replaces auto-checkpoint
    }

    int exec(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    // Reads only, so a file that turns out not to be ours is left exactly as it was found.
    Attempt checkFile(bool& fresh) const {
        long long applicationId = 0;
        long long objects = 0;
        if (int rc = queryInt("PRAGMA application_id", applicationId); rc != SQLITE_OK)
            return failure(rc, "reading the header");
        if (int rc = queryInt("SELECT count(*) FROM sqlite_master", objects); rc != SQLITE_OK)
            return failure(rc, "reading the schema");
        fresh = applicationId == 0 && objects == 0;
        if (fresh)
            return {};
        if (applicationId != kApplicationId)
            return {Verdict::Unreadable, "not a preferences store (an SQLite file with application id " +
                                             std::to_string(applicationId) + " and " +
                                             std::to_string(objects) + " schema objects)"};

        long long version = 0;
        if (int rc = queryInt("PRAGMA user_version", version); rc != SQLITE_OK)
            return failure(rc, "reading the schema version");
        if (version != kSchemaVersion)
            return {Verdict::Unreadable, "schema version " + std::to_string(version) + ", expected " +
                                             std::to_string(kSchemaVersion)};

        Statement columns;
        if (int rc = prepare("SELECT name FROM pragma_table_info('prefs') ORDER BY cid", columns);
            rc != SQLITE_OK)
            return failure(rc, "reading the table layout");
        std::string layout;
        int step = SQLITE_OK;
        while ((step = sqlite3_step(columns.get())) == SQLITE_ROW)
            layout += (layout.empty() ? "" : ",") +
                      std::string(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0)));
        if (step != SQLITE_DONE)
            return failure(step, "reading the table layout");
        if (layout != "key,value")
            return {Verdict::Unreadable, "table prefs has columns (" + layout + "), expected (key,value)"};

        // A damaged index would let a key appear twice, so the whole file is checked once at open.
        Statement check;
        if (int rc = prepare("PRAGMA quick_check", check); rc != SQLITE_OK)
            return failure(rc, "checking the file");
        const int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW)
            return failure(rc, "checking the file");
        std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' '); // keep the log line one line
            return {Verdict::Unreadable, "damaged (" + verdict + ")"};
        }
        return {};
    }

    Attempt load() {
        Statement select;
        if (int rc = prepare("SELECT key, value FROM prefs", select); rc != SQLITE_OK)
            return failure(rc, "reading the values");
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = select.get();
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
            PrefValue value;
            switch (sqlite3_column_type(row, 1)) {
            case SQLITE_INTEGER:
                value.type = PrefType::Int;
                value.i = sqlite3_column_int64(row, 1);
                break;
            case SQLITE_FLOAT:
                value.type = PrefType::Float;
                value.f = sqlite3_column_double(row, 1);
                break;
            case SQLITE_TEXT: {
                value.type = PrefType::String;
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
                value.s.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 1)));
                break;
            }
            default:
                // Only another program writes blobs here; the reader's default stands in for it.
                ZEN_LOG_WARN(kChannel,
                             "%s: key '%s' holds a blob, expected an int, float or text; ignoring it",
                             path.c_str(), key.c_str());
                continue;
            }
            cache.insert_or_assign(std::move(key), std::move(value));
        }
        if (rc != SQLITE_DONE)
            return failure(rc, "reading the values");
        return {};
    }

    // How a store that cannot be opened for writing is still read: plainly, or, where SQLite cannot
    // make the side files a WAL reader needs (a read-only folder, a full disk), as an unchanging image.
    enum class Access { ReadWrite, ReadOnly, Unchanging };

    Attempt attach(Access access = Access::ReadWrite) {
        int rc = SQLITE_OK;
        switch (access) {
        case Access::ReadWrite:
            rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            break;
        case Access::ReadOnly:
            rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
            break;
        case Access::Unchanging:
            rc = sqlite3_open_v2(immutableUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
            break;
        }
        if (rc != SQLITE_OK)
            return failure(rc, "opening");
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        bool fresh = false;
        if (Attempt checked = checkFile(fresh); checked.verdict != Verdict::Ready)
            return checked;

        readOnly = sqlite3_db_readonly(db, "main") == 1;
        if (readOnly) {
            ZEN_LOG_WARN(
                kChannel,
                "%s cannot be written to (read-only, or a full disk); changes last only for this run",
                path.c_str());
        } else {
            // One append per commit, and no fsync per commit: a killed process loses nothing it had
            // set; only a power cut can drop the last moments.
            std::string mode;
            if (int wal = queryText("PRAGMA journal_mode = WAL", mode); wal != SQLITE_OK)
                return failure(wal, "switching to WAL");
            if (mode != "wal")
                ZEN_LOG_WARN(kChannel, "%s: WAL is not available here (journal mode %s); writes are slower",
                             path.c_str(), mode.c_str());
            if (int sync = exec("PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = 1048576");
                sync != SQLITE_OK)
                return failure(sync, "setting up");
            if (fresh) {
                if (int created = exec(kCreateSchema); created != SQLITE_OK) {
                    Attempt failed = failure(created, "creating the table");
                    exec("ROLLBACK");
                    return failed;
                }
            }
            // Only once the file holds a header, so the second connection finds the WAL.
            if (mode == "wal")
                startCheckpointer();
        }
        if (readOnly && fresh)
            return {}; // nothing to read and nowhere to write; every write reports the read-only file

        if ((rc = prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                          "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                          upsert)) != SQLITE_OK ||
            (rc = prepare("DELETE FROM prefs WHERE key = ?1", erase)) != SQLITE_OK ||
            (rc = prepare("DELETE FROM prefs", eraseAll)) != SQLITE_OK)
            return failure(rc, "preparing statements");
        return load();
    }

    //---------------------------------------------------------------------------------------------
    // [SECTION] Impl: writes and their failures
    //---------------------------------------------------------------------------------------------

    // Steps a prepared statement to its end and readies it for the next use.
    int run(sqlite3_stmt* statement) {
        if (!statement) {
            lastError = "the file is read-only";
            return SQLITE_READONLY;
        }
        int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE)
            lastError = sqlite3_errmsg(db);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int bindKey(sqlite3_stmt* statement, const std::string& key) const {
        return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    int writeRow(const std::string& key, const PrefValue& value) {
        sqlite3_stmt* statement = upsert.get();
        if (statement) {
            int rc = bindKey(statement, key);
            if (rc == SQLITE_OK) {
                switch (value.type) {
                case PrefType::Int:
                    rc = sqlite3_bind_int64(statement, 2, value.i);
                    break;
                case PrefType::Float:
                    rc = sqlite3_bind_double(statement, 2, value.f);
                    break;
                case PrefType::String:
                    rc = sqlite3_bind_text64(statement, 2, value.s.data(), value.s.size(), SQLITE_STATIC,
                                             SQLITE_UTF8);
                    break;
                }
            }
            if (rc != SQLITE_OK) {
                lastError = sqlite3_errmsg(db);
                sqlite3_clear_bindings(statement);
                return rc;
            }
        }
        return run(statement);
    }

    int eraseRow(const std::string& key) {
        sqlite3_stmt* statement = erase.get();
        if (statement && bindKey(statement, key) != SQLITE_OK) {
            lastError = sqlite3_errmsg(db);
            return SQLITE_ERROR;
        }
        return run(statement);
    }

    void reportFailure(const char* action, const std::string& key) {
        if (!writesFailing && !readOnly) // a read-only file was reported once, at open
            ZEN_LOG_ERROR(kChannel, "%s: could not %s '%s': %s; keeping it for this run and retrying later",
                          path.c_str(), action, key.c_str(), lastError.c_str());
        else
            ZEN_LOG_DEBUG(kChannel, "%s: could not %s '%s' either: %s", path.c_str(), action, key.c_str(),
                          lastError.c_str());
        writesFailing = true;
    }

    void afterWrite(int rc, const char* action, const std::string& key) {
        if (rc != SQLITE_OK) {
            unsaved.insert(key);
            reportFailure(action, key);
            return;
        }
        unsaved.erase(key);
        writeSucceeded();
    }

    void writeSucceeded() {
        if (writesFailing) {
            ZEN_LOG_INFO(kChannel, "%s: writes work again", path.c_str());
            writesFailing = false;
        }
        flushUnsaved();
    }

    // Writes what the disk refused earlier, in one transaction so a half-done retry leaves no mix.
    void flushUnsaved() {
        if (!db || (unsaved.empty() && !unsavedClear))
            return;
        int rc = exec("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK)
            lastError = sqlite3_errmsg(db);
        if (rc == SQLITE_OK && unsavedClear) {
            rc = run(eraseAll.get());
            for (auto it = cache.begin(); rc == SQLITE_OK && it != cache.end(); ++it)
                rc = writeRow(it->first, it->second);
        }
        for (auto it = unsaved.begin(); rc == SQLITE_OK && !unsavedClear && it != unsaved.end(); ++it) {
            auto cached = cache.find(*it);
            rc = cached != cache.end() ? writeRow(cached->first, cached->second) : eraseRow(*it);
        }
        if (rc == SQLITE_OK && (rc = exec("COMMIT")) != SQLITE_OK)
            lastError = sqlite3_errmsg(db);
        if (rc != SQLITE_OK) {
            exec("ROLLBACK");
            reportFailure("write the kept changes, first", unsavedClear ? "(all keys)" : *unsaved.begin());
            return;
        }
        ZEN_LOG_INFO(kChannel, "%s: wrote the changes kept since writes failed", path.c_str());
        unsaved.clear();
        unsavedClear = false;
        writesFailing = false;
    }

    void set(const std::string& key, PrefValue value) {
        auto [it, inserted] = cache.insert_or_assign(key, std::move(value));
        (void)inserted;
        if (db)
            afterWrite(writeRow(it->first, it->second), "write", key);
    }

    const PrefValue* find(const std::string& key) const {
        auto it = cache.find(key);
        return it == cache.end() ? nullptr : &it->second;
    }

    void warnOnce(const std::string& key, const std::string& problem, const std::string& fallback) const {
        if (warnedKeys.insert(key).second)
            ZEN_LOG_WARN(kChannel, "key '%s' %s; using %s", key.c_str(), problem.c_str(), fallback.c_str());
    }
};

//-------------------------------------------------------------------------------------------------
// [SECTION] Prefs: opening and the process-wide store
//-------------------------------------------------------------------------------------------------
Prefs::Prefs(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Prefs::~Prefs() {
    Prefs* self = this;
    currentPrefs.compare_exchange_strong(self, nullptr);
    impl_->flushUnsaved();
}

std::string Prefs::defaultPath() {
    // XDG asks that a relative XDG_DATA_HOME be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return (fs::path(xdg) / "zentovo" / "prefs.db").string();
    std::string home;
    if (const char* env = std::getenv("HOME"); env && env[0])
        home = env;
    else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        home = user->pw_dir;
    if (home.empty())
        return "prefs.db"; // no home at all (a bare container): the working folder is all there is
    return (fs::path(home) / ".local" / "share" / "zentovo" / "prefs.db").string();
}

Result<std::unique_ptr<Prefs>> Prefs::open(const std::string& path) {
    if (path == kMemoryPath)
        return inMemory();
    if (path.empty())
        return Error{"no path given (expected a file path or :memory:)", "prefs"};

    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            ZEN_LOG_ERROR(kChannel, "%s: cannot create the folder %s: %s", path.c_str(), folder.c_str(),
                          ec.message().c_str());
            return Error{"cannot create the folder " + folder.string() + ": " + ec.message(), path};
        }
    }

    auto impl = std::make_unique<Impl>();
    impl->path = path;
    Attempt attempt = impl->attach();
    if (attempt.verdict == Verdict::Unreadable) {
        impl->close(true);
        Result<std::string> aside = moveAside(path);
        if (!aside) {
            ZEN_LOG_ERROR(kChannel, "%s: %s, and %s", path.c_str(), attempt.why.c_str(),
                          aside.error().what.c_str());
            return Error{attempt.why + ", and " + aside.error().what, path};
        }
        impl->movedAside = aside.value();
        ZEN_LOG_ERROR(kChannel, "%s: %s; moved it to %s and started a fresh store on defaults", path.c_str(),
                      attempt.why.c_str(), impl->movedAside.c_str());
        attempt = impl->attach();
    }
    // A file that is there but cannot be opened for writing (read-only, a read-only folder, a full
    // disk) still holds the player's values: read it. What reads badly this way is left alone.
    for (const auto access : {Impl::Access::ReadOnly, Impl::Access::Unchanging}) {
        if (attempt.verdict != Verdict::Failed || !fs::exists(path, ec))
            break;
        impl->close(false);
        Attempt readOnly = impl->attach(access);
        if (readOnly.verdict == Verdict::Ready) {
            impl->readOnly = true;
            attempt = readOnly;
        } else {
            impl->close(false);
        }
    }
    if (attempt.verdict != Verdict::Ready) {
        impl->close(false);
        ZEN_LOG_ERROR(kChannel, "%s: cannot open the store: %s", path.c_str(), attempt.why.c_str());
        return Error{"cannot open the store: " + attempt.why, path};
    }
    ZEN_LOG_DEBUG(kChannel, "%s: %zu keys", path.c_str(), impl->cache.size());
    return std::unique_ptr<Prefs>(new Prefs(std::move(impl)));
}

std::unique_ptr<Prefs> Prefs::inMemory() {
    auto impl = std::make_unique<Impl>();
    impl->path = kMemoryPath;
    return std::unique_ptr<Prefs>(new Prefs(std::move(impl)));
}

Prefs& Prefs::current() {
    if (Prefs* prefs = currentPrefs.load(std::memory_order_acquire))
        return *prefs;
    static const std::unique_ptr<Prefs> builtIn = [] {
        ZEN_LOG_INFO(kChannel, "no store set; using a built-in in-memory one (nothing is kept)");
        return inMemory();
    }();
    return *builtIn;
}

void Prefs::setCurrent(Prefs* prefs) {
    currentPrefs.store(prefs, std::memory_order_release);
}

//-------------------------------------------------------------------------------------------------
// [SECTION] Prefs: reads and writes
//-------------------------------------------------------------------------------------------------
int Prefs::getInt(const std::string& key, int fallback) const {
    const PrefValue* value = impl_->find(key);
    if (!value)
        return fallback;
    if (value->type != PrefType::Int) {
        impl_->warnOnce(key, "holds " + describe(*value) + ", expected an int", std::to_string(fallback));
        return fallback;
    }
    if (value->i < INT_MIN || value->i > INT_MAX) {
        impl_->warnOnce(key, "holds " + std::to_string(value->i) + ", out of range for an int",
                        std::to_string(fallback));
        return fallback;
    }
    return static_cast<int>(value->i);
}

float Prefs::getFloat(const std::string& key, float fallback) const {
    const PrefValue* value = impl_->find(key);
    if (!value)
        return fallback;
    if (value->type != PrefType::Float) {
        impl_->warnOnce(key, "holds " + describe(*value) + ", expected a float", formatFloat(fallback));
        return fallback;
    }
    if (std::isfinite(value->f) && std::fabs(value->f) > FLT_MAX) {
        impl_->warnOnce(key, "holds " + formatFloat(value->f) + ", out of range for a float",
                        formatFloat(fallback));
        return fallback;
    }
    return static_cast<float>(value->f);
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
    const PrefValue* value = impl_->find(key);
    if (!value)
        return fallback;
    if (value->type != PrefType::String) {
        impl_->warnOnce(key, "holds " + describe(*value) + ", expected text", "'" + fallback + "'");
        return fallback;
    }
    return value->s;
}

void Prefs::setInt(const std::string& key, int value) {
    PrefValue stored;
    stored.i = value;
    impl_->set(key, std::move(stored));
}

void Prefs::setFloat(const std::string& key, float value) {
    if (std::isnan(value)) {
        // SQLite would store NaN as NULL, which no reader could take back as a float.
        ZEN_LOG_WARN(kChannel, "key '%s': NaN cannot be stored; keeping the previous value", key.c_str());
        return;
    }
    PrefValue stored;
    stored.type = PrefType::Float;
    stored.f = value;
    impl_->set(key, std::move(stored));
}

void Prefs::setString(const std::string& key, const std::string& value) {
    PrefValue stored;
    stored.type = PrefType::String;
    stored.s = value;
    impl_->set(key, std::move(stored));
}

bool Prefs::hasKey(const std::string& key) const {
    return impl_->find(key) != nullptr;
}

void Prefs::deleteKey(const std::string& key) {
    impl_->cache.erase(key);
    // The row goes even when the cache had no entry: a blob ignored at load is still on disk.
    if (impl_->db)
        impl_->afterWrite(impl_->eraseRow(key), "delete", key);
}

void Prefs::deleteAll() {
    Impl& impl = *impl_;
    impl.cache.clear();
    impl.unsaved.clear();
    if (!impl.db)
        return;
    if (impl.run(impl.eraseAll.get()) != SQLITE_OK) {
        impl.unsavedClear = true;
        impl.reportFailure("delete", "(all keys)");
        return;
    }
    impl.unsavedClear = false;
    impl.writeSucceeded();
}

void Prefs::save() {
    Impl& impl = *impl_;
    if (!impl.db)
        return;
    impl.flushUnsaved();
    const int rc = sqlite3_wal_checkpoint_v2(impl.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means another instance is reading; the data is safe in the WAL either way.
    if ((rc & 0xff) == SQLITE_BUSY)
        ZEN_LOG_DEBUG(kChannel, "%s: WAL not folded in, the file is busy", impl.path.c_str());
    else if (rc != SQLITE_OK)
        ZEN_LOG_WARN(kChannel, "%s: could not fold the WAL into the file: %s (the data is safe in the WAL)",
                     impl.path.c_str(), sqlite3_errmsg(impl.db));
}

std::vector<std::pair<std::string, PrefValue>> Prefs::all() const {
    std::vector<std::pair<std::string, PrefValue>> entries(impl_->cache.begin(), impl_->cache.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

bool Prefs::canSave() const {
    return impl_->path == kMemoryPath || (impl_->db && !impl_->readOnly && !impl_->writesFailing);
}

std::string Prefs::saveProblem() const {
    if (canSave())
        return {};
    if (impl_->readOnly || !impl_->db)
        return impl_->path + " cannot be written to (read-only, or a full disk)";
    return impl_->path + ": " + impl_->lastError;
}

const std::string& Prefs::path() const {
    return impl_->path;
}

std::string Prefs::movedAsidePath() const {
    return impl_->movedAside;
}

} // namespace zen
