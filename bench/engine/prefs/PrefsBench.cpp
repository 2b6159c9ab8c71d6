// Benchmarks for engine/prefs: a committed write should stay within 0.5 ms at p99, so a toy may write
// from a frame; a read comes from the cache.
#include "engine/prefs/Prefs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kStoredKeys = 100; // about as many as the app uses

// Owns a temporary folder for the length of one benchmark. Each benchmark declares it before its
// store, and since locals are destroyed in reverse order, the store goes first and the folder is
// removed afterwards.
class BenchDir {
public:
    BenchDir() {
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string. An unset or empty TMPDIR falls back to /tmp. On failure path_ stays empty, which
        // is what ok() tests.
        std::string pattern = (fs::path(tmp && tmp[0] ? tmp : "/tmp") / "zen-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~BenchDir() {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ec;
        if (!path_.empty())
            fs::remove_all(path_, ec);
    }
    [[nodiscard]] bool ok() const { return !path_.empty(); }
    [[nodiscard]] std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

std::vector<std::string> keyNames() {
    std::vector<std::string> keys;
    for (int k = 0; k < kStoredKeys; ++k)
        keys.push_back("bench.key" + std::to_string(k));
    return keys;
}

// Returns null once the state is marked as skipped, so a caller must check the pointer before
// using it. On success the store holds the value k under each "bench.key" + k.
std::unique_ptr<zen::Prefs> openFilled(benchmark::State& state, const BenchDir& dir) {
    if (!dir.ok()) {
        state.SkipWithError("cannot make a temp folder");
        return nullptr;
    }
    auto opened = zen::Prefs::open(dir.file("prefs.db"));
    if (!opened.ok()) {
        state.SkipWithError(opened.error().text().c_str());
        return nullptr;
    }
    std::unique_ptr<zen::Prefs> prefs = std::move(opened.value());
    const auto keys = keyNames();
    for (int k = 0; k < kStoredKeys; ++k)
        prefs->setInt(keys[static_cast<size_t>(k)], k);
    return prefs;
}

// Google Benchmark reports the mean; the tail is what a frame feels, so each write is timed too.
void reportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty())
        return;
    // Sorts the caller's samples in place, so their time order is lost.
    std::sort(micros.begin(), micros.end());
    // Takes the sample at index q * n, capped at the last one. With 20000 writes p99 reads index
    // 19800 and p999 reads index 19980.
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
}

void BM_SetIntToFile(benchmark::State& state) {
    BenchDir dir;
    auto prefs = openFilled(state, dir);
    if (!prefs)
        return;
    const auto keys = keyNames();
    std::vector<double> micros;
    // Reserved up front so that push_back does not reallocate in the middle of the run.
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int i = 0;
    for (auto _ : state) {
        // Only the write sits between the two clock readings. The push_back below counts towards
        // the library's mean but not towards the percentiles.
        const auto start = std::chrono::steady_clock::now();
        // Walks the keys in a ring: i = 250 writes 250 to bench.key50, which held 150 from the
        // round before.
        prefs->setInt(keys[static_cast<size_t>(i % kStoredKeys)], i);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++i;
    }
    reportPercentiles(state, micros);
}
// Enough writes to pass through several WAL auto-checkpoints, which are the slow ones.
BENCHMARK(BM_SetIntToFile)->Iterations(20000)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_SetStringToFile(benchmark::State& state) {
    BenchDir dir;
    auto prefs = openFilled(state, dir);
    if (!prefs)
        return;
    const std::string value(64, 'v');
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        prefs->setString("bench.name", value);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    reportPercentiles(state, micros);
}
BENCHMARK(BM_SetStringToFile)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_GetIntFromCache(benchmark::State& state) {
    BenchDir dir;
    auto prefs = openFilled(state, dir);
    if (!prefs)
        return;
    // Built before the loop, so that making the key strings is not part of the measured read.
    const auto keys = keyNames();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs->getInt(keys[static_cast<size_t>(i % kStoredKeys)]));
        ++i;
    }
}
BENCHMARK(BM_GetIntFromCache);

// Startup cost: the file check and loading the cache.
void BM_OpenStore(benchmark::State& state) {
    BenchDir dir;
    // Creates and fills the file, then closes that store at once, so the timed opens find a
    // database with all the keys in it.
    openFilled(state, dir).reset();
    for (auto _ : state) {
        // The result lives for one iteration, so the measured time includes closing the store as
        // well as opening it.
        auto opened = zen::Prefs::open(dir.file("prefs.db"));
        benchmark::DoNotOptimize(opened.ok());
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
