// Two-phase solver figures: table generation and loading, and per maximum length the median, p99 and
// maximum solve time and the mean and maximum solution length over seeded random states (counters).
//
//   bench_libs_twophase [--count N] [--seed S] [--cap-ms MS] [--threads T] [--states-out FILE]
//                       [benchmark flags]
//
// --threads 0 (the default) searches on as many threads as the solver takes by itself.
// --states-out writes the states so another solver can be timed on the same ones (compare_cubejs.sh).
#include "libs/twophase/Search.h"

#include "libs/twophase/Facelets.h"
#include "libs/twophase/RandomCube.h"
#include "libs/twophase/Tables.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

int gCount = 1000;
uint64_t gSeed = 2024;
long long gCapMs = twophase::SearchOptions{}.wallClockCap.count();
int gThreads = twophase::SearchOptions{}.threads;

const std::vector<std::string>& states() {
    static const std::vector<std::string> s = [] {
        twophase::Xoshiro256 rng(gSeed);
        std::vector<std::string> v;
        for (int i = 0; i < gCount; ++i)
            v.push_back(twophase::randomFacelets(rng));
        return v;
    }();
    return s;
}

const twophase::Tables& tables() {
    return twophase::Tables::shared();
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

void BM_GenerateTables(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(twophase::Tables::generate());
    state.SetLabel("all twelve tables in memory");
}
BENCHMARK(BM_GenerateTables)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadTables(benchmark::State& state) {
    for (auto _ : state) {
        const auto t = twophase::Tables::load(twophase::defaultTableDir());
        if (!t->loadProblems().empty())
            state.SkipWithError(t->loadProblems().front().c_str());
        const twophase::Search search(*t); // its own compact phase-2 tables are part of getting ready
        benchmark::DoNotOptimize(&search);
    }
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMillisecond)->Iterations(10);

// One iteration solves every state once; the counters give the distribution over states.
void BM_Solve(benchmark::State& state) {
    const int maxLength = static_cast<int>(state.range(0));
    twophase::Search search(tables(),
                            twophase::SearchOptions{std::chrono::milliseconds(gCapMs), 6, gThreads});
    std::vector<double> times;
    double lengthSum = 0;
    int maxLen = 0, errors = 0, capped = 0;
    for (auto _ : state) {
        times.clear();
        lengthSum = 0;
        maxLen = errors = capped = 0;
        for (const std::string& s : states()) {
            std::string info;
            const auto start = std::chrono::steady_clock::now();
            const std::string answer = search.solution(s, maxLength, twophase::kContractTimeOut, false, info);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            capped += search.lastStats().capped ? 1 : 0;
            const auto moves = twophase::parseMoves(answer);
            if (!moves || twophase::applyMoves(s, answer) != std::string(twophase::kSolvedFacelets) ||
                static_cast<int>(moves->size()) > maxLength) {
                ++errors;
                continue;
            }
            lengthSum += static_cast<double>(moves->size());
            maxLen = std::max(maxLen, static_cast<int>(moves->size()));
        }
    }
    const int solved = static_cast<int>(times.size()) - errors;
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["p99_ms"] = percentile(times, 0.99);
    state.counters["max_ms"] = *std::max_element(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    state.counters["mean_ms"] = sum / static_cast<double>(times.size());
    state.counters["mean_len"] = solved ? lengthSum / solved : 0.0;
    state.counters["max_len"] = maxLen;
    state.counters["errors"] = errors;
    state.counters["capped"] = capped;
    state.SetLabel(std::to_string(times.size()) + " states, cap " + std::to_string(gCapMs) + " ms, " +
                   std::to_string(search.threads()) + " threads");
}
BENCHMARK(BM_Solve)->Arg(22)->Arg(21)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // Our flags first; the rest go to Google Benchmark.
    std::vector<char*> rest = {argv[0]};
    std::string statesOut;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (hasValue && std::strcmp(argv[i], "--count") == 0)
            gCount = std::max(1, std::atoi(argv[++i]));
        else if (hasValue && std::strcmp(argv[i], "--seed") == 0)
            gSeed = std::strtoull(argv[++i], nullptr, 10);
        else if (hasValue && std::strcmp(argv[i], "--cap-ms") == 0)
            gCapMs = std::atoll(argv[++i]);
        else if (hasValue && std::strcmp(argv[i], "--threads") == 0)
            gThreads = std::atoi(argv[++i]);
        else if (hasValue && std::strcmp(argv[i], "--states-out") == 0)
            statesOut = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    if (!statesOut.empty()) {
        std::ofstream out(statesOut);
        for (const std::string& s : states())
            out << s << '\n';
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
