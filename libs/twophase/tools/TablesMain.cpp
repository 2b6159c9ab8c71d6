// twophase-tables DIR: writes the solver's twelve table files; the build runs it into assets/twophase.
#include "libs/twophase/Tables.h"

#include <chrono>
#include <cstdio>

// Exit codes tell failures apart: 2 for a wrong argument count, 1 when the tables can't be
// written, 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: twophase-tables OUTPUT_DIR\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto tables = twophase::Tables::generate();
    // An empty string means every file was written; other text goes to stderr.
    const std::string error = tables->writeFiles(argv[1]);
    if (!error.empty()) {
        std::fprintf(stderr, "twophase-tables: %s\n", error.c_str());
        return 1;
    }
    // The clock started before generate(), so this figure covers building and writing together.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("twophase-tables: generated in %.0f ms, wrote %d tables to %s in %.0f ms\n",
                tables->loadMilliseconds(), twophase::kTableCount, argv[1], ms);
    return 0;
}
