// A headless run of the squishy scenes from a fresh process state, with what a player sees of a
// body: its drawn mesh, vertex by vertex, against the shape it rests in.
#pragma once

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "tests/toys/ToyRig.h"
#include "toys/desk/ToySwitch.h"
#include "toys/squishy/SquishyScenes.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace toys::squishy::test {

class SquishyRig : public toys::test::ToyRig {
protected:
    void registerScenes() override { registerSquishyScenes(); }
    void SetUp() override {
        desk::ToySwitch::shown.fill(0);
        ToyRig::SetUp();
    }
    void TearDown() override {
        ToyRig::TearDown();
        desk::ToySwitch::shown.fill(0);
    }

    void click(const std::string& path, int settle = 2) { play(run(), "0 click " + path + "\n", settle); }

    // The drawn positions of a body's mesh (local space) as the player sees them now.
    std::vector<zen::vec3> drawn(const std::string& body) {
        zen::SceneObject* o = run().find(body);
        EXPECT_NE(o, nullptr) << body;
        return o ? o->get<zen::MeshRenderer>()->mesh->positions : std::vector<zen::vec3>{};
    }
    // How far each vertex stands from where it stood in `rest`.
    static std::vector<float> moved(const std::vector<zen::vec3>& rest, const std::vector<zen::vec3>& now) {
        std::vector<float> d(rest.size(), 0.f);
        for (size_t v = 0; v < rest.size() && v < now.size(); ++v)
            d[v] = glm::length(now[v] - rest[v]);
        return d;
    }
    static float largest(const std::vector<float>& d) {
        float m = 0.f;
        for (float x : d)
            m = std::max(m, x);
        return m;
    }
};

} // namespace toys::squishy::test
