#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The cube as pieces: which corner and edge sits at each place and how it is turned, plus the
// coordinates (small integers) that the move and pruning tables are indexed by.
namespace twophase {

// Why a facelet string was refused; the values are the N of the "Error N" answers.
enum class FaceletError : int {
    None = 0,
    Letters = 1,     // not exactly nine of each of U R F D L B, or another character
    Edges = 2,       // an edge is missing or appears twice (or a centre is not its face's letter)
    EdgeFlip = 3,    // one edge has to be flipped
    Corners = 4,     // a corner is missing or appears twice
    CornerTwist = 5, // one corner has to be twisted
    Parity = 6,      // two corners or two edges have to be exchanged
};

// Corners URF UFL ULB UBR DFR DLF DBL DRB and edges UR UF UL UB DR DF DL DB FR FL BL BR, in the usual
// two-phase order. cp[i] is the corner at place i, co[i] its twist; A * B is A followed by B.
struct CubieCube {
    std::array<uint8_t, 8> cp{0, 1, 2, 3, 4, 5, 6, 7};
    std::array<uint8_t, 8> co{};
    std::array<uint8_t, 12> ep{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::array<uint8_t, 12> eo{};

    bool operator==(const CubieCube&) const = default;
    [[nodiscard]] CubieCube operator*(const CubieCube& next) const;
    [[nodiscard]] CubieCube inverse() const;

    // The cube after one move from solved; moves are numbered as in Facelets.h.
    [[nodiscard]] static const CubieCube& move(int move);

    [[nodiscard]] std::string toFacelets() const;
    // None when every piece appears once and the cube can be reached by turning faces.
    [[nodiscard]] FaceletError verify() const;

    // Phase 1: corner twist (0..2186), edge flip (0..2047), places and order of the four middle-layer
    // edges (0..11879; / 24 is the phase-1 slice coordinate, < 24 once they are home).
    [[nodiscard]] int twist() const;
    void setTwist(int twist);
    [[nodiscard]] int flip() const;
    void setFlip(int flip);
    [[nodiscard]] int frToBr() const;
    void setFrToBr(int coord);
    // Phase 2: places and order of corners URF..DLF (0..20159), of edges UR..DF (< 20160 in phase 2),
    // of UR UF UL and of UB DR DF (0..1319 each, < 336 in phase 2), and the corner parity.
    [[nodiscard]] int urfToDlf() const;
    void setUrfToDlf(int coord);
    [[nodiscard]] int urToDf() const;
    void setUrToDf(int coord);
    [[nodiscard]] int urToUl() const;
    void setUrToUl(int coord);
    [[nodiscard]] int ubToDf() const;
    void setUbToDf(int coord);
    [[nodiscard]] int cornerParity() const;
    [[nodiscard]] int edgeParity() const;
};

// Reads a 54-letter string; on failure `why` says which facelets are wrong.
[[nodiscard]] FaceletError fromFacelets(std::string_view facelets, CubieCube& cube,
                                        std::string* why = nullptr);

} // namespace twophase
