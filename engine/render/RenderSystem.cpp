// The renderer: per frame a shadow pass for the key light, then each camera's opaque and transparent
// passes into the scene target (at the render scale, multisampled when asked), the post-image hooks,
// one pass that scales the scene onto the host's output, and the 2D overlays over it. Sections:
//   [GL helpers]  programs, textures, mesh upload
//   [Targets]     the scene target and the shadow map
//   [Frame]       render(), cameras, shadows, sprites, lines
//   [2D]          draw lists
//   [Readback]    readPixels, PNG
#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DynamicRenderer.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/GL.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuGarbage.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace zen {
namespace {

// ---------------------------------------------------------------------------------------------------
// [GL helpers]

// RGBA8 colour storage for a render target. Handing GL BGRA-ordered (empty) data makes Mesa keep it as
// BGRA8: the layout of window back buffers and the one its software rasteriser's fast textured-rect
// path takes, which makes the scaling pass about twice as fast there.
void allocateColorTexture(GLuint texture, int width, int height) {
    // The texture is left bound on the active unit behind the back of the bind cache, so callers
    // have to reset `boundTexture0` or the whole state cache before the next `bindTexture0`. The
    // storage starts with undefined contents. The min filter must be set because GL's default
    // expects mipmaps, and a texture without them would be incomplete.
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The shaders' gamma 2 approximation, so CPU-side colours match theirs.
glm::vec3 toLinear(glm::vec4 c) {
    // Alpha is dropped and each channel is squared: 0.5 becomes 0.25, where the exact sRGB curve
    // gives about 0.21. Light and ambient colours go through here before they are scaled by their
    // intensity.
    return glm::vec3(c) * glm::vec3(c);
}

// The interleaved layout of the mesh vertex buffer: twelve floats, 48 bytes a vertex. The
// attribute pointers at the end of `uploadMesh` follow these members as locations 0 to 3, so a
// member added or retyped here needs a matching change there.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
};

// Uploads when the mesh changed since its last upload; buffers grow, never shrink.
// True when it uploaded (and so left the mesh's vertex array bound).
bool uploadMesh(const Mesh& mesh, std::vector<MeshVertex>& scratch) {
    // The GPU record lives in the mesh and is written through a const reference, so cameras and
    // passes that draw the same mesh share one upload. Whichever pass meets a changed mesh first
    // pays for it.
    detail::GpuMesh& g = mesh.gpu;
    if (g.generation != detail::contextGeneration())
        g = detail::GpuMesh{}; // names from a context that is gone: make new ones
    g.generation = detail::contextGeneration();
    if (g.vao && g.version == mesh.version())
        return false;
    const size_t n = mesh.positions.size();
    if (mesh.normals.size() != n && n > 0) {
        // Rare path: a mesh edited without normals gets smooth ones on a copy, so the user's data
        // is not rearranged under them.
        Mesh copy = mesh;
        // The recalculation may split or reorder vertices, so from here on sizes and indices come
        // from the copy and not from `mesh`. Mixing the two would pair indices with the wrong
        // vertices.
        copy.normals.clear();
        copy.recalculateNormals(180.f);
        scratch.resize(copy.positions.size());
        for (size_t i = 0; i < copy.positions.size(); ++i)
            scratch[i] = {copy.positions[i], copy.normals[i], copy.uvs.empty() ? glm::vec2(0) : copy.uvs[i],
                          copy.colors.empty() ? glm::vec4(1) : copy.colors[i]};
        g.indexCount = static_cast<uint32_t>(copy.indices.size());
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        // The vertex array has to be bound before the index buffer, because the element buffer
        // binding is stored in the vertex array. Binding it first would change whichever vertex
        // array was bound before.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, scratch.size() * sizeof(MeshVertex), scratch.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, copy.indices.size() * 4, copy.indices.data(), GL_DYNAMIC_DRAW);
        // Both buffers are reallocated to the exact size on this path, so the capacities are
        // overwritten with the new sizes and may go down. The normal path compares against them to
        // choose between reallocating and overwriting.
        g.vertexCapacity = scratch.size();
        g.indexCapacity = copy.indices.size();
    } else {
        // Uvs and colours are optional: an array whose length differs from the position count is
        // ignored as a whole, and its vertices get uv (0, 0) or white.
        scratch.resize(n);
        for (size_t i = 0; i < n; ++i)
            scratch[i] = {mesh.positions[i], mesh.normals[i],
                          mesh.uvs.size() == n ? mesh.uvs[i] : glm::vec2(0),
                          mesh.colors.size() == n ? mesh.colors[i] : glm::vec4(1)};
        // Filled when the mesh is not valid. With 4 vertices and indices 0 1 2 2 3 9, the second
        // triangle is dropped because 9 is past the end, and 0 1 2 stays. One or two indices left
        // over after the last full triangle are dropped too.
        std::vector<uint32_t> checked;
        const std::vector<uint32_t>* indices = &mesh.indices;
        if (!mesh.valid()) {
            // Out-of-range indices would read past the buffer on the GPU: drop the bad triangles.
            for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
                if (mesh.indices[t] < n && mesh.indices[t + 1] < n && mesh.indices[t + 2] < n)
                    checked.insert(checked.end(), mesh.indices.begin() + t, mesh.indices.begin() + t + 3);
            indices = &checked;
        }
        // Draw calls use this count and not the buffer's capacity, so old indices left behind a
        // shorter upload are not drawn.
        g.indexCount = static_cast<uint32_t>(indices->size());
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // Capacities count vertices and indices, not bytes. A mesh shrinking from 500 to 300
        // vertices overwrites the front of its buffer, and going back up to 500 still needs no new
        // storage.
        if (n > g.vertexCapacity) {
            glBufferData(GL_ARRAY_BUFFER, n * sizeof(MeshVertex), scratch.data(), GL_DYNAMIC_DRAW);
            g.vertexCapacity = n;
        } else if (n) {
            glBufferSubData(GL_ARRAY_BUFFER, 0, n * sizeof(MeshVertex), scratch.data());
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        if (indices->size() > g.indexCapacity) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices->size() * 4, indices->data(), GL_DYNAMIC_DRAW);
            g.indexCapacity = indices->size();
        } else if (!indices->empty()) {
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indices->size() * 4, indices->data());
        }
    }
    // Each attribute pointer captures the array buffer bound at the time of the call, so this must
    // come after the vertex buffer is bound. The buffer names stay the same when storage is
    // reallocated, so the pointers stay good as well.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          (void*)offsetof(MeshVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, uv));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, color));
    // Recorded last: it marks the GPU copy as current, and the next call with this version returns
    // at once.
    g.version = mesh.version();
    return true;
}

// What a draw asks of the mesh program; each combination is a program of its own.
enum MeshVariant : int { kLit = 1, kTextured = 2, kShadowed = 4, kDissolve = 8, kMeshVariants = 16 };

// One compiled variant and its uniform locations. A uniform that the variant's code does not use
// gets location -1, which GL ignores on upload, so the drawing code can set the common uniforms
// without asking which variant it has.
struct MeshProgram {
    GLuint id = 0;
    GLint model, normalMatrix, viewProj, shadowMatrix, uvTransform, normalBias, color, emission, surface,
        texture, shadowMap, shadowTexel, shadowStrength, cameraPos, keyDir, keyColor, sky, ground, pointCount,
        pointPos, pointColor, dissolve, dissolveEdgeColor;
    uint64_t cameraPass = 0; // the camera pass whose uniforms it holds
    // Writes every switch as 0 or 1 ahead of the shared source. Variant 5 is kLit + kShadowed, so
    // it gets LIT 1, TEXTURED 0, SHADOWED 1 and DISSOLVE 0. The `#version` line must stay first in
    // the string, as GLSL demands.
    void load(bool soft, bool perVertex, int variant) {
        auto define = [](const char* name, bool on) {
            return std::string("#define ") + name + (on ? " 1\n" : " 0\n");
        };
        const std::string head = "#version 330 core\n" + define("SOFT_SHADOWS", soft) +
                                 define("VERTEX_LIGHTING", perVertex) + define("LIT", variant & kLit) +
                                 define("TEXTURED", variant & kTextured) +
                                 define("SHADOWED", variant & kShadowed) +
                                 define("DISSOLVE", variant & kDissolve) + detail::shaders::kMeshCommon;
        const std::string vertex = head + detail::shaders::kMeshVertex;
        const std::string fragment = head + detail::shaders::kMeshFragment;
        id = linkProgram(vertex.c_str(), fragment.c_str(), "mesh");
        // Zero matches no camera pass, since `renderCamera` raises its counter before drawing. A
        // freshly loaded program therefore gets the camera uniforms on its first use.
        cameraPass = 0;
        auto u = [&](const char* n) { return glGetUniformLocation(id, n); };
        model = u("uModel");
        normalMatrix = u("uNormalMatrix");
        viewProj = u("uViewProj");
        shadowMatrix = u("uShadowMatrix");
        uvTransform = u("uUvTransform");
        normalBias = u("uNormalBias");
        color = u("uColor");
        emission = u("uEmission");
        surface = u("uSurface");
        texture = u("uTexture");
        shadowMap = u("uShadowMap");
        shadowTexel = u("uShadowTexel");
        shadowStrength = u("uShadowStrength");
        cameraPos = u("uCameraPos");
        keyDir = u("uKeyDir");
        keyColor = u("uKeyColor");
        sky = u("uSky");
        ground = u("uGround");
        pointCount = u("uPointCount");
        pointPos = u("uPointPos");
        pointColor = u("uPointColor");
        dissolve = u("uDissolve");
        dissolveEdgeColor = u("uDissolveEdgeColor");
    }
};

// What the GPU holds for one texture's data. Version, pixel pointer and size together tell whether
// it is still current, and `lastUsed` is the frame number from which `finishFrame` works out when
// to free it.
struct CachedTexture {
    GLuint id = 0;
    uint64_t version = 0;
    const void* pixels = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
};

// One draw of the scene passes.
struct DrawItem {
    // The pointers are borrowed and serve one camera pass: `collect` clears and refills the lists
    // for the next camera. `material` is null for a sprite, and `drawItems` then takes its shared
    // sprite material instead.
    const Mesh* mesh;
    const Material* material;
    glm::mat4 model;
    float distance; // along the camera's forward, for sorting the transparent pass
    bool receiveShadows;
    glm::vec4 tint{1.f};
    const Texture* textureOverride = nullptr;
    glm::vec4 uvTransform{1, 1, 0, 0};
    bool isSprite = false;
    bool spriteAdditive = false;
    int order = 0;
};

// Moves all eight corners and takes the box around them, so a rotated mesh gets a box that may be
// larger than needed but still holds it. The bits of `i` choose the corner: 5 is max x, min y, max
// z. Corner 0 seeds both ends.
Bounds worldBoundsOf(const Bounds& local, const glm::mat4& model) {
    Bounds out;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                               (i & 4) ? local.max.z : local.min.z);
        const glm::vec3 w = glm::vec3(model * glm::vec4(corner, 1.f));
        out.min = i ? glm::min(out.min, w) : w;
        out.max = i ? glm::max(out.max, w) : w;
    }
    return out;
}

// A flat caster (a ground, a wall, a card) can shadow only what lies behind its plane as the light
// travels, and never itself. With no receiver there it is left out of the shadow map: a ground
// under the whole view would otherwise fill every texel of it, each frame, for no shadow at all.
bool castsOnNothing(const Bounds& local, const glm::mat4& model, glm::vec3 lightDir,
                    const std::vector<Bounds>& receivers) {
    // Flat is judged relative to the largest side: a 10 unit ground may be up to 0.0001 thick. For
    // shapes smaller than 1 unit the limit stays at 0.00001.
    const glm::vec3 size = local.size();
    const float extent = std::max({size.x, size.y, size.z});
    int flatAxis = -1;
    for (int a = 0; a < 3; ++a)
        if (size[a] <= 1e-5f * std::max(extent, 1.f))
            flatAxis = a;
    if (flatAxis < 0 || extent <= 0.f)
        return false;
    glm::vec3 axis(0.f);
    axis[flatAxis] = 1.f;
    // The inverse transpose keeps the normal perpendicular to the plane under uneven scale, where
    // the plain model matrix would tilt it.
    const glm::vec3 n = glm::normalize(glm::transpose(glm::inverse(glm::mat3(model))) * axis);
    const float towards = glm::dot(lightDir, n);
    if (std::abs(towards) < 1e-3f) // light along the plane: keep it, its edge may still matter
        return false;
    // Turned to point the way the light travels. For a ground at y = 0 lit from straight above it
    // is (0, -1, 0): a box standing on the ground has no corner further along it, so the ground is
    // left out. A receiver at y = -2 scores 2 and keeps it in.
    const glm::vec3 behind = towards > 0.f ? n : -n;
    const glm::vec3 p0 = glm::vec3(model * glm::vec4(local.center(), 1.f));
    constexpr float kTouching = 1e-3f; // objects resting on the plane are in front of it
    // The flat shape may be in this list itself. Its own corners lie in the plane, within the
    // tolerance, so they do not count as something behind it. With an empty list the answer is
    // true.
    for (const Bounds& b : receivers)
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                   (i & 4) ? b.max.z : b.min.z);
            if (glm::dot(corner - p0, behind) > kTouching)
                return false;
        }
    return true;
}

bool sphereInFrustum(const glm::mat4& viewProj, glm::vec3 centre, float radius) {
    // Gribb-Hartmann planes from the combined matrix (rows of the transpose).
    const glm::mat4 m = glm::transpose(viewProj);
    // The pairs are left and right, bottom and top, near and far. The near plane as row 3 plus row
    // 2 fits a clip depth from -1 to 1, which is what the `_NO` projections make; a 0 to 1 depth
    // range would need row 2 alone.
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                 m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (const glm::vec4& p : planes) {
        // The planes are not unit length, so the distance is divided by the normal's length before
        // it is compared with the radius. A sphere is rejected when it lies wholly outside one
        // plane, so one near a corner of the view may pass without being visible.
        const float len = glm::length(glm::vec3(p));
        if ((glm::dot(glm::vec3(p), centre) + p.w) / len < -radius)
            return false;
    }
    return true;
}

// The smaller of the scene's and the device's reach: with the defaults, 15 and 100, it is 15. The
// shadow fit and the normal bias both take it from here, so they stay in step.
float shadowReach(const RenderSettings& settings) {
    return std::min(settings.shadowDistance, QualitySettings::shadowDistance);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// [Targets]

struct RenderSystem::Impl {
    RenderOutput output;
    std::optional<RenderQuality> pinned;
    // Set at the start of `renderFrame` and fixed for that frame. `RenderSystem::quality()` works
    // out its own answer, so after a change the two may differ until the next frame.
    RenderQuality quality = RenderQuality::low(); // the frame's: the pinned one or the device's
    glm::ivec2 logical{720, 1280};
    bool glReady = false;
    uint32_t generation = 0;
    bool compute = false;
    bool frameDone = false;
    bool warnedBadIndex = false;
    bool skipUnchanged = false, drewLast = false, onlyOverlays = false;
    uint64_t drawnSignature = 0; // of the last frame drawn; 0: none that may be repeated
    int maxSamples = 0;
    uint64_t frameIndex = 0;
    RenderFrameStats stats;
    std::vector<const DrawList2D*> overlays;

    // Made when a draw first needs one, for the quality they were made at.
    std::array<MeshProgram, kMeshVariants> meshPrograms;
    bool programsSoft = false, programsPerVertex = false;
    // The camera pass's shared uniforms, given to each mesh program the first time it draws in it.
    struct CameraUniforms {
        glm::mat4 viewProj{1.f}, shadowMatrix{1.f};
        glm::vec3 cameraPos{0.f}, keyDir{0.f, -1.f, 0.f}, keyColor{0.f}, sky{0.f}, ground{0.f};
        glm::vec4 pointPos[detail::shaders::kMaxPointLights];
        glm::vec3 pointColor[detail::shaders::kMaxPointLights];
        int points = 0;
        float shadowTexel = 1.f, shadowStrength = 0.f, normalBias = 0.f;
    } cameraUniforms;
    // Counts camera passes across frames. A mesh program whose own number differs has stale camera
    // uniforms, and `meshProgram` uploads them again.
    uint64_t cameraPass = 0;
    GLuint depthProgram = 0, bgProgram = 0, uiProgram = 0, uiFlatProgram = 0;
    GLint depthModel = -1, depthViewProj = -1, bgBottom = -1, bgTop = -1, uiScreen = -1, uiTexture = -1,
          uiFlatScreen = -1;
    GLuint emptyVao = 0, uiVao = 0, uiVbo = 0, uiIbo = 0, whiteTexture = 0;
    size_t uiVboSize = 0, uiIboSize = 0;

    // The cameras draw into the scene target (a colour texture and depth at the render scale); one
    // pass then scales it into the host's output, where the 2D overlays are drawn at full size. With
    // MSAA the cameras draw into multisampled buffers that resolve into the scene target first.
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    // A copy of the frame's depth for post-image hooks that ask for it (made on first request).
    GLuint depthCopyFbo = 0, depthCopy = 0;
    int depthCopyW = 0, depthCopyH = 0;
    GLuint copyDepth();
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    // `targetW` and `targetH` are the output's size, `sceneW` and `sceneH` the size the cameras
    // draw at. The -1 samples cannot match a real setting, so the first `ensureTarget` allocates.
    int targetW = 0, targetH = 0, targetSamples = -1, sceneW = 0, sceneH = 0;
    float targetScale = 0.f;
    GLuint presentProgram = 0;
    GLint presentTexture = -1;

    GLuint shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;
    // What the shadow map holds: the casters drawn and the light's matrix. A frame where neither
    // changed keeps the map, which spares a still scene the pass and the wait on it.
    struct ShadowCaster {
        const Mesh* mesh;
        uint64_t version;
        glm::mat4 model;
        bool operator==(const ShadowCaster&) const = default;
    };
    // The first list is built afresh in each shadow pass and the second describes what the map
    // holds; they are swapped after drawing. Mesh pointers in the drawn list are compared but not
    // followed, so a mesh that has since gone does no harm there.
    std::vector<ShadowCaster> shadowCasters, drawnShadowCasters;
    glm::mat4 drawnShadowMatrix{0.f};
    bool shadowMapValid = false;
    glm::ivec4 shadowDirty{0}; // texels drawn into since the last clear: x0, y0, x1, y1

    // Keyed by the address of the pixel data. Entries do not keep that data alive, so a key may
    // outlive it until `finishFrame` drops the entry.
    std::unordered_map<const Texture2DData*, CachedTexture> textures;
    std::vector<MeshVertex> scratch;
    std::vector<DrawItem> opaque, transparent;
    std::vector<Bounds> receiverBounds;
    std::shared_ptr<Mesh> spriteQuad;
    // A pool of meshes, one for each place in the registry's dynamics list, rebuilt for every
    // camera that sees that renderer. Unique pointers keep the meshes in place when the pool
    // grows, as draw items point at them.
    std::vector<std::unique_ptr<Mesh>> dynamicMeshes;

    // Cached state, so redundant binds are skipped and switches are counted.
    GLuint boundProgram = 0, boundVao = 0, boundTexture0 = 0;
    // The value -1 means unknown, so the next setter call reaches GL whatever it asks for. The
    // bound names use 0 in the same way.
    int blendState = -1, cullState = -1, depthWriteState = -1;

    void initGl();
    MeshProgram& meshProgram(int variant);
    void dropMeshPrograms();
    void ensureTarget();
    void ensureShadowMap(int size);
    GLuint textureFor(const Texture2DData& data, bool repeat, bool mipmaps);
    // Drawing code should go through these setters. A direct GL call that changes the same state
    // must update or reset the cached value, or a later setter will skip a change that was needed.
    void useProgram(GLuint p) {
        if (boundProgram != p) {
            glUseProgram(p);
            boundProgram = p;
            ++stats.stateChanges;
        }
    }
    void bindVao(GLuint v) {
        if (boundVao != v) {
            glBindVertexArray(v);
            boundVao = v;
            ++stats.stateChanges;
        }
    }
    void bindTexture0(GLuint t) {
        if (boundTexture0 != t) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, t);
            boundTexture0 = t;
            ++stats.stateChanges;
        }
    }
    // Alpha has factors of its own. Straight alpha builds up coverage: 0.5 over 0.5 gives 0.75.
    // Additive leaves the target's alpha as it was, so glow does not change how opaque the image
    // counts as.
    void setBlend(int mode) { // 0 off, 1 straight alpha, 2 additive
        if (blendState == mode)
            return;
        ++stats.stateChanges;
        blendState = mode;
        if (mode == 0) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        if (mode == 1)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }
    void setCull(bool on) {
        if (cullState == int(on))
            return;
        ++stats.stateChanges;
        cullState = on;
        on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    }
    void setDepthWrite(bool on) {
        if (depthWriteState == int(on))
            return;
        ++stats.stateChanges;
        depthWriteState = on;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }
    // Needed after code that sets GL state without the setters: at the start of a frame, where the
    // host may have drawn, and after each post-image hook.
    void resetStateCache() {
        boundProgram = boundVao = boundTexture0 = 0;
        blendState = cullState = depthWriteState = -1;
    }

    // Where cameras draw: the multisampled buffers when they exist, else the scene target
    // directly. `ensureTarget` deletes the multisampled framebuffer when MSAA goes off, which is
    // what switches this over.
    [[nodiscard]] GLuint drawFbo() const { return msaaFbo ? msaaFbo : sceneFbo; }
    void renderFrame();
    void present();
    void finishFrame(); // overlays, then the frame's bookkeeping
    bool capture(std::vector<uint8_t>& rgba);
    void renderCamera(Camera& camera);
    bool shadowPass(const Camera& camera, const Light& key, glm::mat4& shadowMatrix);
    void collect(const Camera& camera, const glm::mat4& viewProj);
    void drawItems(std::vector<DrawItem>& items, bool shadows, bool transparentPass);
    void drawOverlays();
};

// Called on every frame and returns at once while the context is the one these objects were made
// in. Otherwise it builds the fixed programs, the 2D buffers and the white texture. Mesh programs
// and render targets are made later, when first needed.
void RenderSystem::Impl::initGl() {
    if (glReady && generation == detail::contextGeneration())
        return;
    if (glReady) {
        // The context went away under us: everything we made died with it.
        Impl fresh;
        // The output, quality, logical size, overlays and sprite quad do not depend on the context
        // and move over. The old GL names are dropped without deleting them, since in the new
        // context the same numbers could belong to other objects.
        fresh.output = output;
        fresh.pinned = pinned;
        fresh.quality = quality;
        fresh.logical = logical;
        fresh.overlays = std::move(overlays);
        fresh.spriteQuad = std::move(spriteQuad);
        *this = std::move(fresh);
    }
    generation = detail::contextGeneration();
    glReady = true;
    depthProgram = linkProgram(detail::shaders::kDepthVertex, detail::shaders::kDepthFragment, "depth");
    depthModel = glGetUniformLocation(depthProgram, "uModel");
    depthViewProj = glGetUniformLocation(depthProgram, "uViewProj");
    bgProgram =
        linkProgram(detail::shaders::kBackgroundVertex, detail::shaders::kBackgroundFragment, "background");
    bgBottom = glGetUniformLocation(bgProgram, "uBottom");
    bgTop = glGetUniformLocation(bgProgram, "uTop");
    uiProgram = linkProgram(detail::shaders::k2DVertex, detail::shaders::k2DFragment, "2D");
    uiScreen = glGetUniformLocation(uiProgram, "uScreen");
    uiTexture = glGetUniformLocation(uiProgram, "uTexture");
    uiFlatProgram = linkProgram(detail::shaders::k2DVertex, detail::shaders::k2DFlatFragment, "flat 2D");
    presentProgram =
        linkProgram(detail::shaders::kPresentVertex, detail::shaders::kPresentFragment, "present");
    presentTexture = glGetUniformLocation(presentProgram, "uTexture");
    uiFlatScreen = glGetUniformLocation(uiFlatProgram, "uScreen");
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiIbo);
    // Bound while the buffers and pointers are set, so the vertex array remembers the index buffer
    // and the layout. `drawOverlays` then needs to bind just this array to reach `uiIbo`.
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), (void*)offsetof(Vertex2D, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), (void*)offsetof(Vertex2D, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), (void*)offsetof(Vertex2D, color));
    glBindVertexArray(0);
    // One white texel, which `textureFor` returns for data that is empty or shorter than its size
    // claims. Nearest filtering avoids the need for mipmaps.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Compute shaders are core from GL 4.3, so 4.2 gives false and 4.3 gives true. The context may
    // be newer than the 3.3 that this renderer's shaders ask for.
    compute = major > 4 || (major == 4 && minor >= 3);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ZEN_LOG_INFO("render", "GL %d.%d on %s, up to %dx MSAA", major, minor, renderer ? renderer : "?",
                 maxSamples);
    // A value set earlier, by a test for example, wins over the detection. The names looked for
    // are those of Mesa's software drivers. `renderFrame` picks its quality after this, so the
    // very first frame already draws at the right level.
    if (!QualitySettings::softwareRasteriser) {
        const std::string name = renderer ? renderer : "";
        QualitySettings::softwareRasteriser = name.find("llvmpipe") != std::string::npos ||
                                              name.find("softpipe") != std::string::npos ||
                                              name.find("swrast") != std::string::npos;
    }
}

// Brings the render targets in line with the output size and quality, and does nothing when
// neither changed. Leaves the framebuffer it set up last bound, so `renderFrame` binds its own
// afterwards.
void RenderSystem::Impl::ensureTarget() {
    const int w = std::max(1, output.width), h = std::max(1, output.height);
    // Limited to what the driver supports. One sample is plain rendering, so it is treated as 0
    // and needs no separate buffers or resolve.
    int samples = std::clamp(quality.msaaSamples, 0, maxSamples);
    if (samples == 1)
        samples = 0;
    // A multisample resolve cannot also scale, so MSAA draws at full size.
    const float scale = samples > 0 ? 1.f : std::clamp(quality.renderScale, 0.25f, 1.f);
    if (w == targetW && h == targetH && samples == targetSamples && scale == targetScale)
        return;
    targetW = w;
    targetH = h;
    targetSamples = samples;
    targetScale = scale;
    // An output 1080 wide at scale 0.75 gives a scene 810 wide. Full scale takes the output's size
    // as it is, so `present` finds equal sizes and can copy instead of scaling. The floor of 1
    // keeps a tiny output from asking for empty storage.
    sceneW = scale < 1.f ? std::max(1, int(std::lround(w * scale))) : w;
    sceneH = scale < 1.f ? std::max(1, int(std::lround(h * scale))) : h;
    if (!sceneFbo) {
        glGenFramebuffers(1, &sceneFbo);
        glGenTextures(1, &sceneColor);
    }
    allocateColorTexture(sceneColor, sceneW, sceneH);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
    // No stencil anywhere: depth alone clears in one pass, where depth+stencil is read, masked, written.
    if (samples == 0) {
        if (!sceneDepth)
            glGenRenderbuffers(1, &sceneDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sceneW, sceneH);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        if (msaaFbo) {
            glDeleteFramebuffers(1, &msaaFbo);
            glDeleteRenderbuffers(1, &msaaColor);
            glDeleteRenderbuffers(1, &msaaDepth);
            msaaFbo = msaaColor = msaaDepth = 0;
        }
    } else {
        // The resolved image needs no depth of its own.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        // Depth lives in one place at a time: here the multisampled buffer has it, so the
        // single-sample one is released. Going back to 0 samples makes it again and frees the
        // multisampled set.
        if (sceneDepth) {
            glDeleteRenderbuffers(1, &sceneDepth);
            sceneDepth = 0;
        }
        if (!msaaFbo) {
            glGenFramebuffers(1, &msaaFbo);
            glGenRenderbuffers(1, &msaaColor);
            glGenRenderbuffers(1, &msaaDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, sceneW, sceneH);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, sceneW, sceneH);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
    }
    // Checks whichever framebuffer the branch above left bound, which is the one the cameras will
    // draw into.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        ZEN_LOG_ERROR("render", "the %dx%d render target (MSAA %d) is incomplete", sceneW, sceneH, samples);
    // The colour texture was bound directly while it was allocated, so the cached name can no
    // longer be relied on.
    boundTexture0 = 0;
}

void RenderSystem::Impl::ensureShadowMap(int size) {
    if (size == shadowSize)
        return;
    shadowSize = size;
    shadowMapValid = false;
    // Marks the whole map as touched, so the next shadow pass clears all of it and not just the
    // part that casters reach.
    shadowDirty = {0, 0, size, size}; // new storage holds nothing yet
    if (!shadowFbo) {
        glGenFramebuffers(1, &shadowFbo);
        glGenTextures(1, &shadowTexture);
    }
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    // With the compare mode set below, linear filtering blends the results of four depth
    // comparisons instead of four depths, which softens the shadow's edge by about a texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Lookups outside the map meet the far depth there and read as lit, with no test per pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float farDepth[4] = {1.f, 1.f, 1.f, 1.f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farDepth);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // The framebuffer has depth and no colour. GL 3.3 counts it as incomplete unless the draw and
    // read buffers are both set to none.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    boundTexture0 = 0;
}

GLuint RenderSystem::Impl::textureFor(const Texture2DData& data, bool repeat, bool mipmaps) {
    if (data.width <= 0 || data.height <= 0 ||
        data.rgba.size() < static_cast<size_t>(data.width) * data.height * 4)
        return whiteTexture;
    // Creates an empty entry on first sight. Its `id` of 0 makes both checks below fail, so a new
    // texture goes through the full upload. Stamping `lastUsed` here is what keeps the entry from
    // being freed.
    CachedTexture& c = textures[&data];
    c.lastUsed = frameIndex;
    // The pixel pointer and size guard against a new texture reusing a freed one's address.
    if (c.id && c.version == data.version && c.pixels == data.rgba.data() && c.width == data.width &&
        c.height == data.height)
        return c.id;
    // Mipmaps go with linear filtering. Data that asks for nearest filtering gets none, even when
    // the caller wants them.
    const bool mips = mipmaps && data.linearFilter;
    // Only a marked region changed since the copy the GPU holds: send just those rows.
    if (c.id && c.pixels == data.rgba.data() && c.width == data.width && c.height == data.height &&
        data.onlyRegionChangedSince(c.version)) {
        const int x0 = std::clamp(data.regionX0, 0, data.width),
                  x1 = std::clamp(data.regionX1, 0, data.width);
        const int y0 = std::clamp(data.regionY0, 0, data.height),
                  y1 = std::clamp(data.regionY1, 0, data.height);
        glBindTexture(GL_TEXTURE_2D, c.id);
        boundTexture0 = 0;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Tells GL that source rows are as long as the full image, so a part of it can be read in
        // place. For x 10 to 20 and y 5 to 8 of an image 100 wide, reading starts at byte (5 * 100
        // + 10) * 4 = 2040 and skips 90 pixels between rows. It must go back to 0, or later
        // uploads would use this row length.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, data.width);
        if (x1 > x0 && y1 > y0)
            glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE,
                            data.rgba.data() + (static_cast<size_t>(y0) * data.width + x0) * 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        if (mips)
            glGenerateMipmap(GL_TEXTURE_2D);
        c.version = data.version;
        // The marked region has reached the GPU, so it is emptied and starts again from this
        // version. The marks are kept on the data itself, not in the cache entry.
        data.regionSince = data.version;
        data.regionX0 = data.regionY0 = data.regionX1 = data.regionY1 = 0;
        return c.id;
    }
    if (!c.id)
        glGenTextures(1, &c.id);
    glBindTexture(GL_TEXTURE_2D, c.id);
    // The cached name is cleared because this function binds directly. It also binds on the active
    // unit, so callers must have unit 0 active, where `bindTexture0` then binds the returned name.
    boundTexture0 = 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.width, data.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 data.rgba.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (mips)
        glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    data.linearFilter ? (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, data.linearFilter ? GL_LINEAR : GL_NEAREST);
    c.version = data.version;
    data.regionSince = data.version;
    data.regionX0 = data.regionY0 = data.regionX1 = data.regionY1 = 0;
    // Kept for comparison and not read through. A reallocated pixel buffer changes it and leads to
    // a full upload, even if the version number happens to match.
    c.pixels = data.rgba.data();
    c.width = data.width;
    c.height = data.height;
    return c.id;
}

// ---------------------------------------------------------------------------------------------------
// [Frame]

MeshProgram& RenderSystem::Impl::meshProgram(int variant) {
    // Compiles the variant the first time it is asked for, so a scene pays for the combinations it
    // draws. The array does not move, so `drawItems` may compare programs by address.
    MeshProgram& p = meshPrograms[static_cast<size_t>(variant)];
    if (!p.id)
        p.load(quality.softShadows, quality.vertexLighting, variant);
    // Uniforms belong to a program, so each variant needs its own copy of the camera's values,
    // sent once per pass. `renderCamera` must fill `cameraUniforms` and raise `cameraPass` before
    // the first draw; a later change in the same pass would miss the variants already used.
    if (p.cameraPass != cameraPass) {
        const CameraUniforms& cu = cameraUniforms;
        useProgram(p.id);
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(cu.viewProj));
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(cu.shadowMatrix));
        glUniform3fv(p.cameraPos, 1, glm::value_ptr(cu.cameraPos));
        glUniform3fv(p.keyDir, 1, glm::value_ptr(cu.keyDir));
        glUniform3fv(p.keyColor, 1, glm::value_ptr(cu.keyColor));
        glUniform3fv(p.sky, 1, glm::value_ptr(cu.sky));
        glUniform3fv(p.ground, 1, glm::value_ptr(cu.ground));
        glUniform1i(p.pointCount, cu.points);
        // With no point lights there is nothing to send, and the count of 0 has already been
        // uploaded.
        if (cu.points) {
            glUniform4fv(p.pointPos, cu.points, glm::value_ptr(cu.pointPos[0]));
            glUniform3fv(p.pointColor, cu.points, glm::value_ptr(cu.pointColor[0]));
        }
        // Sampler uniforms take unit numbers, not texture names: the surface texture is on unit 0
        // and the shadow map on unit 1, where `renderCamera` binds it.
        glUniform1i(p.texture, 0);
        glUniform1i(p.shadowMap, 1);
        glUniform2f(p.shadowTexel, cu.shadowTexel, cu.shadowTexel);
        glUniform1f(p.shadowStrength, cu.shadowStrength);
        glUniform1f(p.normalBias, cu.normalBias);
        p.cameraPass = cameraPass;
    }
    return p;
}

void RenderSystem::Impl::dropMeshPrograms() {
    for (MeshProgram& p : meshPrograms)
        if (p.id) {
            glDeleteProgram(p.id);
            p.id = 0;
        }
    // GL may hand a deleted program's number to a new one. If the cache still held it,
    // `useProgram` would skip binding the new program.
    boundProgram = 0;
}

void RenderSystem::Impl::renderFrame() {
    // Comes first because the rest needs its objects, and because it may find out that the device
    // is a software rasteriser, which changes the quality chosen below.
    initGl();
    detail::collectGpuGarbage();
    ++frameIndex;
    stats = {};
    resetStateCache();
    quality = pinned.value_or(RenderQuality::forLevel(QualitySettings::renderLevel()));
    // Soft shadows and per-vertex lighting are compiled into the mesh programs, so changing either
    // one discards all variants. They are compiled again as draws ask for them.
    if (programsSoft != quality.softShadows || programsPerVertex != quality.vertexLighting) {
        dropMeshPrograms();
        programsSoft = quality.softShadows;
        programsPerVertex = quality.vertexLighting;
    }
    // The screen size is shared by all cameras, so it is set again each frame in case another
    // render system has changed it.
    Camera::setScreenSize(logical.x, logical.y);
    // A copy, so sorting by depth does not reorder the registry, and a hook that enables or
    // disables a camera during the frame does not disturb these loops.
    std::vector<Camera*> cameras = detail::renderRegistry().cameras;
    if (cameras.empty()) {
        // A screen of only UI (a menu): the house background is cleared straight into the output,
        // which costs a fraction of drawing a scene image and scaling it up.
        glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
        // A clear ignores the viewport but obeys the scissor, so this keeps it inside the output's
        // rectangle and leaves the rest of the host's framebuffer alone.
        glEnable(GL_SCISSOR_TEST);
        glScissor(output.x, output.y, output.width, output.height);
        glClearColor(0.992f, 0.965f, 0.925f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        finishFrame();
        return;
    }
    ensureTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo());
    glViewport(0, 0, sceneW, sceneH);
    glDisable(GL_SCISSOR_TEST);
    // Lower depth draws first, so higher ones end up on top. The sort is stable, which keeps
    // cameras of equal depth in their registry order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Where the cameras leave pixels, the screen shows the house background, not black. A first
    // camera that paints the whole screen itself makes this clear a wasted full-screen pass.
    const bool painted = !cameras.empty() && cameras.front()->rect == glm::vec4(0.f, 0.f, 1.f, 1.f) &&
                         (cameras.front()->clearFlags == CameraClear::Color ||
                          cameras.front()->clearFlags == CameraClear::Gradient);
    if (!painted) {
        glClearColor(0.992f, 0.965f, 0.925f, 1.f);
        // Clearing depth does nothing while depth writes are masked, and the mask may be left over
        // from earlier drawing. The state cache was reset above and holds no value yet, so the
        // direct call does not contradict it.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* c : cameras)
        renderCamera(*c);

    // Resolves colour alone. It has to happen before the hooks, which get the single-sample scene
    // texture. A multisample resolve needs equal sizes on both sides.
    if (msaaFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo);
        glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, sceneW, sceneH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    const bool depthWanted = std::any_of(cameras.begin(), cameras.end(), [](Camera* c) {
        return c->onPostImage && c->postImageDepth && c->isActiveAndEnabled();
    });
    // One copy serves all hooks. It is made after all cameras have drawn, so a hook sees the depth
    // of the finished frame and not just of its own camera.
    const GLuint depth = depthWanted ? copyDepth() : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    for (Camera* c : cameras)
        if (c->onPostImage && c->isActiveAndEnabled()) {
            glViewport(0, 0, sceneW, sceneH);
            // Hooks run in camera order on the same image, so each one works on top of what those
            // before it drew. A camera that did not ask for depth gets 0, even if a copy was made
            // for another.
            c->onPostImage(PostImage{sceneColor, sceneFbo, sceneW, sceneH, c, c->postImageDepth ? depth : 0});
            resetStateCache();
            glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        }
    present();
    finishFrame();
}

// Made on first use and reallocated when the scene size changes; otherwise just the copy is
// repeated. It has the same 24-bit depth format as the source, which a depth blit requires.
GLuint RenderSystem::Impl::copyDepth() {
    if (!depthCopyFbo) {
        glGenFramebuffers(1, &depthCopyFbo);
        glGenTextures(1, &depthCopy);
    }
    if (depthCopyW != sceneW || depthCopyH != sceneH) {
        depthCopyW = sceneW;
        depthCopyH = sceneH;
        glBindTexture(GL_TEXTURE_2D, depthCopy);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, sceneW, sceneH, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, depthCopyFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthCopy, 0);
        glDrawBuffer(GL_NONE);
        boundTexture0 = 0;
    }
    // From the multisampled target the blit resolves the depth too (each pixel takes one sample).
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthCopyFbo);
    glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, sceneW, sceneH, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    return depthCopy;
}

void RenderSystem::Impl::finishFrame() {
    // `drawOverlays` does not bind a framebuffer. It relies on the output being bound already, by
    // `present` or by the branch for a screen without cameras.
    drawOverlays();
    glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(output.x, output.y, output.width, output.height);
    frameDone = true;

    // Textures a producer stopped drawing for a while are freed (their owner may be gone).
    for (auto it = textures.begin(); it != textures.end();)
        if (frameIndex - it->second.lastUsed > 120) {
            // The limit counts drawn frames: a texture last used in frame 10 stays through frame
            // 130 and is freed in frame 131. If it is drawn again later, it is uploaded anew.
            // Erasing returns the next entry, so the loop does not step past it.
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
}

// The scene image onto the output: a copy at the same size, else one bilinear rect over the output.
void RenderSystem::Impl::present() {
    const int x = output.x, y = output.y, w = targetW, h = targetH;
    if (sceneW == w && sceneH == h) {
        // A blit obeys the scissor test, so scissoring has to be off here; `renderCamera` turns it
        // off when it ends.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output.framebuffer);
        glBlitFramebuffer(0, 0, w, h, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, output.framebuffer);
    glViewport(x, y, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    setDepthWrite(false);
    setCull(false);
    setBlend(0);
    useProgram(presentProgram);
    glUniform1i(presentTexture, 0);
    bindTexture0(sceneColor);
    // The four corners come from the vertex number in the shader, so there are no attributes, yet
    // a core profile still refuses to draw without a vertex array bound.
    bindVao(emptyVao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats.drawCalls;
}

// Fits a light matrix to the camera's view, gathers the casters and redraws the shadow map if
// anything changed. Returns false when shadows are off at this quality. `collect` must have run
// for the same camera, since the receivers come from its lists. Changes the framebuffer, viewport
// and depth state, so the caller sets its own afterwards.
bool RenderSystem::Impl::shadowPass(const Camera& camera, const Light& key, glm::mat4& shadowMatrix) {
    const RenderSettings& settings = RenderSettings::current();
    const int size = quality.shadowMapSize;
    if (size <= 0)
        return false;
    ensureShadowMap(std::clamp(size, 256, 4096));
    // Fit a sphere around the part of the view that gets shadows; a sphere keeps the fit stable as
    // the camera turns, and snapping to texels keeps edges from crawling as it moves.
    const float n = camera.nearClipPlane;
    // The scene sets its own reach; the device's shadow distance bounds every scene's.
    const float f = std::min(camera.farClipPlane, n + shadowReach(settings));
    glm::mat4 proj;
    if (camera.orthographic) {
        const float h = camera.orthographicSize, w = h * camera.aspect();
        proj = glm::orthoLH_NO(-w, w, -h, h, n, f);
    } else {
        proj = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), camera.aspect(), n, f);
    }
    // Takes the corners of the clip cube back to world space, with the far plane pulled in to the
    // shadow reach. The divide by w below is needed for a perspective view, whose unprojected
    // points do not have w = 1.
    const glm::mat4 inv = glm::inverse(proj * camera.viewMatrix());
    glm::vec3 corners[8];
    glm::vec3 centre(0.f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 p =
            inv * glm::vec4((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f, 1.f);
        corners[i] = glm::vec3(p) / p.w;
        centre += corners[i] / 8.f;
    }
    float radius = 0.f;
    for (const glm::vec3& c : corners)
        radius = std::max(radius, glm::length(c - centre));
    // Rounded up to the next sixteenth, so tiny rounding differences between frames do not change
    // the radius and with it the size of a texel. A radius of 10.03 becomes 10.0625.
    radius = std::ceil(radius * 16.f) / 16.f;
    const glm::vec3 dir = glm::normalize(key.transform().forward());
    // The up vector must not be parallel to the light's direction, or the view matrix degenerates.
    // A light pointing almost straight up or down therefore uses z.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAtLH(centre - dir * radius * 2.f, centre, up);
    const float texel = 2.f * radius / size;
    glm::vec4 origin = view * glm::vec4(centre, 1.f);
    const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
    view = glm::translate(glm::mat4(1.f), glm::vec3(snapped - glm::vec2(origin), 0.f)) * view;
    // The light's eye is two radii before the centre and the range runs to four, so the sphere
    // takes up depths from one to three radii. The first radius leaves room for casters standing
    // between the light and the visible part.
    const glm::mat4 lightProj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.f, radius * 4.f);
    shadowMatrix = lightProj * view;

    receiverBounds.clear();
    for (const std::vector<DrawItem>* items : {&opaque, &transparent})
        for (const DrawItem& it : *items)
            if (it.receiveShadows)
                receiverBounds.push_back(worldBoundsOf(it.mesh->bounds(), it.model));
    shadowCasters.clear();
    // Walks the whole registry and not the camera's culled lists, because an object outside the
    // view can still throw its shadow into it.
    for (MeshRenderer* r : detail::renderRegistry().meshes) {
        // The depth pass does not burn away: a dissolving surface would leave its whole shadow.
        if (!r->castShadows || !r->material || r->material->blend != BlendMode::Opaque ||
            r->material->dissolve > 0.f)
            continue;
        if (r->mesh && castsOnNothing(r->mesh->bounds(), r->transform().localToWorld(), dir, receiverBounds))
            continue;
        if (!(camera.cullingMask & (1u << (r->object().layer() & 31))) ||
            !(key.cullingMask & (1u << (r->object().layer() & 31))))
            continue;
        const Mesh* m = r->drawMesh();
        if (!m || m->indices.empty())
            continue;
        shadowCasters.push_back({m, m->version(), r->transform().localToWorld()});
    }
    // The lists compare in order by mesh pointer, version and model matrix, so an edited or moved
    // caster, one more or one fewer, or another order leads to a redraw. A second camera with
    // another fit also redraws, after the first has finished with the map.
    if (shadowMapValid && shadowMatrix == drawnShadowMatrix && shadowCasters == drawnShadowCasters)
        return true;

    // Casters cover a small part of the map: only the texels they reach now, and those they reached
    // last time, are cleared and drawn; the rest stays at the far depth from the clear before.
    glm::ivec4 reach(shadowSize, shadowSize, 0, 0); // x0, y0, x1, y1 in texels
    for (const ShadowCaster& c : shadowCasters) {
        const Bounds b = c.mesh->bounds();
        for (int i = 0; i < 8; ++i) {
            const glm::vec4 p = shadowMatrix * c.model *
                                glm::vec4((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                          (i & 4) ? b.max.z : b.min.z, 1.f);
            // From clip space to texels: 0 in a map of 2048 lands on 1024. Two texels are added on
            // every side, which here gives 1022 to 1026 for that single point.
            const glm::vec2 t = (glm::vec2(p) / p.w * 0.5f + 0.5f) * float(shadowSize);
            reach = {std::min(reach.x, int(std::floor(t.x)) - 2), std::min(reach.y, int(std::floor(t.y)) - 2),
                     std::max(reach.z, int(std::ceil(t.x)) + 2), std::max(reach.w, int(std::ceil(t.y)) + 2)};
        }
    }
    reach = glm::clamp(reach, glm::ivec4(0), glm::ivec4(shadowSize));
    // The union of the old and new rectangles. With no casters `reach` stays inside out at (size,
    // size, 0, 0), which min and max ignore, so the old shadows are still cleared. If both are
    // empty, the test below skips the clear.
    const glm::ivec4 dirty(std::min(reach.x, shadowDirty.x), std::min(reach.y, shadowDirty.y),
                           std::max(reach.z, shadowDirty.z), std::max(reach.w, shadowDirty.w));
    shadowDirty = reach;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    setDepthWrite(true);
    if (dirty.z > dirty.x && dirty.w > dirty.y) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(dirty.x, dirty.y, dirty.z - dirty.x, dirty.w - dirty.y);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    setBlend(0);
    setCull(false); // thin and open shapes must cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so lit surfaces
    // do not shadow themselves. The offset must be turned off again after the loop, or the camera
    // passes would be shifted too.
    glPolygonOffset(1.5f, 3.f);
    useProgram(depthProgram);
    glUniformMatrix4fv(depthViewProj, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    for (const ShadowCaster& c : shadowCasters) {
        // Uploading binds the mesh's vertex array directly, so the cache is told about it and the
        // next line does not count a needless switch.
        if (uploadMesh(*c.mesh, scratch))
            boundVao = c.mesh->gpu.vao;
        bindVao(c.mesh->gpu.vao);
        glUniformMatrix4fv(depthModel, 1, GL_FALSE, glm::value_ptr(c.model));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.mesh->gpu.indexCount), GL_UNSIGNED_INT, nullptr);
        ++stats.shadowDrawCalls;
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    drawnShadowCasters.swap(shadowCasters);
    drawnShadowMatrix = shadowMatrix;
    shadowMapValid = true;
    return true;
}

// Fills the opaque and transparent lists for one camera and sorts them. It also builds the
// camera-facing geometry of dynamic renderers, which depends on this camera's axes, so its result
// cannot be kept for another camera.
void RenderSystem::Impl::collect(const Camera& camera, const glm::mat4& viewProj) {
    opaque.clear();
    transparent.clear();
    const glm::vec3 camPos = camera.transform().position(), camFwd = camera.transform().forward();
    for (MeshRenderer* r : detail::renderRegistry().meshes) {
        // The layer is masked to 0..31 because shifting a 32-bit value further is undefined; layer
        // 33 would count as layer 1.
        if (!r->mesh || !r->material || !(camera.cullingMask & (1u << (r->object().layer() & 31))))
            continue;
        const Bounds b = r->worldBounds();
        const glm::vec3 centre = b.center();
        // The sphere around the box has half the diagonal as its radius: a unit cube gives 0.866,
        // plus a small margin so flat or tiny shapes on the edge of the view are not lost to
        // rounding.
        if (!sphereInFrustum(viewProj, centre, glm::length(b.size()) * 0.5f + 1e-3f))
            continue;
        const Mesh* m = r->drawMesh();
        if (!m || m->indices.empty())
            continue;
        DrawItem item{m, r->material.get(), r->transform().localToWorld(), glm::dot(centre - camPos, camFwd),
                      r->receiveShadows};
        item.uvTransform = {r->material->tiling, r->material->offset};
        item.order = r->material->renderQueue;
        (r->material->blend == BlendMode::Opaque ? opaque : transparent).push_back(item);
    }
    for (SpriteRenderer* s : detail::renderRegistry().sprites) {
        if (!(camera.cullingMask & (1u << (s->object().layer() & 31))))
            continue;
        // Moves the centred quad so that the pivot lands on the object's origin. A 2 by 1 sprite
        // with pivot (0.5, 0) is shifted by (0, 0.5), so it stands on its origin.
        const glm::vec2 off = (glm::vec2(0.5f) - s->pivot) * s->size;
        glm::mat4 model = s->transform().localToWorld() *
                          glm::translate(glm::mat4(1.f), glm::vec3(off, 0.f)) *
                          glm::scale(glm::mat4(1.f), glm::vec3(s->size, 1.f));
        const glm::vec3 centre = glm::vec3(model[3]);
        DrawItem item{spriteQuad.get(), nullptr, model, glm::dot(centre - camPos, camFwd), false};
        item.tint = s->color;
        item.textureOverride = s->texture.get();
        // Scale in xy and offset in zw, as with a material's tiling and offset. A flip maps u to 1
        // - u, so 0.25 reads from 0.75.
        item.uvTransform = {s->flipX ? -1.f : 1.f, s->flipY ? -1.f : 1.f, s->flipX ? 1.f : 0.f,
                            s->flipY ? 1.f : 0.f};
        item.isSprite = true;
        item.spriteAdditive = s->additive;
        item.order = s->sortingOrder;
        transparent.push_back(item);
    }
    auto& dynamics = detail::renderRegistry().dynamics;
    const CameraBasis basis{camPos, camera.transform().right(), camera.transform().up(), camFwd};
    while (dynamicMeshes.size() < dynamics.size())
        dynamicMeshes.push_back(std::make_unique<Mesh>());
    for (size_t i = 0; i < dynamics.size(); ++i) {
        DynamicRenderer* d = dynamics[i];
        if (!(camera.cullingMask & (1u << (d->object().layer() & 31))))
            continue;
        Mesh& m = *dynamicMeshes[i];
        d->build(basis, m);
        if (m.indices.empty())
            continue;
        // `build` delivers vertices in world space, so the model matrix is the identity. The
        // distance is taken from the object's origin, and the renderer sorts as one item; its
        // parts are not sorted here.
        DrawItem item{&m, &d->material(), glm::mat4(1.f),
                      glm::dot(d->transform().position() - camPos, camFwd), false};
        item.order = d->sortingOrder;
        transparent.push_back(item);
    }
    // Opaque: by program, material, then mesh: fewest switches. Transparent: queue, then back to front.
    auto variant = [](const DrawItem& d) {
        // Mirrors the variant choice in `drawItems` closely enough to group draws by program. It
        // follows `material` without a null test, which holds because sprites, the items with
        // none, go to the transparent list.
        return (d.material->lit ? kLit : 0) | (d.material->texture ? kTextured : 0) |
               (d.receiveShadows ? kShadowed : 0) | (d.material->dissolve > 0.f ? kDissolve : 0);
    };
    std::sort(opaque.begin(), opaque.end(), [&](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order)
            return a.order < b.order;
        if (variant(a) != variant(b))
            return variant(a) < variant(b);
        if (a.material != b.material)
            return a.material < b.material;
        return a.mesh < b.mesh;
    });
    // A higher order draws later and so on top, whatever its distance. Within one order the
    // farther item goes first, as blending needs, and the stable sort keeps equal items from
    // swapping between frames.
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order)
            return a.order < b.order;
        return a.distance > b.distance;
    });
}

// Draws one camera into its part of the scene target: collect, shadow map, clear, uniforms, opaque
// items, background, transparent items. The order matters, since the shadow pass needs the
// collected items and takes over the framebuffer, and blended items need the opaque depth and the
// background behind them.
void RenderSystem::Impl::renderCamera(Camera& camera) {
    const glm::vec4 r = camera.pixelRect();
    if (r.z <= 0.f || r.w <= 0.f)
        return;
    // Camera rectangles are in logical units and are scaled to scene pixels. With a logical width
    // of 720 and a scene 1080 wide the factor is 1.5, so x = 360 becomes 540.
    const float sx = float(sceneW) / logical.x, sy = float(sceneH) / logical.y;
    const GLint vx = GLint(std::lround(r.x * sx)), vy = GLint(std::lround(r.y * sy));
    const GLsizei vw = GLsizei(std::lround(r.z * sx)), vh = GLsizei(std::lround(r.w * sy));
    const glm::mat4 viewProj = camera.viewProjection();
    collect(camera, viewProj);

    // The key light: the first enabled directional light, preferring one that casts shadows.
    const Light* key = nullptr;
    for (Light* l : detail::renderRegistry().lights)
        if (l->type == LightType::Directional && (l->cullingMask & camera.cullingMask) &&
            (!key || (l->shadows && !key->shadows)))
            key = l;
    glm::mat4 shadowMatrix(1.f);
    bool shadows = false;
    if (key && key->shadows && !opaque.empty())
        shadows = shadowPass(camera, *key, shadowMatrix);

    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo());
    glViewport(vx, vy, vw, vh);
    // The scissor confines the clears below to this camera's rectangle; the viewport alone would
    // let them wipe what other cameras drew.
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    setDepthWrite(true);
    if (camera.clearFlags == CameraClear::Color) {
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                     camera.backgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClear::Gradient) {
        glClear(GL_DEPTH_BUFFER_BIT); // the gradient fills what the opaque pass leaves, below
    } else if (camera.clearFlags == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Fronts are clockwise on screen: the winding a left-handed world gives outward faces.
    glFrontFace(GL_CW);

    const RenderSettings& settings = RenderSettings::current();
    CameraUniforms& cu = cameraUniforms;
    // Raised before any draw, so every mesh program sees its camera uniforms as out of date, even
    // if the same camera is drawn twice.
    ++cameraPass;
    cu.viewProj = viewProj;
    cu.shadowMatrix = shadowMatrix;
    cu.cameraPos = camera.transform().position();
    cu.keyDir = key ? glm::normalize(key->transform().forward()) : glm::vec3(0, -1, 0);
    cu.keyColor = key ? toLinear(key->color) * key->intensity : glm::vec3(0.f);
    cu.sky = toLinear(settings.ambientSky) * settings.ambientIntensity;
    cu.ground = toLinear(settings.ambientGround) * settings.ambientIntensity;
    cu.points = 0;
    for (Light* l : detail::renderRegistry().lights)
        if (l->type == LightType::Point && (l->cullingMask & camera.cullingMask) &&
            cu.points < detail::shaders::kMaxPointLights) {
            // The w component carries the range, kept above zero. Lights are taken in registry
            // order, and those beyond `kMaxPointLights` are left out whatever their distance.
            cu.pointPos[cu.points] = glm::vec4(l->transform().position(), std::max(l->range, 1e-3f));
            cu.pointColor[cu.points] = toLinear(l->color) * l->intensity;
            ++cu.points;
        }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture : 0);
    // Unit 0 must be active again, because `textureFor` uploads to whichever unit is active. On
    // unit 1 it would replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
    cu.shadowTexel = 1.f / std::max(shadowSize, 1);
    cu.shadowStrength = settings.shadowStrength;
    // Normal offset of about one and a half shadow texels at the fitted radius.
    cu.normalBias = shadows ? 1.5f * 2.f * shadowReach(settings) / std::max(shadowSize, 1) : 0.f;

    drawItems(opaque, shadows, false);
    if (camera.clearFlags == CameraClear::Gradient) {
        // After the opaque pass and depth-tested at the far plane, so only the pixels that stay
        // background are shaded: a software rasteriser pays for every covered pixel otherwise.
        setBlend(0);
        setCull(false);
        setDepthWrite(false);
        useProgram(bgProgram);
        glUniform4fv(bgBottom, 1, glm::value_ptr(camera.backgroundColor));
        glUniform4fv(bgTop, 1, glm::value_ptr(camera.backgroundTop));
        bindVao(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }
    drawItems(transparent, shadows, true);
    setDepthWrite(true);
    glDisable(GL_SCISSOR_TEST);
}

// Draws a sorted list and sends uniforms just where they differ from the previous item, so the
// order that `collect` chose decides how much is saved. The transparent pass blends and tests
// depth but does not write it, so blended items do not hide one another.
void RenderSystem::Impl::drawItems(std::vector<DrawItem>& items, bool shadows, bool transparentPass) {
    static const Material kSpriteMaterial = [] {
        Material m;
        m.lit = false;
        m.blend = BlendMode::Transparent;
        m.doubleSided = true;
        return m;
    }();
    const Material* lastMaterial = nullptr;
    const Texture* lastTexture = nullptr;
    // No real tint or uv transform is expected to be all -1, so these starting values make the
    // first item send its own.
    glm::vec4 lastTint(-1.f), lastUv(-1.f);
    MeshProgram* program = nullptr;
    for (DrawItem& it : items) {
        const Material& mat = it.isSprite ? kSpriteMaterial : *it.material;
        const Texture* tex = it.isSprite ? it.textureOverride : mat.texture.get();
        if (uploadMesh(*it.mesh, scratch))
            boundVao = it.mesh->gpu.vao; // the upload left it bound
        bindVao(it.mesh->gpu.vao);
        // An item that receives shadows uses the shadowed variant only if this pass has a shadow
        // map, so without one the lookup is compiled out altogether.
        MeshProgram& wanted = meshProgram((mat.lit ? kLit : 0) | (tex ? kTextured : 0) |
                                          (shadows && it.receiveShadows ? kShadowed : 0) |
                                          (mat.dissolve > 0.f ? kDissolve : 0));
        if (&wanted != program) {
            program = &wanted;
            useProgram(program->id);
            lastMaterial = nullptr; // its material uniforms are its own
            lastUv = glm::vec4(-1.f);
        }
        const MeshProgram& p = *program;
        if (&mat != lastMaterial || tex != lastTexture || it.tint != lastTint) {
            ++stats.stateChanges;
            lastMaterial = &mat;
            lastTexture = tex;
            lastTint = it.tint;
            if (tex)
                bindTexture0(textureFor(tex->data, tex->repeat, tex->mipmaps));
            glUniform4fv(p.color, 1, glm::value_ptr(mat.color * it.tint));
            glUniform3fv(p.emission, 1, glm::value_ptr(mat.emission));
            glUniform3f(p.surface, mat.smoothness, mat.specular, mat.rim);
            if (mat.dissolve > 0.f) {
                glUniform4f(p.dissolve, mat.dissolve, std::max(mat.dissolveEdge, 1e-3f), mat.dissolveScale,
                            0.f);
                glUniform3fv(p.dissolveEdgeColor, 1, glm::value_ptr(mat.dissolveEdgeColor));
            }
            setCull(!mat.doubleSided);
            setBlend(!transparentPass ? 0 : (mat.blend == BlendMode::Additive || it.spriteAdditive) ? 2 : 1);
            setDepthWrite(!transparentPass);
        }
        if (it.uvTransform != lastUv) {
            glUniform4fv(p.uvTransform, 1, glm::value_ptr(it.uvTransform));
            lastUv = it.uvTransform;
        }
        glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(it.model));
        // Keeps normals perpendicular under uneven scale: stretching x by 2 has to halve the
        // normal's x. The length changes with it, so the matrix alone does not give unit normals.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(it.model)));
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.mesh->gpu.indexCount), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(it.mesh->gpu.indexCount / 3);
    }
}

// ---------------------------------------------------------------------------------------------------
// [2D]

void RenderSystem::Impl::drawOverlays() {
    // Returns before touching any state, so a frame without overlays keeps what `present` set.
    if (overlays.empty())
        return;
    glViewport(output.x, output.y, output.width, output.height);
    glDisable(GL_DEPTH_TEST);
    setDepthWrite(false);
    setCull(false);
    setBlend(1);
    useProgram(uiFlatProgram);
    glUniform2f(uiFlatScreen, float(logical.x), float(logical.y));
    useProgram(uiProgram);
    glUniform2f(uiScreen, float(logical.x), float(logical.y));
    glUniform1i(uiTexture, 0);
    bindVao(uiVao);
    glEnable(GL_SCISSOR_TEST);
    const float sx = float(output.width) / logical.x, sy = float(output.height) / logical.y;
    for (const DrawList2D* list : overlays) {
        if (list->vertices.empty() || list->indices.empty())
            continue;
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        const size_t vbytes = list->vertices.size() * sizeof(Vertex2D), ibytes = list->indices.size() * 4;
        // Grows at least twofold, so lists that lengthen a little each frame do not reallocate
        // each time: a 10000 byte buffer asked for 12000 goes to 20000, and asked for 30000 goes
        // straight there. The old contents may be lost, as the upload follows.
        if (vbytes > uiVboSize) {
            uiVboSize = std::max(vbytes, uiVboSize * 2);
            glBufferData(GL_ARRAY_BUFFER, uiVboSize, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, list->vertices.data());
        if (ibytes > uiIboSize) {
            uiIboSize = std::max(ibytes, uiIboSize * 2);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, uiIboSize, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, list->indices.data());
        const uint32_t maxIndex = static_cast<uint32_t>(list->vertices.size());
        for (const DrawCommand2D& cmd : list->commands) {
            // Added in 64 bits, because offset 4294967290 plus 10 indices would wrap round to 4 in
            // 32 bits and pass the test.
            if (cmd.indexCount == 0 || uint64_t(cmd.indexOffset) + cmd.indexCount > list->indices.size())
                continue; // a command past its list's indices would read garbage
            // An index past the vertices would make the GPU read outside the buffer.
            const uint32_t* idx = list->indices.data() + cmd.indexOffset;
            if (std::any_of(idx, idx + cmd.indexCount, [&](uint32_t i) { return i >= maxIndex; })) {
                if (!warnedBadIndex) {
                    ZEN_LOG_WARN("render", "a 2D draw command indexes past its %u vertices; skipping it",
                                 maxIndex);
                    warnedBadIndex = true;
                }
                continue;
            }
            // The clip holds left, bottom, right and top in logical units, with y counted upward
            // like GL's scissor, so nothing is flipped. It is cut to the output first, and a clip
            // that lies outside or is empty skips the draw.
            const float x0 = std::max(cmd.clip.x * sx, 0.f), y0 = std::max(cmd.clip.y * sy, 0.f);
            const float x1 = std::min(cmd.clip.z * sx, float(output.width)),
                        y1 = std::min(cmd.clip.w * sy, float(output.height));
            if (x1 <= x0 || y1 <= y0)
                continue;
            // Rounded outward, so pixels the clip covers in part are kept. At a scale of 1.5, x
            // from 3 to 101 becomes 4.5 to 151.5, which gives a scissor starting at 4 and 148
            // wide.
            glScissor(output.x + GLint(std::floor(x0)), output.y + GLint(std::floor(y0)),
                      GLsizei(std::ceil(x1) - std::floor(x0)), GLsizei(std::ceil(y1) - std::floor(y0)));
            if (cmd.texture) {
                useProgram(uiProgram);
                bindTexture0(textureFor(*cmd.texture, false, false));
            } else {
                useProgram(uiFlatProgram);
            }
            // With an index buffer bound, the last argument is a byte offset into it and not an
            // address; indices are four bytes each.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(uintptr_t(cmd.indexOffset) * 4));
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(cmd.indexCount / 3);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

// ---------------------------------------------------------------------------------------------------

RenderSystem::RenderSystem(int logicalWidth, int logicalHeight) : impl_(std::make_unique<Impl>()) {
    // A size that is not positive is refused with a warning, which leaves the default of 720 by
    // 1280.
    setLogicalSize(logicalWidth, logicalHeight);
    impl_->spriteQuad = std::make_shared<Mesh>();
    Mesh& q = *impl_->spriteQuad;
    q.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    q.normals.assign(4, glm::vec3(0, 0, -1));
    q.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Clockwise seen from -z, where the normals point, to match the front face set in
    // `renderCamera`. No GL call is made here, so a render system can be built before a context
    // exists.
    q.indices = {0, 2, 1, 0, 3, 2};
}

RenderSystem::~RenderSystem() = default;

// Draws a frame unless the screen is overlays alone, skipping is on and nothing changed since the
// last one. Frames that do not qualify store signature 0, so the first overlay screen after a
// camera frame is drawn. With no output area nothing happens and the last frame's data stays.
void RenderSystem::render() {
    Impl& m = *impl_;
    m.drewLast = false;
    m.onlyOverlays = detail::renderRegistry().cameras.empty();
    if (m.output.width <= 0 || m.output.height <= 0)
        return;
    uint64_t signature = 0;
    if (m.skipUnchanged && m.onlyOverlays) {
        signature = overlaySignature(m.overlays, m.output, m.logical);
        if (m.frameDone && signature == m.drawnSignature)
            return;
    }
    m.renderFrame();
    m.drewLast = true;
    m.drawnSignature = signature;
}

void RenderSystem::setSkipUnchangedFrames(bool on) {
    impl_->skipUnchanged = on;
    if (!on)
        impl_->drawnSignature = 0;
}

bool RenderSystem::lastFrameDrawn() const {
    return impl_->drewLast;
}

bool RenderSystem::lastFrameOnlyOverlays() const {
    return impl_->onlyOverlays;
}

// For changes that the signature cannot see, such as the host having overwritten the output. The
// next `render` then draws even if the overlays are the same.
void RenderSystem::invalidate() {
    impl_->drawnSignature = 0;
}

void RenderSystem::setOutput(const RenderOutput& output) {
    impl_->output = output;
}
const RenderOutput& RenderSystem::output() const {
    return impl_->output;
}

void RenderSystem::setLogicalSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        ZEN_LOG_WARN("render", "logical size %dx%d is not positive; keeping %dx%d", width, height,
                     impl_->logical.x, impl_->logical.y);
        return;
    }
    impl_->logical = {width, height};
    // Passed on at once, so camera maths done before the next frame already uses the new size.
    Camera::setScreenSize(width, height);
}

void RenderSystem::setQuality(const RenderQuality& quality) {
    impl_->pinned = quality;
}
void RenderSystem::followDeviceLevel() {
    impl_->pinned.reset();
}
// Reads the pinned or device quality as it stands now. That way `PostEffects`, which asks here,
// follows a change without waiting for a frame.
RenderQuality RenderSystem::quality() const {
    return impl_->pinned.value_or(RenderQuality::forLevel(QualitySettings::renderLevel()));
}
const RenderFrameStats& RenderSystem::frameStats() const {
    return impl_->stats;
}
bool RenderSystem::hasComputePrograms() const {
    return impl_->compute;
}

// Overlays draw in the order they were added, later ones on top, and adding the same list again
// changes nothing. The pointer is borrowed, so its owner must call `removeOverlay` before the list
// goes away.
void RenderSystem::addOverlay(const DrawList2D* list) {
    if (list && std::find(impl_->overlays.begin(), impl_->overlays.end(), list) == impl_->overlays.end())
        impl_->overlays.push_back(list);
}

void RenderSystem::removeOverlay(const DrawList2D* list) {
    impl_->overlays.erase(std::remove(impl_->overlays.begin(), impl_->overlays.end(), list),
                          impl_->overlays.end());
}

// ---------------------------------------------------------------------------------------------------
// [Readback]

bool RenderSystem::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    // Gives RGBA rows from the bottom up, as GL stores them. The sizes are set before the read, so
    // on a GL error they are filled in although the result is false.
    Impl& m = *impl_;
    if (!m.frameDone || m.output.width <= 0 || m.output.height <= 0)
        return false;
    width = m.output.width;
    height = m.output.height;
    // Framebuffer 0 is the window and needs the detour through `capture`. Any other framebuffer
    // keeps its picture and can be read directly.
    if (m.output.framebuffer == 0)
        return m.capture(rgba);
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.output.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(m.output.x, m.output.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

// A window's back buffer holds the frame only until the swap (and the host clears it before the
// next), so its picture is drawn again into a framebuffer of our own and read from there.
bool RenderSystem::Impl::capture(std::vector<uint8_t>& rgba) {
    // Drawing again is a full `renderFrame`: post-image hooks run once more, the frame statistics
    // start over and the frame counter moves on. The output is swapped for the duration and must
    // be put back before returning, or the next frame would go to a deleted framebuffer.
    const RenderOutput window = output;
    GLuint fbo = 0, color = 0;
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &color);
    allocateColorTexture(color, window.width, window.height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    output = {fbo, 0, 0, window.width, window.height};
    renderFrame();
    rgba.resize(static_cast<size_t>(window.width) * window.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, window.width, window.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const bool ok = glGetError() == GL_NO_ERROR;
    output = window;
    glBindFramebuffer(GL_FRAMEBUFFER, window.framebuffer);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    // Deleting a bound texture unbinds it, and its number may be reused, so the cached name is
    // dropped.
    boundTexture0 = 0;
    return ok;
}

Status RenderSystem::saveScreenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h))
        return Error{"no finished frame to save (nothing has been rendered yet)", path};
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255; // a screenshot is an opaque picture whatever the blending left in alpha
    return writePng(path, rgba, w, h);
}

// Expects tightly packed RGBA with the bottom row first, as `readPixels` gives it. Extra bytes
// past the image are ignored, while too few give an error before anything is written.
Status writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
        return Error{"image " + std::to_string(width) + "x" + std::to_string(height) + " has " +
                         std::to_string(rgba.size()) + " bytes, expected width*height*4",
                     path};
    // GL rows start at the bottom, PNG rows at the top.
    const size_t stride = static_cast<size_t>(width) * 4;
    // Flipped into a copy, since the input is const. With a height of 3, row 0 of the file comes
    // from row 2 of the image, and the middle row stays.
    std::vector<uint8_t> flipped(stride * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[stride * y], &rgba[stride * (height - 1 - y)], stride);
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(stride)))
        return Error{"cannot write the PNG (is the folder there and writable?)", path};
    return okStatus();
}

void RenderSystem::registerSettings(ProcessSettings& settings) {
    // Hands over a getter that copies the settings, a setter that writes them back and the default
    // values. The lambdas work on the shared `RenderSettings::current()` and capture nothing, so
    // they do not depend on a render system staying alive.
    settings.add<RenderSettings>(
        "renderSettings", [] { return RenderSettings::current(); },
        [](RenderSettings s) { RenderSettings::current() = s; }, RenderSettings{});
}

} // namespace zen
