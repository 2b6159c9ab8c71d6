// The glass toys in the catalogue: breaking random sets of glass panes with thrown balls, and
// knocking down a stack of targets.
#pragma once

namespace zen {
class Scene;
}

namespace toys::glass {

inline constexpr int kGlassBreakerIndex = 35;
inline constexpr int kTargetThrowIndex = 36;
// Flying shards: they meet balls and the floor, never each other (a shatter frame stays cheap).
inline constexpr int kParticleLayer = 12;

void buildGlassBreaker(zen::Scene& scene);
void buildTargetThrow(zen::Scene& scene);

// Registers "35.GlassBreaker" and "36.TargetThrow" under their planned names.
void registerGlassScenes();

} // namespace toys::glass
