// The render registry holds exactly the enabled renderers, whatever order they come and go in.
#include "engine/render/RenderRegistry.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace zen;

// Toggles and destroys 300 objects in 2000 random steps and compares the registry with the set
// worked out from the objects themselves. Beyond membership, each renderer's registrySlot has to
// equal its index in the list, which must stay true when others leave from the middle.
TEST(RenderRegistry, HoldsExactlyTheEnabledMeshRenderersThroughShuffledEnablesDisablesAndDestroys) {
    Engine engine;
    std::vector<SceneObject*> objects;
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 300; ++i) {
        SceneObject& o = engine.activeScene().spawn("R" + std::to_string(i));
        renderers.push_back(&o.add<MeshRenderer>());
        objects.push_back(&o);
    }
    engine.frame(1.f / 60.f);
    // A fixed seed, so a failing sequence can be repeated.
    RandomStream random(7);
    std::vector<bool> alive(objects.size(), true);
    auto expectRegistryMatches = [&] {
        std::set<MeshRenderer*> expected;
        // The alive flag is tested before the pointer is followed, because a destroyed object must
        // not be touched.
        for (size_t i = 0; i < objects.size(); ++i)
            if (alive[i] && objects[i]->activeInHierarchy())
                expected.insert(renderers[i]);
        const auto& meshes = detail::renderRegistry().meshes;
        const std::set<MeshRenderer*> held(meshes.begin(), meshes.end());
        // The set drops duplicates, so a renderer listed twice makes it shorter than the list.
        EXPECT_EQ(held.size(), meshes.size()) << "a renderer is registered twice";
        EXPECT_EQ(held, expected);
        for (size_t slot = 0; slot < meshes.size(); ++slot)
            ASSERT_EQ(meshes[slot]->registrySlot, static_cast<int>(slot));
    };
    expectRegistryMatches();
    for (int step = 0; step < 2000; ++step) {
        const size_t i = static_cast<size_t>(random.range(0, static_cast<int>(objects.size())));
        // The same index can be drawn again after its object was destroyed.
        if (!alive[i])
            continue;
        const int action = random.range(0, 10);
        if (action == 0) {
            objects[i]->destroy();
            alive[i] = false;
            engine.frame(1.f / 60.f);
        } else {
            objects[i]->setActive(!objects[i]->activeSelf()); // twice in a row must not register twice
            // Sets the state it already has, which must leave the registry as it is.
            if (action == 1)
                objects[i]->setActive(objects[i]->activeSelf());
        }
        if (step % 100 == 0)
            expectRegistryMatches();
    }
    expectRegistryMatches();
}
