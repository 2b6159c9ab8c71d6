// Tests for engine/prefs/Prefs.h: values outlive a reopen and a killed writer; bad files are moved
// aside with their bytes intact, and the store carries on fresh.
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/ReadOnlyFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

//-------------------------------------------------------------------------------------------------
// Helpers
//-------------------------------------------------------------------------------------------------

class TempDir {
public:
    // mkdtemp replaces the X's inside the buffer it is given, so the pattern must be a writable
    // string, and it holds the real folder name afterwards. ADD_FAILURE is used because a fatal
    // assertion cannot return from a constructor.
    TempDir() {
        std::string pattern = (fs::path(::testing::TempDir()) / "zen-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    // The error_code form keeps a failed clean-up from throwing out of a destructor. A store
    // opened in the folder should be declared after the TempDir, so that it closes before its
    // files are removed.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    [[nodiscard]] std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// Collects the log lines written while it lives. The listener holds a pointer to this object, so
// the object must stay where it was built. lines_ is declared before id_ and so exists before the
// listener is added; the destructor removes the listener before lines_ goes.
class LogCapture {
public:
    LogCapture() : id_(zen::Log::addListener([this](const zen::LogLine& line) { lines_.push_back(line); })) {}
    ~LogCapture() { zen::Log::removeListener(id_); }
    // Counts lines of exactly this level whose text contains the given part; each match adds a
    // bool as 1. Tests compare with 1 to prove that a message came, and came only once.
    [[nodiscard]] int count(zen::LogLevel level, const std::string& containing) const {
        int n = 0;
        for (const auto& line : lines_)
            n += line.level == level && line.text.find(containing) != std::string::npos;
        return n;
    }

private:
    std::vector<zen::LogLine> lines_;
    int id_;
};

// A failed open marks the test as failed but still returns a usable in-memory store, so callers
// can dereference the result without a check. Used as a temporary, as in
// openOrFail(path)->setInt(...), the store is closed again at the end of the statement.
std::unique_ptr<zen::Prefs> openOrFail(const std::string& path) {
    auto opened = zen::Prefs::open(path);
    EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error().text());
    return opened.ok() ? std::move(opened.value()) : zen::Prefs::inMemory();
}

// A file that is missing or cannot be opened reads as an empty string, so a comparison of two
// reads proves something only when one side is known not to be empty.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same seed gives the same bytes on every run and platform, since mt19937's sequence is fixed
// by the standard. Tests can therefore produce the expected content again and need not keep it.
std::string randomBytes(size_t count, unsigned seed) {
    std::mt19937 engine(seed);
    std::string bytes(count, '\0');
    for (auto& b : bytes)
        b = static_cast<char>(engine() & 0xff);
    return bytes;
}

// Builds fixture files the way another program would, straight through SQLite.
void runSql(const std::string& path, const char* sql, bool keepWal = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "") << " in: " << sql;
    sqlite3_free(message);
    // SQLite normally folds the WAL into the main file and deletes it when the last connection
    // closes. The first setting keeps the file, the second skips the folding, so together they
    // leave rows that exist only in the WAL.
    if (keepWal) {
        int persist = 1;
        sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    sqlite3_close(db);
}

// Runs a query that returns a single number on a read-only connection, so that looking does not
// change the file. -1 means that the file or the query failed, which sets it apart from a true
// count of 0.
long long countRows(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    long long n = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            n = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    // The handle is closed on the failure path too, because sqlite3_open_v2 usually hands one back
    // even when it reports an error.
    sqlite3_close(db);
    return n;
}

// The type is not set here, so this relies on Int being the type of a fresh PrefValue.
zen::PrefValue intValue(long long i) {
    zen::PrefValue v;
    v.i = i;
    return v;
}
zen::PrefValue floatValue(float f) {
    zen::PrefValue v;
    v.type = zen::PrefType::Float;
    v.f = f;
    return v;
}
zen::PrefValue stringValue(std::string s) {
    zen::PrefValue v;
    v.type = zen::PrefType::String;
    v.s = std::move(s);
    return v;
}

// Picks the typed setter that matches the value, so tables of mixed values can be written in one
// loop. The casts narrow to the setters' types, so test values have to fit an int or a float.
void set(zen::Prefs& prefs, const std::string& key, const zen::PrefValue& value) {
    switch (value.type) {
    case zen::PrefType::Int:
        prefs.setInt(key, static_cast<int>(value.i));
        break;
    case zen::PrefType::Float:
        prefs.setFloat(key, static_cast<float>(value.f));
        break;
    case zen::PrefType::String:
        prefs.setString(key, value.s);
        break;
    }
}

// Reads `key` as `type` and tells whether the reader got its fallback back.
bool readGivesFallback(const zen::Prefs& prefs, const std::string& key, zen::PrefType type) {
    // The fallbacks are values that no test stores. If a stored value equalled one, a successful
    // read would look like a fallback.
    switch (type) {
    case zen::PrefType::Int:
        return prefs.getInt(key, -77) == -77;
    case zen::PrefType::Float:
        return prefs.getFloat(key, -7.5f) == -7.5f;
    case zen::PrefType::String:
        return prefs.getString(key, "fallback") == "fallback";
    }
    // Reached only with a value outside the enum, since each case above returns.
    return false;
}

// Reads one whole int from a pipe. read() may deliver fewer bytes than asked, so the loop goes on
// until all have arrived. It returns false at end of file or on an error, and out may then be
// partly overwritten, so callers use it only after true.
bool readInt(int fd, int& out) {
    char* at = reinterpret_cast<char*>(&out);
    size_t got = 0;
    while (got < sizeof out) {
        const ssize_t n = read(fd, at + got, sizeof out - got);
        if (n <= 0)
            return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

//-------------------------------------------------------------------------------------------------
// Values
//-------------------------------------------------------------------------------------------------

TEST(Prefs, EveryTypeRoundTripsAcrossReopen) {
    // The values sit at the edges of their types or would break a careless store. The string with
    // a NUL needs its length of 12 spelled out, as a plain literal would stop after "before". The
    // quoted SQL comes back unchanged only if values are never pasted into a statement.
    const std::vector<std::pair<std::string, zen::PrefValue>> cases = {
        {"int.zero", intValue(0)},
        {"int.negative", intValue(-1)},
        {"int.max", intValue(INT_MAX)},
        {"int.min", intValue(INT_MIN)},
        {"float.whole", floatValue(1.0f)}, // must come back a float, not an int
        {"float.pi", floatValue(3.14159265f)},
        {"float.max", floatValue(FLT_MAX)},
        {"float.denormal", floatValue(1e-40f)},
        {"float.-inf", floatValue(-std::numeric_limits<float>::infinity())},
        {"string.empty", stringValue("")},
        {"string.utf8", stringValue("Zentovo \xC3\xBC \xF0\x9F\x8E\xB2")},
        {"string.nul", stringValue(std::string("before\0after", 12))},
        {"string.sql", stringValue("'); DROP TABLE prefs; --")},
        {"key with 'quotes' \"and\" spaces", intValue(5)},
        {"", stringValue("the empty key")},
    };
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        auto prefs = openOrFail(path);
        for (const auto& [key, value] : cases)
            set(*prefs, key, value);
        // Writing a key again under another type must replace the row, type included, and not
        // leave the old int beside the text.
        prefs->setInt("changes.type", 1);
        prefs->setString("changes.type", "now text");
    }
    auto prefs = openOrFail(path);
    EXPECT_TRUE(prefs->movedAsidePath().empty());
    auto expected = cases;
    expected.emplace_back("changes.type", stringValue("now text"));
    // all() returns its entries in key order, with the empty key first, so the expected list is
    // sorted the same way before the whole lists are compared.
    std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first < b.first; });
    EXPECT_EQ(prefs->all(), expected);
    EXPECT_EQ(prefs->getInt("int.min"), INT_MIN);
    EXPECT_EQ(prefs->getFloat("float.whole"), 1.0f);
    EXPECT_EQ(prefs->getFloat("float.pi"), 3.14159265f);
    EXPECT_EQ(prefs->getString("string.nul"), std::string("before\0after", 12));
    EXPECT_EQ(prefs->getString(""), "the empty key");
}

TEST(Prefs, ReadingAnotherTypeGivesTheFallbackAndWarnsOncePerKey) {
    const struct {
        const char* key;
        zen::PrefValue stored;
        zen::PrefType read;
    } cases[] = {
        {"int-as-float", intValue(7), zen::PrefType::Float},
        {"int-as-string", intValue(7), zen::PrefType::String},
        {"float-as-int", floatValue(2.5f), zen::PrefType::Int},
        {"float-as-string", floatValue(2.5f), zen::PrefType::String},
        {"string-as-int", stringValue("12"), zen::PrefType::Int}, // digits are still text
        {"string-as-float", stringValue("2.5"), zen::PrefType::Float},
    };
    auto prefs = zen::Prefs::inMemory();
    // The capture starts after the store is made and covers all the cases, so the counts below
    // tell the keys apart by name.
    LogCapture log;
    for (const auto& c : cases) {
        set(*prefs, c.key, c.stored);
        EXPECT_TRUE(readGivesFallback(*prefs, c.key, c.read)) << c.key;
        // The second read must fall back again without a second warning, or a value read in each
        // frame would flood the log.
        EXPECT_TRUE(readGivesFallback(*prefs, c.key, c.read)) << c.key << ", second read";
        EXPECT_EQ(log.count(zen::LogLevel::Warn, std::string("key '") + c.key + "'"), 1) << c.key;
    }
    for (zen::PrefType type : {zen::PrefType::Int, zen::PrefType::Float, zen::PrefType::String})
        EXPECT_TRUE(readGivesFallback(*prefs, "missing", type)) << zen::prefTypeName(type);
    EXPECT_EQ(log.count(zen::LogLevel::Warn, "missing"), 0) << "a missing key is normal, not worth a warning";
}

TEST(Prefs, StoredValuesTheAppCannotUseGiveTheFallback) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    openOrFail(path)->setInt("fine", 1);
    // The rows are written behind the store's back because its own setters could not produce them:
    // 1099511627776 is 2 to the 40th and does not fit an int, 1e300 is far above FLT_MAX, and a
    // blob is none of the three types.
    runSql(path, "INSERT INTO prefs VALUES ('huge', 1099511627776), ('blob', x'00ff'), ('vast', 1e300)");

    // The capture has to exist before the store is opened, since a warning may come while the file
    // is loaded as well as on a read.
    LogCapture log;
    auto prefs = openOrFail(path);
    EXPECT_TRUE(prefs->movedAsidePath().empty()) << "one odd value is no reason to drop the file";
    EXPECT_EQ(prefs->getInt("fine"), 1);
    EXPECT_EQ(prefs->getInt("huge", 5), 5);
    EXPECT_EQ(prefs->getFloat("vast", 2.0f), 2.0f);
    EXPECT_FALSE(prefs->hasKey("blob"));
    EXPECT_EQ(log.count(zen::LogLevel::Warn, "'huge'"), 1);
    EXPECT_EQ(log.count(zen::LogLevel::Warn, "'vast'"), 1);
    EXPECT_EQ(log.count(zen::LogLevel::Warn, "'blob'"), 1);

    prefs->deleteKey("blob");
    // Closing the store first means that the count below sees the file in its final state. The
    // blob was not known to the cache, so a delete that stopped at the cache would leave its row
    // behind.
    prefs.reset();
    EXPECT_EQ(countRows(path, "SELECT count(*) FROM prefs WHERE key = 'blob'"), 0)
        << "deleting a key the cache skipped still removes it from the file";
}

TEST(Prefs, NaNIsRefusedAndTheOldValueStays) {
    auto prefs = zen::Prefs::inMemory();
    LogCapture log;
    prefs->setFloat("speed", 1.5f);
    // SQLite turns a bound NaN into NULL, so the value could not come back as a float. The setter
    // therefore refuses it, and the earlier 1.5 has to survive in its place.
    prefs->setFloat("speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(prefs->getFloat("speed"), 1.5f);
    EXPECT_EQ(log.count(zen::LogLevel::Warn, "'speed'"), 1);
}

TEST(Prefs, HasDeleteAndDeleteAllLastAcrossReopen) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
        auto prefs = openOrFail(path);
        prefs->setInt("a", 1);
        prefs->setFloat("b", 2.0f);
        prefs->setString("c", "3");
        EXPECT_TRUE(prefs->hasKey("a") && prefs->hasKey("b") && prefs->hasKey("c"));
        prefs->deleteKey("b");
        // Deleting a key that does not exist must do nothing and must not disturb the others.
        prefs->deleteKey("never-set");
        EXPECT_FALSE(prefs->hasKey("b"));
    }
    {
        auto prefs = openOrFail(path);
        EXPECT_TRUE(prefs->hasKey("a"));
        EXPECT_FALSE(prefs->hasKey("b"));
        EXPECT_EQ(prefs->getFloat("b", 9.0f), 9.0f);
        EXPECT_EQ(prefs->getString("c"), "3");
        // The write after deleteAll() shows that the store stays usable, and the size of 1 after
        // the reopen shows that the old rows are gone from the file and not just from the cache.
        prefs->deleteAll();
        EXPECT_TRUE(prefs->all().empty());
        prefs->setInt("after", 4);
    }
    auto prefs = openOrFail(path);
    ASSERT_EQ(prefs->all().size(), 1u);
    EXPECT_EQ(prefs->getInt("after"), 4);
}

TEST(Prefs, SaveFoldsTheWalIntoTheMainFile) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    auto prefs = openOrFail(path);
    for (int i = 0; i < 50; ++i)
        prefs->setInt(std::string("k").append(std::to_string(i)), i);
    prefs->save();

    std::error_code ec;
    const auto walSize = fs::file_size(path + "-wal", ec);
    // Both outcomes are right: SQLite may remove the WAL, in which case file_size reports an
    // error, or cut it to zero length.
    EXPECT_TRUE(ec || walSize == 0) << "WAL still holds " << walSize << " bytes";
    // The main file alone, copied while the store is still open, must hold every value.
    const std::string copy = dir.file("copy.db");
    // The store must still be open at this point. Closing it would fold in the WAL as well and
    // hide a save() that did not.
    writeBytes(copy, readBytes(path));
    auto copied = openOrFail(copy);
    EXPECT_EQ(copied->all().size(), 50u);
    EXPECT_EQ(copied->getInt("k49"), 49);
}

// Nothing calls save() in a long session, and each write appends to the WAL: something else must fold
// it in, or it grows for as long as the app runs.
TEST(Prefs, WalIsFoldedInWithoutSave) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    const std::string copy = dir.file("copy.db");
    auto prefs = openOrFail(path);
    bool folded = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The loop is bounded by time and not by a number of writes, so a slow machine fails after 30
    // seconds instead of hanging. The check runs after writes 500, 1000 and so on, because each
    // one copies the file and opens it.
    for (int i = 0; !folded && std::chrono::steady_clock::now() < deadline; ++i) {
        prefs->setInt("n", i);
        if (i % 500 == 499) {
            writeBytes(copy, readBytes(path)); // the main file alone, as a checkpoint left it
            // Values count up from 0, so a result of 0 or more must have come from the copied main
            // file, while -1 means that it does not hold the key yet.
            folded = openOrFail(copy)->getInt("n", -1) >= 0;
        }
    }
    EXPECT_TRUE(folded) << "the main file never received a value";
}

//-------------------------------------------------------------------------------------------------
// Opening and bad files
//-------------------------------------------------------------------------------------------------

TEST(Prefs, OpensFreshWithoutMovingAnything) {
    const struct {
        const char* name;
        const char* relativePath;
        bool emptyFileFirst;
    } cases[] = {
        {"missing folders", "a/b/c/prefs.db", false},
        {"empty file", "prefs.db", true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.file(c.relativePath);
        // SQLite takes a file of zero length for a new, empty database, so the store has to accept
        // it too and not treat it as damage.
        if (c.emptyFileFirst)
            writeBytes(path, "");
        {
            auto prefs = openOrFail(path);
            EXPECT_TRUE(prefs->movedAsidePath().empty()) << c.name;
            EXPECT_TRUE(prefs->all().empty()) << c.name;
            prefs->setInt("x", 1);
        }
        // Reading the value through a second store proves that the first one wrote a real file at
        // this path, with its folders created on the way.
        EXPECT_EQ(openOrFail(path)->getInt("x"), 1) << c.name;
    }
}

// Here open() has to return an error instead of moving something aside: what stands in the way is
// a folder or a file that is not a store, and both must be left as they were.
TEST(Prefs, OpenFailsCleanlyWhereNoStoreCanBeMade) {
    TempDir dir;
    const std::string folder = dir.file("a-folder");
    fs::create_directory(folder);
    const std::string file = dir.file("a-file");
    writeBytes(file, "keep me");
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"path is a folder", folder},
        {"parent is a file", file + "/prefs.db"},
        {"empty path", ""},
    };
    for (const auto& c : cases) {
        auto opened = zen::Prefs::open(c.path);
        ASSERT_FALSE(opened.ok()) << c.name;
        EXPECT_FALSE(opened.error().what.empty()) << c.name;
        // The empty path is left out because its error has no path to point at.
        if (!c.path.empty()) {
            EXPECT_EQ(opened.error().where, c.path) << c.name;
        }
    }
    EXPECT_TRUE(fs::is_directory(folder)) << "nothing was moved or replaced";
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(readBytes(file), "keep me");
}

void writeGarbage(const std::string& path) {
    writeBytes(path, randomBytes(3 * 4096, 1));
}

void writeSqliteHeaderThenGarbage(const std::string& path) {
    // The header is 16 bytes including its closing NUL, hence the explicit length. The file passes
    // a check of the first bytes and fails only when SQLite reads on.
    writeBytes(path, std::string("SQLite format 3\0", 16) + randomBytes(2 * 4096, 2));
}

void writeForeignDatabase(const std::string& path) {
    runSql(path, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ann', 12)");
}

// Same table and version as ours, so only the id in the header tells it apart.
void writeForeignKeyValueTable(const std::string& path) {
    runSql(path, "PRAGMA user_version = 1; CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                 "INSERT INTO prefs VALUES ('theme', 'dark')");
}

void writeOurIdWithOtherColumns(const std::string& path) {
    // The id has to match the one a real store carries. With another id the file would be refused
    // for that reason, and the wrong columns would go untested.
    runSql(path, "PRAGMA application_id = 1514491472; PRAGMA user_version = 1;"
                 "CREATE TABLE prefs (name TEXT, points INTEGER)");
}

void writeNewerSchema(const std::string& path) {
    // A genuine store with only its version raised, so neither the id nor the table can be what
    // gets it refused.
    openOrFail(path)->setInt("from.the.future", 1);
    runSql(path, "PRAGMA user_version = 2");
}

// A store of a few pages with `count` bytes of noise written at `offset`.
void writeStoreDamagedAt(const std::string& path, size_t offset, size_t count) {
    {
        // 400 values of 200 characters make about 80 KB, some twenty pages of 4096 bytes, so the
        // page to be damaged exists and is in use. The scope closes the store, which brings
        // everything into the main file before its bytes are read.
        auto prefs = openOrFail(path);
        for (int i = 0; i < 400; ++i)
            prefs->setString("key" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = readBytes(path);
    ASSERT_GT(bytes.size(), 4u * 4096);
    // As many bytes go in as come out, so the file keeps its length and only its content is wrong.
    bytes.replace(offset, count, randomBytes(count, 3));
    writeBytes(path, bytes);
}

void writeDamagedTablePage(const std::string& path) {
    // Pages are numbered from 1, so offset 8192 is the start of page 3. The header and the schema
    // stay readable, and the damage shows only when the table itself is read or checked.
    writeStoreDamagedAt(path, 2 * 4096, 4096);
}

// Past the 100-byte header, page 1 holds the schema itself.
void writeDamagedSchemaPage(const std::string& path) {
    // Bytes 100 to 4095 are replaced. The header in front of them, with the application id and
    // version, stays whole, so checking those two alone would accept the file.
    writeStoreDamagedAt(path, 100, 4096 - 100);
}

TEST(Prefs, UnreadableFileIsMovedAsideIntactAndTheStoreStartsFresh) {
    const struct {
        const char* name;
        void (*write)(const std::string&);
    } cases[] = {
        {"random bytes", writeGarbage},
        {"SQLite header, then random bytes", writeSqliteHeaderThenGarbage},
        {"another program's database", writeForeignDatabase},
        {"another program's key-value table", writeForeignKeyValueTable},
        {"our id but other columns", writeOurIdWithOtherColumns},
        {"a newer schema version", writeNewerSchema},
        {"a damaged table page", writeDamagedTablePage},
        {"a damaged schema page", writeDamagedSchemaPage},
    };
    // regex_match has to cover the whole name: the old file name, then eight digits, a dash and
    // six digits, with nothing after them.
    const std::regex asideName(R"(prefs\.db\.corrupt-\d{8}-\d{6})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("prefs.db");
        c.write(path);
        // Read after the fixture is closed and before the store opens the file, so this is exactly
        // what the moved file has to contain. An empty result would make the later comparison
        // worthless, hence the assertion.
        const std::string original = readBytes(path);
        ASSERT_FALSE(original.empty());

        LogCapture log;
        {
            auto prefs = openOrFail(path);
            const fs::path aside = prefs->movedAsidePath();
            ASSERT_FALSE(aside.empty());
            EXPECT_EQ(aside.parent_path(), fs::path(path).parent_path());
            EXPECT_TRUE(std::regex_match(aside.filename().string(), asideName)) << aside;
            EXPECT_EQ(readBytes(aside), original) << "the moved-aside file must be byte for byte the old one";
            // One error line begins its message with the path and one names the place the file
            // went to. Both counts are exactly 1, so the reason is neither lost nor repeated.
            EXPECT_EQ(log.count(zen::LogLevel::Error, path + ": "), 1);
            EXPECT_EQ(log.count(zen::LogLevel::Error, aside.string()), 1);

            EXPECT_TRUE(prefs->all().empty());
            // The fallback shows that nothing of the old file leaked into the fresh store; the
            // write after it gives the reopened store something to find.
            EXPECT_EQ(prefs->getInt("volume", 7), 7);
            prefs->setInt("volume", 3);
        }
        auto reopened = openOrFail(path);
        EXPECT_TRUE(reopened->movedAsidePath().empty()) << "the fresh store is a real one";
        EXPECT_EQ(reopened->getInt("volume"), 3);
    }
}

TEST(Prefs, MovedAsideFileKeepsItsWal) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    runSql(path,
           "PRAGMA journal_mode = WAL; CREATE TABLE notes (text TEXT);"
           "INSERT INTO notes VALUES ('one'), ('two'), ('three')",
           true);
    ASSERT_TRUE(fs::exists(path + "-wal")) << "the fixture needs rows that live only in the WAL";

    auto prefs = openOrFail(path);
    const std::string aside = prefs->movedAsidePath();
    ASSERT_FALSE(aside.empty());
    // SQLite finds a WAL by the database's name plus "-wal", so both files must be renamed to
    // match. The table was created in WAL mode too: without its WAL the moved file has no notes
    // table, and the count would be -1, not 3.
    EXPECT_EQ(countRows(aside, "SELECT count(*) FROM notes"), 3);
    EXPECT_TRUE(prefs->all().empty());
}

TEST(Prefs, EachBadFileGetsItsOwnAsideName) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    std::vector<std::string> asides;
    // The names carry a time in whole seconds, so the three moves would collide if nothing else
    // told them apart. Each round writes new noise over the fresh store that the last round left
    // at the path.
    for (unsigned seed = 10; seed < 13; ++seed) { // well within one second
        writeBytes(path, randomBytes(4096, seed));
        asides.push_back(openOrFail(path)->movedAsidePath());
        EXPECT_EQ(readBytes(asides.back()), randomBytes(4096, seed)) << asides.back();
    }
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_NE(asides[1], asides[2]);
    EXPECT_NE(asides[0], asides[2]);
    EXPECT_EQ(readBytes(asides[0]), randomBytes(4096, 10))
        << "a later bad file must not overwrite an earlier one";
}

//-------------------------------------------------------------------------------------------------
// Durability and failing disks
//-------------------------------------------------------------------------------------------------

TEST(Prefs, KeepsEveryWriteOfAProcessKilledMidLoop) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    int last = 0;
    // Several kills on the same file: each start also recovers what the previous kill left.
    for (int readsBeforeKill : {1, 40, 700}) {
        SCOPED_TRACE(readsBeforeKill);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child opens its store after the fork because an SQLite connection must not be
        // carried across one. It leaves through _exit, so that it does not run the exit handlers
        // or flush the buffers it inherited from the test program.
        if (child == 0) {
            close(fds[0]);
            auto opened = zen::Prefs::open(path);
            if (!opened.ok())
                _exit(2);
            zen::Prefs& prefs = *opened.value();
            // Counting goes on from the stored value, so the numbers keep rising over the three
            // rounds and one left from an earlier round cannot pass for a new one.
            for (int i = prefs.getInt("n") + 1; i < INT_MAX; ++i) {
                prefs.setInt("n", i);
                // The number is sent only after setInt has returned, so each one in the pipe is a
                // write that the store claimed to have made. If the pipe fills up, the child
                // simply waits here until it is killed.
                if (write(fds[1], &i, sizeof i) != sizeof i)
                    _exit(3);
            }
            _exit(0);
        }
        // The parent has to give up its own copy of the write end. Otherwise the pipe would not
        // reach its end after the child dies, and the loop that drains it would wait forever.
        close(fds[1]);
        int got = 0;
        int value = 0;
        while (got < readsBeforeKill && readInt(fds[0], value)) {
            last = value;
            ++got;
        }
        kill(child, SIGKILL);
        // Numbers already in the pipe count too: each was sent after its set returned.
        while (readInt(fds[0], value))
            last = value;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that left by itself, with 2 or 3 or at the end of its loop, was not interrupted
        // and proves nothing, so only a death by SIGKILL is accepted.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended with status " << status;
        ASSERT_EQ(got, readsBeforeKill);

        auto reopened = openOrFail(path);
        EXPECT_TRUE(reopened->movedAsidePath().empty());
        const int stored = reopened->getInt("n");
        // For example, a child killed after storing 41 but before sending it leaves 40 in the pipe
        // and 41 in the file. A stored 39 would be a lost write, and 42 is out of reach because 42
        // is set only after 41 was sent.
        EXPECT_GE(stored, last);
        EXPECT_LE(stored, last + 1) << "only the set in flight at the kill may be missing from the pipe";
    }
}

// The child stands in for a full disk: RLIMIT_FSIZE makes every write past 64 KiB fail with EFBIG.
enum ChildFailure { kOpenFailed = 10, kCacheLostValue, kErrorNotLogged, kErrorRepeated, kOldValueChanged };

TEST(Prefs, RefusedWritesStayInTheCacheAndReachTheDiskOnSave) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    openOrFail(path)->setString("name", "old"); // closed again, so the child starts from a small file
    // 1 MiB is sixteen times the limit set below, so neither of the two big values can fit in the
    // file or its WAL.
    const std::string big(1 << 20, 'x');

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over the size limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored, the write fails with EFBIG and the store gets to handle the error.
        signal(SIGXFSZ, SIG_IGN);
        // The child reports through exit codes because a failed gtest check in it would not reach
        // the parent's results.
        auto opened = zen::Prefs::open(path);
        if (!opened.ok())
            _exit(kOpenFailed);
        zen::Prefs& prefs = *opened.value();
        LogCapture log;
        // Only the soft limit is lowered. The hard limit stays open, so the child can raise the
        // soft one again further down, as if space had been freed. The limit comes after the open
        // so that only the writes meet it.
        rlimit limit{64 * 1024, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        prefs.setString("big", big);
        prefs.setString("other", big);
        if (prefs.getString("big") != big || prefs.getString("other") != big)
            _exit(kCacheLostValue);
        if (log.count(zen::LogLevel::Error, "could not write 'big'") != 1)
            _exit(kErrorNotLogged);
        // The second refused write must be silent: one message per failure spell is enough, while
        // both values have to be readable from the cache.
        if (log.count(zen::LogLevel::Error, "'other'") != 0)
            _exit(kErrorRepeated);
        if (prefs.getString("name") != "old")
            _exit(kOldValueChanged);
        limit.rlim_cur = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        prefs.save();
        _exit(0); // no destructor: only save() may have written the kept values
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child crashed, status " << status;
    ASSERT_EQ(WEXITSTATUS(status), 0)
        << "child check " << WEXITSTATUS(status) << " failed (see ChildFailure)";

    auto prefs = openOrFail(path);
    EXPECT_EQ(prefs->getString("name"), "old");
    // The parent reads the file with a new store, so values of full length here can only have come
    // through the child's save().
    EXPECT_EQ(prefs->getString("big").size(), big.size());
    EXPECT_EQ(prefs->getString("other").size(), big.size());
}

// A store the app may read but not write (a read-only file, or one in a read-only folder where not
// even SQLite's side files can be made) is still the player's: its values are used, changes last for
// the run, nothing is moved aside and the file is untouched.
TEST(Prefs, AReadOnlyFileIsReadAndKeptAsItIs) {
    for (const bool folderToo : {false, true}) {
        SCOPED_TRACE(folderToo ? "read-only file in a read-only folder" : "read-only file");
        TempDir dir;
        // The store sits in a folder of its own, so that folder can be made read-only while the
        // TempDir around it stays writable.
        const std::string folder = dir.file("store"), path = folder + "/prefs.db";
        {
            auto prefs = openOrFail(path);
            prefs->setInt("isOnSound", 0);
            prefs->setFloat("volume", 0.25f);
            prefs->setString("name", "saved");
        }
        // The store above is closed by now, so its values are in the main file and these bytes are
        // the complete reference.
        const std::string before = readBytes(path);
        // Declared after dir and therefore destroyed before it, on the skip and on a failed
        // assertion too. The TempDir then finds a folder whose contents it can delete.
        struct Restore {
            std::string path, folder;
            ~Restore() { // so the folder can go even when a check fails
                zen::test::makeWritable(folder);
                zen::test::makeWritable(path);
            }
        } restore{path, folder};
        // The folder is changed only in the second round, and after the file. Where the permission
        // cannot be taken away the checks would mean nothing, so the test skips.
        if (!zen::test::makeReadOnly(path) || (folderToo && !zen::test::makeReadOnly(folder)))
            GTEST_SKIP() << "cannot make a file read-only here";
        {
            LogCapture log;
            auto opened = zen::Prefs::open(path);
            ASSERT_TRUE(opened.ok()) << opened.error().text();
            zen::Prefs& prefs = *opened.value();
            EXPECT_EQ(prefs.getInt("isOnSound", 1), 0);
            EXPECT_FLOAT_EQ(prefs.getFloat("volume", 1.f), 0.25f);
            EXPECT_EQ(prefs.getString("name"), "saved");
            EXPECT_TRUE(prefs.movedAsidePath().empty());
            EXPECT_FALSE(prefs.canSave());
            EXPECT_NE(prefs.saveProblem().find("cannot be written"), std::string::npos)
                << prefs.saveProblem();
            prefs.setInt("isOnSound", 1); // the player's change holds for this run
            prefs.setInt("new", 5);
            // save() has nowhere to write here. It must neither drop the changed values from the
            // cache nor take the failure for a bad file.
            prefs.save();
            EXPECT_EQ(prefs.getInt("isOnSound"), 1);
            EXPECT_EQ(prefs.getInt("new"), 5);
            EXPECT_EQ(log.count(zen::LogLevel::Error, "moved"), 0);
        }
        EXPECT_EQ(readBytes(path), before) << "the read-only file changed";
        // Write access is given back before the reopen, so that canSave() can show the earlier
        // refusal came from the permissions and left no mark on the store.
        zen::test::makeWritable(folder);
        zen::test::makeWritable(path);
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
        auto reopened = openOrFail(path);
        // The file still says 0, although the run before had set 1: that change was for its own
        // run only.
        EXPECT_EQ(reopened->getInt("isOnSound", 1), 0);
        EXPECT_TRUE(reopened->canSave());
    }
}

// A full disk at start-up: SQLite cannot even make its side files, yet the saved values are read and
// the file is left as it was.
TEST(Prefs, AFullDiskAtStartStillGivesTheSavedValues) {
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    openOrFail(path)->setInt("isOnMusic", 0);
    const std::string before = readBytes(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        // Unlike in RefusedWritesStayInTheCacheAndReachTheDiskOnSave, the limit is set before the
        // open, so it is the opening itself that runs out of room.
        rlimit limit{1024, RLIM_INFINITY}; // no file may grow past 1 KB: no WAL index, no WAL
        setrlimit(RLIMIT_FSIZE, &limit);
        auto opened = zen::Prefs::open(path);
        if (!opened.ok())
            _exit(kOpenFailed);
        zen::Prefs& prefs = *opened.value();
        // The exit codes are borrowed from ChildFailure and mean something else here:
        // kCacheLostValue is a saved value not read or a file moved aside, kErrorNotLogged a store
        // that claims it can save, and kOldValueChanged a change that did not hold for the run.
        if (prefs.getInt("isOnMusic", 1) != 0 || !prefs.movedAsidePath().empty())
            _exit(kCacheLostValue);
        if (prefs.canSave())
            _exit(kErrorNotLogged);
        prefs.setInt("isOnMusic", 1);
        if (prefs.getInt("isOnMusic") != 1)
            _exit(kOldValueChanged);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child crashed, status " << status;
    ASSERT_EQ(WEXITSTATUS(status), 0)
        << "child check " << WEXITSTATUS(status) << " failed (see ChildFailure)";
    EXPECT_EQ(readBytes(path), before);
    // The fallback is 1, so a 0 can only come from the file: the saved value is there and the
    // child's change did not reach it.
    EXPECT_EQ(openOrFail(path)->getInt("isOnMusic", 1), 0);
}

//-------------------------------------------------------------------------------------------------
// Paths and the process-wide store
//-------------------------------------------------------------------------------------------------

class ScopedEnv {
public:
    // The value is copied because the pointer from getenv may not survive a later setenv. An empty
    // optional records that the variable was not set, which is different from being set to
    // nothing. The name is kept as a pointer, so it has to outlive the object, as a literal does.
    explicit ScopedEnv(const char* name) : name_(name) {
        if (const char* value = std::getenv(name))
            saved_ = value;
    }
    ~ScopedEnv() { set(saved_ ? saved_->c_str() : nullptr); }
    // A null value removes the variable, so the destructor can put back an unset one as well as a
    // set one.
    void set(const char* value) const {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(Prefs, DefaultPathFollowsXdg) {
    // A trailing slash must not double the separator, and a value that is relative, empty or unset
    // falls back to the folder under HOME.
    const struct {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/zentovo/prefs.db"},
        {"/data/xdg/", "/home/ann", "/data/xdg/zentovo/prefs.db"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/zentovo/prefs.db"}, // XDG: ignore relative
        {"", "/home/ann", "/home/ann/.local/share/zentovo/prefs.db"},
        {nullptr, "/home/ann", "/home/ann/.local/share/zentovo/prefs.db"},
    };
    // Both variables are restored when the test ends, so later tests in this process see the real
    // environment.
    ScopedEnv xdg("XDG_DATA_HOME");
    ScopedEnv home("HOME");
    for (const auto& c : cases) {
        xdg.set(c.xdgDataHome);
        home.set(c.home);
        EXPECT_EQ(zen::Prefs::defaultPath(), c.expected) << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
}

TEST(Prefs, MemoryStoreKeepsValuesWithoutAFile) {
    auto opened = zen::Prefs::open(":memory:");
    ASSERT_TRUE(opened.ok());
    zen::Prefs& prefs = *opened.value();
    prefs.setInt("a", 1);
    prefs.save();
    EXPECT_EQ(prefs.getInt("a"), 1);
    EXPECT_EQ(prefs.path(), ":memory:");
    // SQLite treats this name as a request for a database in memory. If it were taken for a path,
    // a file called :memory: would appear in the working directory.
    EXPECT_FALSE(fs::exists(":memory:"));
}

TEST(Prefs, CurrentIsABuiltInStoreUntilOneIsSetAndAfterItIsGone) {
    zen::Prefs& builtIn = zen::Prefs::current();
    builtIn.setInt("current.test", 3);
    EXPECT_EQ(zen::Prefs::current().getInt("current.test"), 3);
    {
        auto store = zen::Prefs::inMemory();
        // setCurrent takes a plain pointer and the unique_ptr keeps ownership. The block ends
        // without a call to clear it, so the store's own destruction has to bring the built-in one
        // back; otherwise current() would refer to freed memory.
        zen::Prefs::setCurrent(store.get());
        EXPECT_EQ(&zen::Prefs::current(), store.get());
        EXPECT_FALSE(zen::Prefs::current().hasKey("current.test"));
    }
    EXPECT_EQ(&zen::Prefs::current(), &builtIn) << "a destroyed store must not stay current";
    auto other = zen::Prefs::inMemory();
    zen::Prefs::setCurrent(other.get());
    // Here the other store is still alive, so this checks that null by itself selects the built-in
    // store again.
    zen::Prefs::setCurrent(nullptr);
    EXPECT_EQ(&zen::Prefs::current(), &builtIn);
    // The built-in store lives as long as the process, so the key is removed to keep it out of the
    // other tests.
    builtIn.deleteKey("current.test");
}

} // namespace
