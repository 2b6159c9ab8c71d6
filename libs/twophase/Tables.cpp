/*
 * Fills the twelve tables the solver searches with, by computing them or by reading checksummed
 * files, and writes those files. The 16-bit tables go to moves_ and the byte tables to prune_,
 * both addressed by the TableId value (less 8 for prune_). build() makes one table: move tables by
 * applying moves to a CubieCube, the merge table by overlaying two edge placements, pruning tables
 * by breadth-first search over move tables, which must be filled first. load() tries the files and
 * calls build() for the rejected ones; shared() keeps one loaded set per directory behind a mutex.
 */
#include "libs/twophase/Tables.h"

#include "libs/twophase/CubieCube.h"
#include "libs/twophase/Facelets.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

namespace twophase {
namespace {

// File layout, little-endian: a 32-byte header, then the entries.
//   0  "ZTPT"            magic
//   4  u16 version       kFormatVersion; bump when a table's meaning changes
//   6  u16 elementBytes  1 or 2
//   8  u64 elementCount
//  16  u64 checksum      checksum() of the entries
//  24  u64 byteCount     size of the entries in bytes (so truncation shows before hashing)
constexpr char kMagic[4] = {'Z', 'T', 'P', 'T'};
constexpr uint16_t kFormatVersion = 1;
constexpr size_t kHeaderBytes = 32;
// Cannot be mistaken for a real entry: the coordinates in the tables that use it stay below 20160.
constexpr uint16_t kNoMerge =
    0xFFFF; // merge entries whose two edge triples overlap; also moves leaving phase 2

// The order must match TableId, since the id is the index here. The 2-byte tables must also come
// first: entry i is stored in moves_[i] when elementBytes is 2 and in prune_[i - 8] otherwise. The
// first field doubles as the file name, so changing it makes an existing file count as missing.
constexpr TableInfo kInfo[kTableCount] = {
    {"twist", 2, size_t{kTwistCount} * kMoveCount},
    {"flip", 2, size_t{kFlipCount} * kMoveCount},
    {"FRtoBR", 2, size_t{kFrToBrCount} * kMoveCount},
    {"URFtoDLF", 2, size_t{kUrfToDlfCount} * kMoveCount},
    {"URtoDF", 2, size_t{kUrToDfCount} * kMoveCount},
    {"URtoUL", 2, size_t{kUrToUlCount} * kMoveCount},
    {"UBtoDF", 2, size_t{kUrToUlCount} * kMoveCount},
    {"MergeURtoULandUBtoDF", 2, size_t{kMergeCount} * kMergeCount},
    {"Slice_URFtoDLF_Parity_Prun", 1, size_t{kSlicePermCount} * kUrfToDlfCount * 2},
    {"Slice_URtoDF_Parity_Prun", 1, size_t{kSlicePermCount} * kUrToDfCount * 2},
    {"Slice_Twist_Prun", 1, size_t{kSliceCount} * kTwistCount},
    {"Slice_Flip_Prun", 1, size_t{kSliceCount} * kFlipCount},
};

// The ten moves that keep a cube inside phase 2. Any other move can give kNoMerge in the URtoDF
// table or an FRtoBR value above 23, and the neighbour index computed from it would be wrong or
// outside the pruning table.
constexpr int kPhase2Moves[10] = {0, 1, 2, 4, 7, 9, 10, 11, 13, 16};

// Word-at-a-time multiply-xor hash: every single changed word changes the result, and 6 MB hash in
// about a millisecond, which keeps the check inside the loading budget.
uint64_t checksum(const uint8_t* data, size_t size) {
    // Seeding with the size makes the length part of the result. Reader and writer share this
    // function, so changing any step invalidates every file already written.
    uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        // Copying through memcpy avoids an unaligned or wrongly typed read of the byte buffer.
        uint64_t w;
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 0x100000001B3ull;
        // Multiplication carries changes only towards higher bits; this shift brings them back
        // down, so the next word mixes with them too.
        h ^= h >> 32;
    }
    // Takes the bytes left after the last full word. Slice_Twist_Prun needs it: 495 * 2187 =
    // 1,082,565 bytes, which leaves 5.
    for (; i < size; ++i)
        h = (h ^ data[i]) * 0x100000001B3ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

using Setter = void (CubieCube::*)(int);
using Getter = int (CubieCube::*)() const;

// Sets each coordinate on a new cube, applies each move and reads the coordinate back. The entry
// for coordinate c and move m is at c * 18 + m, so coordinate 5 with move 3 is at 93. A result of
// validBelow or more is stored as kNoMerge; the default limit lets every 16-bit value through.
std::vector<uint16_t> moveTable(int count, Setter set, Getter get, int validBelow = 0x10000) {
    std::vector<uint16_t> table(size_t(count) * kMoveCount);
    for (int c = 0; c < count; ++c) {
        CubieCube cube;
        (cube.*set)(c);
        for (int m = 0; m < kMoveCount; ++m) {
            const CubieCube after = cube * CubieCube::move(m);
            const int next = (after.*get)();
            table[size_t(c) * kMoveCount + m] = next < validBelow ? static_cast<uint16_t>(next) : kNoMerge;
        }
    }
    return table;
}

// Breadth-first distances from index 0; `next(index, moveSlot)` gives the neighbour.
template <class Next> std::vector<uint8_t> distances(size_t size, int moveSlots, Next next) {
    // 0xFF means not reached yet. There is no queue: each round scans the whole array for entries
    // at depth d and gives their unreached neighbours d + 1. Entries marked during a round do not
    // match d, so they wait for the next one.
    std::vector<uint8_t> depth(size, 0xFF);
    depth[0] = 0;
    size_t done = 1;
    for (uint8_t d = 0; done < size; ++d) {
        size_t added = 0;
        for (size_t i = 0; i < size; ++i) {
            if (depth[i] != d)
                continue;
            for (int s = 0; s < moveSlots; ++s) {
                const size_t j = next(i, s);
                if (depth[j] == 0xFF) {
                    depth[j] = static_cast<uint8_t>(d + 1);
                    ++added;
                }
            }
        }
        // An empty round means nothing else can be reached. Without this exit, a table with
        // unreachable entries would loop on, since done would never equal size.
        if (added == 0)
            break;
        done += added;
    }
    return depth;
}

// A quarter turn cycles four corners, an odd permutation, so it flips the parity; a half turn
// swaps two pairs and keeps it.
int parityChange(int move) {
    return moveTurns(move) != 2 ? 1 : 0;
}

std::string describeFile(const std::filesystem::path& path) {
    return "table file " + path.string();
}

// Reads one table file into `out`; returns what is wrong with it, or an empty text.
std::string readTable(const std::filesystem::path& path, const TableInfo& info, void* out) {
    // `out` must have room for elementCount * elementBytes bytes. After a failure it may hold
    // partial or bad data, so the caller has to replace the whole table.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return "missing";
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec)
        return "cannot be read (" + ec.message() + ")";
    // For the twist table this is 2187 * 18 * 2 = 78,732 bytes, so the file must be exactly 78,764
    // bytes with its header.
    const size_t payload = info.elementCount * info.elementBytes;
    if (fileSize < kHeaderBytes + payload)
        return "truncated: " + std::to_string(fileSize) + " bytes, expected " +
               std::to_string(kHeaderBytes + payload);
    if (fileSize > kHeaderBytes + payload)
        return "has " + std::to_string(fileSize - kHeaderBytes - payload) + " bytes too many (" +
               std::to_string(fileSize) + " bytes, expected " + std::to_string(kHeaderBytes + payload) + ")";
    std::ifstream in(path, std::ios::binary);
    uint8_t header[kHeaderBytes];
    if (!in.read(reinterpret_cast<char*>(header), kHeaderBytes))
        return "cannot be read";
    uint16_t version = 0, elementBytes = 0;
    uint64_t elementCount = 0, sum = 0, byteCount = 0;
    std::memcpy(&version, header + 4, 2);
    std::memcpy(&elementBytes, header + 6, 2);
    std::memcpy(&elementCount, header + 8, 8);
    std::memcpy(&sum, header + 16, 8);
    std::memcpy(&byteCount, header + 24, 8);
    // The magic and version come before the sizes, so a foreign file or another format is reported
    // as such and not as a wrong entry count.
    if (std::memcmp(header, kMagic, 4) != 0)
        return "damaged: not a two-phase table header";
    if (version != kFormatVersion)
        return "format version " + std::to_string(version) + ", expected " + std::to_string(kFormatVersion);
    if (elementBytes != info.elementBytes || elementCount != info.elementCount || byteCount != payload)
        return "damaged: header describes " + std::to_string(elementCount) + " entries of " +
               std::to_string(elementBytes) + " bytes, expected " + std::to_string(info.elementCount) +
               " of " + std::to_string(info.elementBytes);
    if (!in.read(static_cast<char*>(out), static_cast<std::streamsize>(payload)))
        return "cannot be read";
    // Hashes the bytes already in `out`, so the data checked is the data that will be used.
    if (checksum(static_cast<const uint8_t*>(out), payload) != sum)
        return "damaged: checksum mismatch";
    return {};
}

} // namespace

const TableInfo& tableInfo(TableId id) {
    return kInfo[static_cast<int>(id)];
}

std::filesystem::path defaultTableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable link to the executable, the path is relative to the working directory.
    if (ec)
        return std::filesystem::path("assets") / "twophase";
    const std::filesystem::path buildTree =
        (exe.parent_path() / ".." / "assets" / "twophase").lexically_normal();
    // An installed app keeps its assets under <prefix>/share/zentovo.
    const std::filesystem::path installed =
        (exe.parent_path() / ".." / "share" / "zentovo" / "assets" / "twophase").lexically_normal();
    // The build tree wins when both directories exist. When neither does, its path is still
    // returned, and load() then reports the files there as missing.
    if (!std::filesystem::is_directory(buildTree, ec) && std::filesystem::is_directory(installed, ec))
        return installed;
    return buildTree;
}

// Replaces one table completely, whatever it held before. The pruning cases read FRtoBR and one
// other move table, so both must already be filled; the move and merge cases depend on no other
// table.
void Tables::build(TableId id) {
    auto& mv = moves_;
    auto m16 = [&](TableId t) -> const std::vector<uint16_t>& { return mv[static_cast<int>(t)]; };
    switch (id) {
    case TableId::Twist:
        mv[0] = moveTable(kTwistCount, &CubieCube::setTwist, &CubieCube::twist);
        break;
    case TableId::Flip:
        mv[1] = moveTable(kFlipCount, &CubieCube::setFlip, &CubieCube::flip);
        break;
    case TableId::FRtoBR:
        mv[2] = moveTable(kFrToBrCount, &CubieCube::setFrToBr, &CubieCube::frToBr);
        break;
    case TableId::URFtoDLF:
        mv[3] = moveTable(kUrfToDlfCount, &CubieCube::setUrfToDlf, &CubieCube::urfToDlf);
        break;
    case TableId::URtoDF:
        // A move can carry one of the six edges into the middle layer, which gives a coordinate of
        // 20160 or more. The limit turns such results into kNoMerge.
        mv[4] = moveTable(kUrToDfCount, &CubieCube::setUrToDf, &CubieCube::urToDf, kUrToDfCount);
        break;
    case TableId::URtoUL:
        mv[5] = moveTable(kUrToUlCount, &CubieCube::setUrToUl, &CubieCube::urToUl);
        break;
    case TableId::UBtoDF:
        mv[6] = moveTable(kUrToUlCount, &CubieCube::setUbToDf, &CubieCube::ubToDf);
        break;
    case TableId::MergeURtoULandUBtoDF: {
        // Starts as all kNoMerge, so pairs skipped for overlapping need no write. Both coordinates
        // run below 336 = 8 * 7 * 6, the ways to place three edges in the eight places outside the
        // middle layer.
        std::vector<uint16_t> merge(size_t(kMergeCount) * kMergeCount, kNoMerge);
        for (int a = 0; a < kMergeCount; ++a) {
            CubieCube first;
            first.setUrToUl(a);
            for (int b = 0; b < kMergeCount; ++b) {
                CubieCube second;
                second.setUbToDf(b);
                CubieCube both;
                bool overlap = false;
                both.ep.fill(0xFF);
                for (int place = 0; place < 8; ++place) {
                    // Edges 0 to 2 come from the first cube and 3 to 5 from the second. A place
                    // claimed by both means the two coordinates cannot belong to one cube.
                    const bool inFirst = first.ep[place] < 3,
                               inSecond = second.ep[place] >= 3 && second.ep[place] < 6;
                    overlap |= inFirst && inSecond;
                    if (inFirst)
                        both.ep[place] = first.ep[place];
                    if (inSecond)
                        both.ep[place] = second.ep[place];
                }
                if (overlap)
                    continue;
                // The two unnamed UD edges only fill the gaps; the coordinate ignores them.
                uint8_t filler = 6;
                // Six of the twelve places are taken, so the filler runs from 6 to 11 and `both`
                // becomes a full permutation.
                for (int place = 0; place < 12; ++place)
                    if (both.ep[place] == 0xFF)
                        both.ep[place] = filler++;
                merge[size_t(a) * kMergeCount + b] = static_cast<uint16_t>(both.urToDf());
            }
        }
        mv[7] = std::move(merge);
        break;
    }
    case TableId::SliceURFtoDLFParityPrun:
    case TableId::SliceURtoDFParityPrun: {
        const auto& perm = m16(id == TableId::SliceURFtoDLFParityPrun ? TableId::URFtoDLF : TableId::URtoDF);
        const auto& slice = m16(TableId::FRtoBR);
        prune_[static_cast<int>(id) - 8] =
            distances(size_t(kSlicePermCount) * kUrfToDlfCount * 2, 10, [&](size_t i, int s) {
                // The index is (p * 24 + sl) * 2 + parity. For example 107 gives parity 1, then 53
                // splits into sl = 53 % 24 = 5 and p = 53 / 24 = 2. The return line packs the
                // neighbour the same way, and the solver must use the same packing to look up a
                // distance.
                const int m = kPhase2Moves[s];
                const size_t parity = i & 1;
                const size_t sl = (i >> 1) % kSlicePermCount;
                const size_t p = (i >> 1) / kSlicePermCount;
                const size_t p2 = perm[p * kMoveCount + m];
                const size_t s2 = slice[sl * kMoveCount + m];
                return ((p2 * kSlicePermCount + s2) << 1) | (parity ^ parityChange(m));
            });
        break;
    }
    case TableId::SliceTwistPrun:
    case TableId::SliceFlipPrun: {
        const bool twist = id == TableId::SliceTwistPrun;
        const auto& orient = m16(twist ? TableId::Twist : TableId::Flip);
        const auto& slice = m16(TableId::FRtoBR);
        const size_t n = twist ? kTwistCount : kFlipCount;
        prune_[static_cast<int>(id) - 8] =
            distances(size_t(kSliceCount) * n, kMoveCount, [&](size_t i, int m) {
                // The index is sl * n + o. An FRtoBR coordinate is place * 24 + order, so sl * 24
                // stands for the place with order 0, and dividing the result by 24 drops the order
                // again. That is enough because where the four edges go does not depend on their
                // order among themselves.
                const size_t o = i % n, sl = i / n;
                return size_t(slice[sl * kSlicePermCount * kMoveCount + m] / kSlicePermCount) * n +
                       orient[o * kMoveCount + m];
            });
        break;
    }
    }
}

std::unique_ptr<Tables> Tables::generate() {
    const auto start = std::chrono::steady_clock::now();
    auto tables = std::make_unique<Tables>();
    // Ascending ids build the move tables before the pruning tables that read them.
    for (int i = 0; i < kTableCount; ++i)
        tables->build(static_cast<TableId>(i));
    tables->loadMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return tables;
}

std::unique_ptr<Tables> Tables::load(const std::filesystem::path& dir) {
    const auto start = std::chrono::steady_clock::now();
    auto tables = std::make_unique<Tables>();
    bool bad[kTableCount] = {};
    for (int i = 0; i < kTableCount; ++i) {
        const TableInfo& info = kInfo[i];
        const std::filesystem::path path = dir / info.fileName;
        void* data = nullptr;
        if (info.elementBytes == 2) {
            // Sized before reading because readTable() writes straight into this storage.
            tables->moves_[i].resize(info.elementCount);
            data = tables->moves_[i].data();
        } else {
            tables->prune_[i - 8].resize(info.elementCount);
            data = tables->prune_[i - 8].data();
        }
        const std::string problem = readTable(path, info, data);
        if (!problem.empty()) {
            // Only marked here, since a rebuild may need a move table that has not been read yet.
            // A pruning table whose own file is good is kept even when its move table has to be
            // rebuilt.
            bad[i] = true;
            tables->problems_.push_back(describeFile(path) + ": " + problem + "; rebuilt in memory");
        }
    }
    // Pruning tables come after the move tables they are built from, so one pass in order suffices.
    for (int i = 0; i < kTableCount; ++i)
        if (bad[i])
            tables->build(static_cast<TableId>(i));
    tables->loadMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return tables;
}

const Tables& Tables::shared(const std::filesystem::path& dir) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Tables>> loaded;
    // Held during the load as well, so a second thread asking for the tables waits for the
    // finished set and does not load its own.
    const std::lock_guard lock(mutex);
    // Entries are never erased and the map holds pointers, so returned references stay valid as
    // more directories are added. If load() throws, the slot stays null and the next call tries
    // again.
    auto& slot = loaded[dir.lexically_normal().string()];
    if (!slot) {
        slot = load(dir);
        // The solver still works on rebuilt tables, but someone should hear that the files are bad.
        for (const std::string& problem : slot->problems_)
            std::fprintf(stderr, "twophase: %s\n", problem.c_str());
    }
    return *slot;
}

// Expects filled tables, as generate() and load() return them, because it reads elementCount
// entries from each. It stops at the first error; files already renamed stay in place.
std::string Tables::writeFiles(const std::filesystem::path& dir) const {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return "cannot create " + dir.string() + ": " + ec.message();
    for (int i = 0; i < kTableCount; ++i) {
        const TableInfo& info = kInfo[i];
        const void* data = info.elementBytes == 2 ? static_cast<const void*>(moves_[i].data())
                                                  : static_cast<const void*>(prune_[i - 8].data());
        const uint64_t bytes = info.elementCount * info.elementBytes;
        uint8_t header[kHeaderBytes] = {};
        const uint16_t version = kFormatVersion, elementBytes = static_cast<uint16_t>(info.elementBytes);
        const uint64_t count = info.elementCount, sum = checksum(static_cast<const uint8_t*>(data), bytes);
        std::memcpy(header, kMagic, 4);
        std::memcpy(header + 4, &version, 2);
        std::memcpy(header + 6, &elementBytes, 2);
        std::memcpy(header + 8, &count, 8);
        std::memcpy(header + 16, &sum, 8);
        std::memcpy(header + 24, &bytes, 8);
        const std::filesystem::path path = dir / info.fileName;
        std::filesystem::path temp = path;
        temp += ".tmp";
        {
            // The stream's scope ends before the rename, so the file is flushed and closed by the
            // time it takes its final name.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(header), kHeaderBytes);
            out.write(static_cast<const char*>(data), static_cast<std::streamsize>(bytes));
            if (!out)
                return "cannot write " + temp.string();
        }
        std::filesystem::rename(temp, path, ec);
        if (ec)
            return "cannot rename " + temp.string() + " to " + path.string() + ": " + ec.message();
    }
    return {};
}

// Valid for the first eight ids only. The span points into this object and must not outlive it.
std::span<const uint16_t> Tables::moves(TableId id) const {
    return moves_[static_cast<int>(id)];
}

// Valid for the last four ids only, whose values 8 to 11 map to slots 0 to 3.
std::span<const uint8_t> Tables::prune(TableId id) const {
    return prune_[static_cast<int>(id) - 8];
}

} // namespace twophase
