// The painting toys in the catalogue: the frame painting, the nail salon (painting nails and
// hammering nails, one scene with an in-scene switch), and the paper toys (throwing paper balls
// into a bin and burning sheets), one scene with an in-scene switch.
#pragma once

namespace zen {
class Scene;
}

namespace toys::paint {

inline constexpr int kFramePaintingIndex = 31;
inline constexpr int kNailSalonIndex = 32;
inline constexpr int kPaperToysIndex = 49;
// The layers the rays look on.
inline constexpr int kCellLayer = 9, kPaperLayer = 10;

void buildFramePainting(zen::Scene& scene);
void buildNailSalon(zen::Scene& scene);
void buildPaperToys(zen::Scene& scene);

// Registers "31.FramePainting", "32.NailSalon" and "49.PaperToys" under their planned names.
void registerPaintScenes();

} // namespace toys::paint
