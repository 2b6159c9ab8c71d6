/*
 * Bends a capsule between two bones through real engine frames and compares the drawn vertices
 * with a matrix worked out by hand. Binding gives the renderer a mesh of its own, and later frames
 * write the posed vertices into it. A second test hands damaged skins to the validation and to the
 * skinning call, which must refuse them and leave the output alone.
 */
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/deform/SkinnedMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace zen;

TEST(SkinnedMesh, ARiggedCapsuleFollowsItsBonesAndKeepsItsVertices) {
    Engine engine;
    Scene& scene = engine.activeScene();
    SceneObject& body = scene.spawn("Body");
    body.transform().setPosition({5.f, 0.f, 0.f}); // the skin works in the body's own space
    auto capsule = primitives::capsule(0.4f, 3.f);
    body.add<MeshRenderer>().set(capsule, Material::silicone(glm::vec4(1.f)));
    SceneObject& lower = scene.spawn("Lower");
    lower.transform().setPosition({5.f, -1.f, 0.f});
    SceneObject& upper = scene.spawn("Upper");
    upper.transform().setPosition({5.f, 1.f, 0.f});
    SkinnedMesh& skinned = body.add<SkinnedMesh>();
    skinned.bindToBones({Ref<SceneObject>(lower), Ref<SceneObject>(upper)});
    ASSERT_TRUE(skinned.skin.valid(*skinned.bindMesh));
    // Fetched after the binding, which swaps the renderer's mesh, and kept for both frames: the
    // pose has to be written into this same mesh object.
    const Mesh* drawn = body.get<MeshRenderer>()->mesh.get();
    ASSERT_NE(drawn, capsule.get()) << "the shared mesh is never bent";

    engine.frame(1.0 / 60.0); // in the bind pose nothing moves
    for (size_t i = 0; i < capsule->vertexCount(); ++i)
        ASSERT_LT(glm::length(drawn->positions[i] - capsule->positions[i]), 1e-4f) << i;

    // The upper bone swings a quarter turn about z and rises; the lower one stays.
    upper.transform().setEulerAngles({0.f, 0.f, 90.f});
    upper.transform().setPosition({5.f, 1.5f, 0.f});
    engine.frame(1.0 / 60.0);
    ASSERT_EQ(drawn->vertexCount(), capsule->vertexCount());
    // Read right to left: the bone's rest joint (0, 1, 0) goes to the origin, turns, then moves to
    // its new place. A rest point at y = 1.5 sits 0.5 above the joint and ends 0.5 to the side of
    // (0, 1.5, 0). The shared x = 5 drops out in body space.
    const glm::mat4 swing = glm::translate(glm::mat4(1.f), glm::vec3(0, 1.5f, 0)) *
                            glm::mat4(upper.transform().rotation()) *
                            glm::translate(glm::mat4(1.f), glm::vec3(0, -1.f, 0));
    int top = 0, bottom = 0;
    for (size_t i = 0; i < capsule->vertexCount(); ++i) {
        const glm::vec3 rest = capsule->positions[i], now = drawn->positions[i];
        EXPECT_NEAR(glm::length(drawn->normals[i]), 1.f, 1e-4f);
        if (rest.y > 1.4f) { // held by the upper bone alone, near enough
            EXPECT_LT(glm::length(now - glm::vec3(swing * glm::vec4(rest, 1.f))), 0.05f) << i;
            ++top;
        } else if (rest.y < -1.f) {
            EXPECT_LT(glm::length(now - rest), 0.05f) << i;
            ++bottom;
        }
    }
    // Without these counts a capsule with no vertices in either band would pass unchecked.
    EXPECT_GT(top, 20);
    EXPECT_GT(bottom, 20);
}

TEST(Skinning, BadSkinsAreRefusedAndLeaveTheMesh) {
    auto mesh = primitives::cube();
    Skin skin = skinFromBones(*mesh, {glm::mat4(1.f)});
    EXPECT_TRUE(skin.valid(*mesh));
    Mesh out = *mesh;
    EXPECT_FALSE(skinMesh(*mesh, skin, {}, out)) << "no bone matrices";
    std::string why;
    Skin wrong = skin;
    // The skin was made from one bone, so 0 is the only index in range.
    wrong.vertices[3].bones.x = 7;
    EXPECT_FALSE(wrong.valid(*mesh, &why));
    EXPECT_NE(why.find("vertex 3"), std::string::npos) << why;
    // Starts again from the good skin, so the missing vertex is the only fault.
    wrong = skin;
    wrong.vertices.pop_back();
    EXPECT_FALSE(wrong.valid(*mesh, &why));
    EXPECT_FALSE(skinMesh(*mesh, wrong, {glm::mat4(1.f)}, out));
    EXPECT_EQ(out.positions, mesh->positions);
}
