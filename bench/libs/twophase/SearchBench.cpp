// Two-phase solver figures over seeded random states: table generation and loading time, and per
// maximum length the median, p99 and maximum solve time and the mean and maximum solution length.
// A plain program rather than Google Benchmark because the figures are distributions over states.
#include "libs/twophase/Facelets.h"
#include "libs/twophase/RandomCube.h"
#include "libs/twophase/Search.h"
#include "libs/twophase/Tables.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void usage() {
    std::fprintf(stderr, "usage: bench_libs_twophase [--count N] [--seed S] [--lengths 22,21,20] [--cap-ms MS]\n"
                         "       [--directions D] [--tables DIR] [--states-out FILE]\n");
}

} // namespace

int main(int argc, char** argv) {
    int count = 1000;
    uint64_t seed = 2024;
    std::vector<int> lengths = {22, 21, 20};
    twophase::SearchOptions options;
    std::string tableDir, statesOut;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v) {
            usage();
            return 2;
        }
        ++i;
        if (a == "--count")
            count = std::atoi(v);
        else if (a == "--seed")
            seed = std::strtoull(v, nullptr, 10);
        else if (a == "--cap-ms")
            options.wallClockCap = std::chrono::milliseconds(std::atoll(v));
        else if (a == "--directions")
            options.directions = std::atoi(v);
        else if (a == "--tables")
            tableDir = v;
        else if (a == "--states-out")
            statesOut = v;
        else if (a == "--lengths") {
            lengths.clear();
            for (const char* p = v; *p;) {
                lengths.push_back(std::atoi(p));
                p = std::strchr(p, ',');
                if (!p)
                    break;
                ++p;
            }
        } else {
            usage();
            return 2;
        }
    }

    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };

    auto t0 = Clock::now();
    const auto generated = twophase::Tables::generate();
    const double generateMs = ms(Clock::now() - t0);

    const std::filesystem::path dir = tableDir.empty() ? twophase::defaultTableDir() : std::filesystem::path(tableDir);
    t0 = Clock::now();
    const auto loaded = twophase::Tables::load(dir);
    const double loadMs = ms(Clock::now() - t0);
    t0 = Clock::now();
    twophase::Search search(*loaded, options);
    const double searchSetupMs = ms(Clock::now() - t0);
    for (const auto& p : loaded->loadProblems())
        std::fprintf(stderr, "bench: %s\n", p.c_str());

    twophase::Xoshiro256 rng(seed);
    std::vector<std::string> states;
    for (int i = 0; i < count; ++i)
        states.push_back(twophase::randomFacelets(rng));
    if (!statesOut.empty()) {
        std::ofstream out(statesOut);
        for (const auto& s : states)
            out << s << '\n';
    }

    std::printf("two-phase solver (C++), %d random states, seed %llu, wall-clock cap %lld ms, %d directions\n",
                count, static_cast<unsigned long long>(seed), static_cast<long long>(options.wallClockCap.count()),
                options.directions);
    std::printf("table generation: %.1f ms\n", generateMs);
    std::printf("table loading: %.1f ms (+ %.1f ms for the in-memory tables)%s\n", loadMs, searchSetupMs,
                loaded->loadProblems().empty() ? "" : " [files had problems, see above]");
    std::printf("%-8s %10s %10s %10s %10s %9s %8s %8s %8s\n", "maxlen", "median_ms", "p99_ms", "max_ms", "mean_ms",
                "mean_len", "max_len", "over", "errors");
    int failures = 0;
    for (int maxLength : lengths) {
        std::vector<double> times;
        double lengthSum = 0;
        int maxLen = 0, over = 0, errors = 0, solved = 0;
        for (const auto& s : states) {
            std::string info;
            const auto start = Clock::now();
            const std::string answer =
                search.solution(s, maxLength, twophase::kContractTimeOut, false, info);
            times.push_back(ms(Clock::now() - start));
            const auto moves = twophase::parseMoves(answer);
            const auto after = twophase::applyMoves(s, answer);
            if (!moves || !after || *after != twophase::kSolvedFacelets) {
                ++errors;
                continue;
            }
            ++solved;
            const int len = static_cast<int>(moves->size());
            lengthSum += len;
            maxLen = std::max(maxLen, len);
            over += len > maxLength;
        }
        double mean = 0;
        for (double t : times)
            mean += t;
        mean /= static_cast<double>(times.size());
        std::printf("%-8d %10.3f %10.3f %10.3f %10.3f %9.2f %8d %8d %8d\n", maxLength, percentile(times, 0.5),
                    percentile(times, 0.99), *std::max_element(times.begin(), times.end()), mean,
                    solved ? lengthSum / solved : 0.0, maxLen, over, errors);
        failures += errors;
    }
    (void)generated;
    return failures ? 1 : 0;
}
