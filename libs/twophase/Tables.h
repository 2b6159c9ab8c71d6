#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The solver's move and pruning tables: twelve read-only files made at build time by twophase-tables,
// read once per process. A file that is missing or fails its size or checksum test is reported and
// that table is rebuilt in memory; the files are never written at run time.
namespace twophase {

inline constexpr int kTwistCount = 2187;     // 3^7 corner twists
inline constexpr int kFlipCount = 2048;      // 2^11 edge flips
inline constexpr int kSliceCount = 495;      // places of the four middle-layer edges, 12 choose 4
inline constexpr int kFrToBrCount = 11880;   // places and order of the middle-layer edges
inline constexpr int kUrfToDlfCount = 20160; // places and order of six corners
inline constexpr int kUrToDfCount = 20160;   // the same for six edges, inside phase 2
inline constexpr int kUrToUlCount = 1320;    // places and order of three edges
inline constexpr int kMergeCount = 336;      // the three-edge coordinate inside phase 2
inline constexpr int kSlicePermCount = 24;   // order of the middle-layer edges inside phase 2

enum class TableId : int {
    Twist,
    Flip,
    FRtoBR,
    URFtoDLF,
    URtoDF,
    URtoUL,
    UBtoDF,
    MergeURtoULandUBtoDF,
    SliceURFtoDLFParityPrun,
    SliceURtoDFParityPrun,
    SliceTwistPrun,
    SliceFlipPrun,
};
inline constexpr int kTableCount = 12;

struct TableInfo {
    const char* fileName;
    int elementBytes;    // 2 for move tables, 1 for pruning tables
    size_t elementCount; // move tables: coordinate * 18 + move
};
[[nodiscard]] const TableInfo& tableInfo(TableId id);

// <directory of the running executable>/../assets/twophase: build/bin and build/tests both sit next
// to build/assets; an installed executable's <prefix>/share/zentovo/assets/twophase when only that exists.
[[nodiscard]] std::filesystem::path defaultTableDir();

class Tables {
public:
    // Builds every table in memory (what twophase-tables writes out).
    [[nodiscard]] static std::unique_ptr<Tables> generate();

    // Reads the twelve files of `dir`; each one that is missing, truncated or damaged adds a line to
    // loadProblems() and is rebuilt in memory instead.
    [[nodiscard]] static std::unique_ptr<Tables> load(const std::filesystem::path& dir);

    // One read-only set per directory for the whole process, loaded on first use (thread-safe); the
    // load problems are written to stderr once.
    [[nodiscard]] static const Tables& shared(const std::filesystem::path& dir = defaultTableDir());

    // Writes the twelve files (each through a temporary name, so a half-written file never stands);
    // returns an error text, empty on success. Only the table tool calls this.
    [[nodiscard]] std::string writeFiles(const std::filesystem::path& dir) const;

    [[nodiscard]] std::span<const uint16_t> moves(TableId id) const;
    [[nodiscard]] std::span<const uint8_t> prune(TableId id) const;

    // One line per file that could not be used, naming the file and what was wrong with it.
    [[nodiscard]] const std::vector<std::string>& loadProblems() const { return problems_; }
    [[nodiscard]] double loadMilliseconds() const { return loadMs_; }

private:
    void build(TableId id);

    std::array<std::vector<uint16_t>, 8> moves_;
    std::array<std::vector<uint8_t>, 4> prune_;
    std::vector<std::string> problems_;
    double loadMs_ = 0.0;
};

} // namespace twophase
