// The workshop toys: the screwdriver board, the screw placer, the nuts (three toys behind one switch)
// and the zipper.
#pragma once

namespace zen {
class Scene;
}

namespace toys::workshop {

inline constexpr int kScrewDriverIndex = 26;
inline constexpr int kScrewPlacerIndex = 27;
inline constexpr int kNutsIndex = 28;
inline constexpr int kZipperIndex = 59;

void buildScrewDriver(zen::Scene& scene);
void buildScrewPlacer(zen::Scene& scene);
void buildNuts(zen::Scene& scene);
void buildZipper(zen::Scene& scene);

// Registers the four scenes at their planned indices.
void registerWorkshopScenes();

} // namespace toys::workshop
