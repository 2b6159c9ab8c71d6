/*
 * Checks how the solver's lookup tables come off disk, from a good directory, from a copy with
 * damaged files and from an empty one. The reference is the process-wide set from test::tables(),
 * which must itself load without problems for the other comparisons to mean anything. The damage
 * and empty-directory tests work in scratch directories, load a separate Tables object from there
 * and compare it with the reference through sameTables. They also check that loading leaves the
 * directory as it was, because a rebuild must stay in memory.
 */
#include "libs/twophase/Facelets.h"
#include "libs/twophase/Search.h"
#include "tests/libs/twophase/TestTables.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace twophase {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string, because the stream iterator is then already
// at its end.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncation makes the bytes given the whole new content, so a caller reads, edits and writes back
// the full file.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Two-byte elements mark a move table and other sizes a pruning table, so the element size picks
// the accessor. The comparison covers length as well as content, so a table cut short counts as
// different.
bool sameTables(const Tables& a, const Tables& b) {
    for (int i = 0; i < kTableCount; ++i) {
        const auto id = static_cast<TableId>(i);
        const bool same = tableInfo(id).elementBytes == 2 ? std::ranges::equal(a.moves(id), b.moves(id))
                                                          : std::ranges::equal(a.prune(id), b.prune(id));
        if (!same)
            return false;
    }
    return true;
}

TEST(TwophaseTables, BuildFilesAreCompleteAndLoadCleanly) {
    const Tables& t = test::tables();
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(t.loadProblems().empty()) << t.loadProblems().front();
    for (int i = 0; i < kTableCount; ++i) {
        const TableInfo& info = tableInfo(static_cast<TableId>(i));
        EXPECT_TRUE(fs::exists(test::tableDir() / info.fileName)) << info.fileName;
        // The size is counted in elements, not bytes, to match elementCount.
        const size_t n = info.elementBytes == 2 ? t.moves(static_cast<TableId>(i)).size()
                                                : t.prune(static_cast<TableId>(i)).size();
        EXPECT_EQ(n, info.elementCount) << info.fileName;
    }
    // Addresses are compared, so an equal but separately loaded copy would fail.
    EXPECT_EQ(&Tables::shared(test::tableDir()), &t) << "loaded once per process";
}

// Each kind of damage is named in the report, the table is rebuilt equal to the good one, the files
// stay exactly as they were, and the solver works on the result.
TEST(TwophaseTables, DamagedFilesAreReportedAndRebuiltWithoutWriting) {
    // The damage goes into a copy, since the built tables are shared with other tests. The process
    // id keeps parallel runs apart.
    const fs::path dir = fs::temp_directory_path() / ("twophase-damaged-" + std::to_string(::getpid()));
    // A leftover directory with the same process id would make copy_file below fail on files that
    // exist.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int i = 0; i < kTableCount; ++i) {
        const char* name = tableInfo(static_cast<TableId>(i)).fileName;
        fs::copy_file(test::tableDir() / name, dir / name);
    }
    // One way to spoil one file. `reported` is a fragment that the load problem must contain, and
    // `apply` is a plain function pointer, so the lambdas can't capture.
    struct Damage {
        const char* file;
        const char* reported;
        void (*apply)(const fs::path&);
    };
    // Each entry spoils a different table, which is why the number of problems can be compared
    // with the number of entries.
    const Damage damages[] = {
        {"twist", "missing", [](const fs::path& p) { fs::remove(p); }},
        {"URFtoDLF", "truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
        {"Slice_Flip_Prun", "checksum",
         [](const fs::path& p) {
             // One flipped bit near the end leaves the length and the start of the file intact, so
             // the checksum has to catch it.
             std::string b = readFile(p);
             b[b.size() - 100] ^= 0x04;
             writeFile(p, b);
         }},
        {"MergeURtoULandUBtoDF", "too many", [](const fs::path& p) { writeFile(p, readFile(p) + "x"); }},
        {"Slice_URtoDF_Parity_Prun", "header",
         [](const fs::path& p) {
             std::string b = readFile(p);
             b[0] = 'Q';
             writeFile(p, b);
         }},
        {"flip", "header describes",
         [](const fs::path& p) {
             std::string b = readFile(p);
             b[8] ^= 1; // entry count
             writeFile(p, b);
         }},
    };
    for (const Damage& d : damages)
        d.apply(dir / d.file);
    // Taken after the damage, so the deleted "twist" has no entry. If loading wrote it back,
    // `after` would hold an extra key and the maps would differ.
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(dir))
        before[entry.path().filename().string()] = readFile(entry.path());

    const auto tables = Tables::load(dir);
    ASSERT_EQ(tables->loadProblems().size(), std::size(damages));
    for (const Damage& d : damages) {
        const auto& problems = tables->loadProblems();
        // All three fragments must occur in the same message. The colon after the path ends the
        // file name, so a longer name that begins with the same letters can't match.
        const bool named = std::ranges::any_of(problems, [&](const std::string& p) {
            return p.find((dir / d.file).string() + ":") != std::string::npos &&
                   p.find(d.reported) != std::string::npos &&
                   p.find("rebuilt in memory") != std::string::npos;
        });
        EXPECT_TRUE(named) << d.file << " should be reported as " << d.reported;
    }
    EXPECT_TRUE(sameTables(*tables, test::tables()));

    std::map<std::string, std::string> after;
    for (const auto& entry : fs::directory_iterator(dir))
        after[entry.path().filename().string()] = readFile(entry.path());
    EXPECT_EQ(before, after) << "nothing may be written over the table files";

    Search search(*tables);
    std::string info;
    // A known scramble of the solved cube gives a position that is sure to be solvable.
    const std::string f = *applyMoves(kSolvedFacelets, "R U2 F' L D2 B ");
    // The answer is applied to the scramble instead of being compared with a fixed string, so any
    // correct solution passes.
    EXPECT_EQ(applyMoves(f, search.solution(f, 22, kContractTimeOut, false, info)),
              std::string(kSolvedFacelets));
    fs::remove_all(dir);
}

TEST(TwophaseTables, EmptyDirectoryRebuildsEverything) {
    const fs::path dir = fs::temp_directory_path() / ("twophase-empty-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto tables = Tables::load(dir);
    // With no file to read, each table must bring its own problem.
    EXPECT_EQ(tables->loadProblems().size(), static_cast<size_t>(kTableCount));
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(sameTables(*tables, test::tables()));
    fs::remove_all(dir);
}

} // namespace
} // namespace twophase
