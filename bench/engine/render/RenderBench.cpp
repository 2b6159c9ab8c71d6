// A 720x1280 frame of a lit, shadowed toy scene (~21k triangles) through RenderSystem, next to a
// minimal raw-GL loop drawing the same meshes with the same programs, in the same run.
// Run twice: LP_NUM_THREADS=2 and LP_NUM_THREADS=4. ZEN_RENDER_BENCH_PNG=FILE saves our frame.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shaders.h"

#include <benchmark/benchmark.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <cstdlib>

using namespace zen;

namespace {

constexpr int kW = 720, kH = 1280;
const char* kToyColors[] = {"#FF8FAB", "#FFB86B", "#FFE16B", "#8FE3A0", "#7CC8F8", "#B69CFF", "#FF7A7A"};

// One object of the scene. Objects of the same shape share one mesh pointer, and the raw loop
// relies on that to upload each shape once.
struct Placed {
    std::shared_ptr<Mesh> mesh;
    glm::vec3 position;
    glm::vec4 color;
};

// The single source of the scene for both benchmarks, so they draw the same things: one floor
// plane, then 16 balls, then 4 boxes, 21 entries in all. The order matters, because buildScene
// names the objects by their index here.
std::vector<Placed> sceneLayout() {
    std::vector<Placed> out;
    auto ball = primitives::sphere(0.45f, 32, 20);
    auto box = primitives::roundedBox(glm::vec3(0.9f), 0.2f, 3);
    out.push_back({primitives::plane({40, 40}), {0, 0, 0}, colorFromHex("#F6E3D3")});
    for (int i = 0; i < 16; ++i) {
        // Lays the balls out in a 4 by 4 grid centred on x = 0. For i = 6, col is 2 and row is 1,
        // which gives x = 0.65 and z = -0.1.
        const int col = i % 4, row = i / 4;
        out.push_back(
            {ball, {(col - 1.5f) * 1.3f, 0.45f, row * 1.4f - 1.5f}, colorFromHex(kToyColors[i % 7])});
    }
    for (int i = 0; i < 4; ++i)
        out.push_back({box, {(i - 1.5f) * 1.5f, 0.45f, -3.2f}, colorFromHex(kToyColors[(i + 3) % 7])});
    return out;
}

// Camera and light are set here with literal numbers that BM_RawGLFrame repeats in its own
// matrices. Change a position, angle, field of view or light direction in one place only and the
// two benchmarks no longer draw the same picture.
void buildScene(Scene& scene, const std::vector<Placed>& layout) {
    SceneObject& cam = scene.spawn("Camera");
    cam.add<Camera>()
        .setPerspective(40.f, 0.3f, 60.f)
        .setBackgroundGradient(colorFromHex("#FDF6EC"), colorFromHex("#F6E3D3"));
    cam.transform().setPosition({0, 7.5f, -12.5f});
    cam.transform().setEulerAngles({28, 0, 0});
    SceneObject& sun = scene.spawn("Sun");
    Light& key = sun.add<Light>();
    key.shadows = true;
    sun.transform().setRotation(lookRotation(glm::vec3(-0.4f, -0.8f, 0.45f)));
    for (size_t i = 0; i < layout.size(); ++i) {
        // Toy0 is the floor and Toy1 the first ball, which the frame benchmark looks up by name to
        // turn it.
        SceneObject& o = scene.spawn("Toy" + std::to_string(i));
        o.add<MeshRenderer>().set(layout[i].mesh, Material::silicone(layout[i].color));
        o.transform().setPosition(layout[i].position);
    }
}

// The raw loop draws 3D straight into the context's framebuffer, so it asks for a depth buffer there.
std::unique_ptr<OffscreenContext> makeContext(benchmark::State& state, bool depthBuffer = false) {
    auto made = OffscreenContext::create(kW, kH, depthBuffer);
    if (!made) {
        state.SkipWithError(made.error().text().c_str());
        return nullptr;
    }
    return std::move(made.value());
}

void BM_RenderSystemFrame(benchmark::State& state) {
    auto context = makeContext(state);
    if (!context)
        return;
    {
        // The engine is created after the context and in a scope of its own, so the renderer is
        // destroyed while the GL context still exists.
        Engine engine;
        RenderSystem& renderer = engine.addSystem(std::make_unique<RenderSystem>(kW, kH));
        renderer.setOutput(context->output());
        // Starts from the low level and overrides four settings from the row's arguments; the rest
        // stay as low() sets them. A second argument of 60 becomes a render scale of 0.6.
        RenderQuality q = RenderQuality::low();
        q.msaaSamples = static_cast<int>(state.range(0));
        q.renderScale = static_cast<float>(state.range(1)) / 100.f;
        q.shadowMapSize = static_cast<int>(state.range(2));
        q.vertexLighting = state.range(3) != 0;
        renderer.setQuality(q);
        const auto layout = sceneLayout();
        engine.loadSceneNow("Bench", 2, [&](Scene& s) { buildScene(s, layout); });
        // Three untimed frames take the first-use costs, and the glFinish after them drains the
        // queue so none of that work leaks into the first timed iteration.
        for (int i = 0; i < 3; ++i)
            renderer.render();
        glFinish();
        // The raw loop draws the shadow map every frame; a still scene would let ours keep it, so one
        // toy turns a little each frame and both pay the same passes.
        SceneObject* turning = engine.find("Toy1");
        float turn = 0.f;
        for (auto _ : state) {
            if (turning)
                turning->transform().setEulerAngles({0.f, turn += 1.f, 0.f});
            renderer.render();
            // GL calls may return before the drawing is done. Waiting here makes the iteration
            // cover the rendering itself and not just its submission.
            glFinish();
        }
        const RenderFrameStats& st = renderer.frameStats();
        state.counters["drawCalls"] = st.drawCalls;
        state.counters["stateChanges"] = st.stateChanges;
        state.counters["triangles"] = st.triangles;
        // The high row saves to FILE, the low row to FILE.low.png.
        if (const char* png = std::getenv("ZEN_RENDER_BENCH_PNG");
            png && (state.range(0) == 4 || state.range(1) == 60)) {
            // Only one row uses 4 samples and only one uses 60 percent, so the two files cannot
            // overwrite each other. With FILE set to shot.png, the low row writes
            // shot.png.low.png.
            const std::string path = state.range(0) == 4 ? std::string(png) : std::string(png) + ".low.png";
            if (Status s = renderer.saveScreenshot(path); !s)
                state.SkipWithError(s.error().text().c_str());
        }
    }
}
// Args: MSAA samples, render scale in percent, shadow map size (0: none), per-vertex lighting.
// {0, 100, 1024, 0} is the like-for-like row for the raw loop; {0, 60, 1024, 1} is the low level.
BENCHMARK(BM_RenderSystemFrame)
    ->Args({0, 100, 1024, 0})
    ->Args({0, 60, 1024, 1})
    ->Args({0, 75, 1024, 1})
    ->Args({0, 100, 1024, 1})
    ->Args({0, 50, 1024, 1})
    ->Args({4, 100, 2048, 0})
    ->Unit(benchmark::kMillisecond);

// The same work with nothing of ours in between: fixed uniforms, one program per pass, no sorting,
// culling, state cache or readback target; draws straight into the context's FBO.
void BM_RawGLFrame(benchmark::State& state) {
    auto context = makeContext(state, true);
    if (!context)
        return;
    const auto layout = sceneLayout();
    struct Gpu {
        GLuint vao, vbo, ibo;
        GLsizei count;
    };
    std::vector<Gpu> gpus;
    std::vector<const Mesh*> seen;
    // Maps a layout index to an index in gpus. The seen and gpus lists grow together, so a
    // position in one is valid in the other. Here the floor maps to 0, the balls to 1 and the
    // boxes to 2.
    std::vector<size_t> meshOf;
    for (const Placed& p : layout) {
        auto it = std::find(seen.begin(), seen.end(), p.mesh.get());
        if (it != seen.end()) {
            meshOf.push_back(static_cast<size_t>(it - seen.begin()));
            continue;
        }
        seen.push_back(p.mesh.get());
        meshOf.push_back(gpus.size());
        std::vector<float> v;
        for (size_t i = 0; i < p.mesh->vertexCount(); ++i) {
            const glm::vec3 a = p.mesh->positions[i], n = p.mesh->normals[i];
            const glm::vec2 uv = p.mesh->uvs[i];
            // Twelve floats per vertex: position, normal, uv and a constant white colour. That
            // makes the 48-byte stride used below.
            v.insert(v.end(), {a.x, a.y, a.z, n.x, n.y, n.z, uv.x, uv.y, 1, 1, 1, 1});
        }
        Gpu g{};
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, v.size() * 4, v.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &g.ibo);
        // The vertex array records this index buffer binding, so the frame only has to bind the
        // vertex array before it draws.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, p.mesh->indices.size() * 4, p.mesh->indices.data(),
                     GL_STATIC_DRAW);
        const int sizes[4] = {3, 3, 2, 4};
        // Attributes 0 to 3 start at floats 0, 3, 6 and 8, that is at bytes 0, 12, 24 and 32. The
        // order has to match the way the vertices were packed above.
        for (int a = 0, off = 0; a < 4; off += sizes[a], ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, 48,
                                  reinterpret_cast<void*>(uintptr_t(off) * 4));
        }
        g.count = static_cast<GLsizei>(p.mesh->indices.size());
        gpus.push_back(g);
    }
    auto compile = [](const char* vs, const char* fs) {
        GLuint p = glCreateProgram();
        for (auto [type, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
            GLuint s = glCreateShader(type);
            glShaderSource(s, 1, &src, nullptr);
            glCompileShader(s);
            glAttachShader(p, s);
            // A shader that is still attached is only marked for deletion; it goes away together
            // with the program.
            glDeleteShader(s);
        }
        glLinkProgram(p);
        return p;
    };
    const GLuint depth = compile(detail::shaders::kDepthVertex, detail::shaders::kDepthFragment);
    // The per-pixel program of the full-scale rows for a lit, untextured, shadowed draw.
    const std::string head =
        std::string("#version 330 core\n#define SOFT_SHADOWS 0\n#define VERTEX_LIGHTING 0\n"
                    "#define LIT 1\n#define TEXTURED 0\n#define SHADOWED 1\n") +
        detail::shaders::kMeshCommon;
    // Both stages get the same head, so their switches agree. It must come first because GLSL
    // wants the #version line before any other code.
    const std::string vertex = head + detail::shaders::kMeshVertex,
                      fragment = head + detail::shaders::kMeshFragment;
    const GLuint lit = compile(vertex.c_str(), fragment.c_str());
    // The size comes from the low level, while the like-for-like row passes 1024 itself. The
    // comparison holds only as long as the two are equal.
    const int shadowSize = RenderQuality::low().shadowMapSize;
    GLuint shadowTex, shadowFbo;
    glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // With compare mode on, a shadow sampler returns the result of a depth test instead of the
    // stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    // This framebuffer has a depth attachment and no colour one, so colour output is switched off
    // for it.
    glDrawBuffer(GL_NONE);

    // The view matrix is the inverse of the camera's placement in the world, with the same
    // position and angles as in buildScene.
    const glm::mat4 view = glm::inverse(glm::translate(glm::mat4(1.f), glm::vec3(0, 7.5f, -12.5f)) *
                                        glm::mat4_cast(quatFromEuler({28, 0, 0})));
    const glm::mat4 viewProj = glm::perspectiveLH_NO(glm::radians(40.f), float(kW) / kH, 0.3f, 60.f) * view;
    const glm::vec3 dir = glm::normalize(glm::vec3(-0.4f, -0.8f, 0.45f));
    // The light's eye sits 32 units back from the point (0, 0, 2) against the light direction.
    // With a depth range of 0 to 64 that point falls in the middle, and the box reaches 16 units
    // to each side of it.
    const glm::mat4 lightVP =
        glm::orthoLH_NO(-16.f, 16.f, -16.f, 16.f, 0.f, 64.f) *
        glm::lookAtLH(glm::vec3(0, 0, 2) - dir * 32.f, glm::vec3(0, 0, 2), glm::vec3(0, 1, 0));
    auto loc = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    const RenderSettings& rs = RenderSettings::current();
    // Squares each channel as a cheap step from display colour to linear light, so 0.5 becomes
    // 0.25. Alpha is dropped.
    auto lin = [](glm::vec4 c) { return glm::vec3(c) * glm::vec3(c); };
    // glUniform calls act on the program in use, so this has to come before the block below. The
    // values stay with the program, which is why they are set once and not per frame.
    glUseProgram(lit);
    glUniformMatrix4fv(loc(lit, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(loc(lit, "uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(lightVP));
    glUniform4f(loc(lit, "uUvTransform"), 1, 1, 0, 0);
    glUniform1f(loc(lit, "uNormalBias"), 0.1f);
    glUniform3f(loc(lit, "uSurface"), 0.3f, 0.18f, 0.f);
    // Texture unit 1, the unit on which the frame binds the shadow map.
    glUniform1i(loc(lit, "uShadowMap"), 1);
    glUniform2f(loc(lit, "uShadowTexel"), 1.f / shadowSize, 1.f / shadowSize);
    glUniform1f(loc(lit, "uShadowStrength"), rs.shadowStrength);
    glUniform3f(loc(lit, "uCameraPos"), 0, 7.5f, -12.5f);
    glUniform3fv(loc(lit, "uKeyDir"), 1, glm::value_ptr(dir));
    glUniform3fv(loc(lit, "uKeyColor"), 1, glm::value_ptr(lin({1.f, 0.97f, 0.92f, 1})));
    glUniform3fv(loc(lit, "uSky"), 1, glm::value_ptr(lin(rs.ambientSky) * rs.ambientIntensity));
    glUniform3fv(loc(lit, "uGround"), 1, glm::value_ptr(lin(rs.ambientGround) * rs.ambientIntensity));
    glUniform1i(loc(lit, "uPointCount"), 0);
    const GLint uModel = loc(lit, "uModel"), uNormal = loc(lit, "uNormalMatrix"), uColor = loc(lit, "uColor");
    const GLint dModel = loc(depth, "uModel");
    glUseProgram(depth);
    glUniformMatrix4fv(loc(depth, "uViewProj"), 1, GL_FALSE, glm::value_ptr(lightVP));
    std::vector<glm::mat4> models;
    for (const Placed& p : layout)
        models.push_back(glm::translate(glm::mat4(1.f), p.position));
    glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    // One whole frame: the shadow pass fills the depth texture, then the lit pass reads it, so the
    // order cannot be swapped. Each pass sets its own framebuffer, viewport and program, because
    // the other one leaves them changed.
    auto frame = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(depth);
        for (size_t i = 0; i < layout.size(); ++i) {
            glBindVertexArray(gpus[meshOf[i]].vao);
            glUniformMatrix4fv(dModel, 1, GL_FALSE, glm::value_ptr(models[i]));
            glDrawElements(GL_TRIANGLES, gpus[meshOf[i]].count, GL_UNSIGNED_INT, nullptr);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, context->output().framebuffer);
        glViewport(0, 0, kW, kH);
        glClearColor(0.99f, 0.96f, 0.92f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(lit);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        for (size_t i = 0; i < layout.size(); ++i) {
            glBindVertexArray(gpus[meshOf[i]].vao);
            glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(models[i]));
            // The objects are only moved, neither turned nor scaled, so their normals need no
            // change and the identity is enough.
            const glm::mat3 nm(1.f);
            glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(nm));
            glUniform4fv(uColor, 1, glm::value_ptr(layout[i].color));
            glDrawElements(GL_TRIANGLES, gpus[meshOf[i]].count, GL_UNSIGNED_INT, nullptr);
        }
        glFinish();
    };
    // The same three warm-up frames as in the other benchmark; each one ends in glFinish, so
    // nothing is pending when timing starts.
    for (int i = 0; i < 3; ++i)
        frame();
    for (auto _ : state)
        frame();
    // Each object is drawn once per pass, so the 21 entries give 42 draw calls.
    state.counters["drawCalls"] = static_cast<double>(layout.size() * 2);
}
BENCHMARK(BM_RawGLFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
