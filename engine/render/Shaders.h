// GLSL 330 sources of the renderer's programs.
#pragma once

namespace zen::detail::shaders {

// Lights meshes in approximately linear space and writes them gamma-encoded, with small separate
// programs for depth, background, scaling up and 2D. kMeshCommon goes ahead of both mesh stages,
// so gatherLight runs per vertex or per pixel as VERTEX_LIGHTING selects, while the shadow is
// looked up per pixel either way. Both defines are tested with #if and so need a value, 0 for off.
// The other sources carry their own #version line and compile as they stand. This constant must
// match the literal 4 in uPointPos and uPointColor, and uPointCount must not exceed it, or the
// light loop reads past the arrays.
inline constexpr int kMaxPointLights = 4;

// Both mesh stages are compiled after a "#version" line and the quality defines: SOFT_SHADOWS (4 taps
// or 1) and VERTEX_LIGHTING (the low level: light per vertex, only the shadow per pixel).
inline const char* kMeshCommon = R"(
uniform int uFlags; // 1 lit, 2 textured, 4 receives shadows
uniform vec3 uSurface; // smoothness, specular, rim
uniform vec3 uCameraPos;
uniform vec3 uKeyDir;   // the way the key light travels
uniform vec3 uKeyColor; // linear, times intensity; zero without a key light
uniform vec3 uSky;
uniform vec3 uGround;
uniform int uPointCount;
uniform vec4 uPointPos[4];   // xyz, range
uniform vec3 uPointColor[4]; // linear, times intensity

float highlight(vec3 n, vec3 l, vec3 v, float power) {
    vec3 h = normalize(l + v);
    return uSurface.y * pow(max(dot(n, h), 0.0), power) * (power + 8.0) * 0.025;
}

// Light reaching a surface, split so the shadow can dim only the key light's part:
// unshadowed (ambient, points), key diffuse, key highlight; rim in .w of the first.
void gatherLight(vec3 n, vec3 world, out vec4 open, out vec3 keyDiffuse, out vec3 keySpec, out vec3 pointSpec) {
    vec3 v = normalize(uCameraPos - world);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 l = -uKeyDir;
    float ndl = dot(n, l);
    // Slightly wrapped diffuse: the terminator is soft, as on silicone.
    float diffuse = clamp((ndl + 0.2) * (1.0 / 1.2), 0.0, 1.0);
    float power = exp2(2.0 + uSurface.x * 9.0);
    keyDiffuse = uKeyColor * diffuse;
    keySpec = ndl > 0.0 ? uKeyColor * highlight(n, l, v, power) : vec3(0.0);
    vec3 points = vec3(0.0);
    pointSpec = vec3(0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPos[i].xyz - world;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
        vec3 pl = d / max(dist, 1e-4);
        float pd = max(dot(n, pl), 0.0);
        if (pd > 0.0) {
            points += uPointColor[i] * (fall * fall * pd);
            pointSpec += uPointColor[i] * (fall * fall * highlight(n, pl, v, power));
        }
    }
    float rim = 0.0;
    if (uSurface.z > 0.0) {
        float facing = 1.0 - max(dot(n, v), 0.0);
        rim = uSurface.z * facing * facing * facing;
        pointSpec += rim * (ambient + uKeyColor * 0.5);
    }
    open = vec4(ambient + points, rim);
}
)";

// The normal is normalised before the bias is applied, so uNormalBias is a distance in world units
// whatever the model's scale. vShadow stays in clip space; the fragment stage divides by w and
// maps it to 0..1. With VERTEX_LIGHTING the four light outputs are written only when flag 1 is
// set. That holds together because the fragment stage returns for unlit meshes before it reads
// them, so both stages must test the same bit.
inline const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;
uniform float uNormalBias;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
#if VERTEX_LIGHTING
out vec4 vOpen;
out vec3 vKeyDiffuse;
out vec3 vKeySpec;
out vec3 vPointSpec;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    vec3 n = normalize(vNormal);
    // Pushing the lookup out along the normal keeps lit faces free of shadow acne.
    vShadow = uShadowMatrix * vec4(world.xyz + n * uNormalBias, 1.0);
#if VERTEX_LIGHTING
    if ((uFlags & 1) != 0)
        gatherLight(n, world.xyz, vOpen, vKeyDiffuse, vKeySpec, vPointSpec);
#endif
    gl_Position = uViewProj * world;
}
)";

inline const char* kMeshFragment = R"(
#if !VERTEX_LIGHTING
in vec3 vWorld;
in vec3 vNormal;
#endif
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
#if VERTEX_LIGHTING
in vec4 vOpen;
in vec3 vKeyDiffuse;
in vec3 vKeySpec;
in vec3 vPointSpec;
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform float uShadowStrength;
out vec4 fragColor;

// Gamma 2 instead of 2.2: a square and a square root cost far less per pixel on software GL.
vec3 toLinear(vec3 c) { return c * c; }
// Linear up to 0.75, then a soft shoulder: highlights on pastels roll off instead of clipping to white.
vec3 shoulder(vec3 c) {
    vec3 over = max(c - 0.75, vec3(0.0));
    return min(c, vec3(0.75)) + over / (1.0 + 4.0 * over);
}

float shadowFactor() {
    if ((uFlags & 4) == 0)
        return 1.0;
    vec3 s = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0)
        return 1.0;
#if SOFT_SHADOWS
    // Four bilinear compare taps: a 4x4-texel soft edge for the price of four lookups.
    float sum = texture(uShadowMap, vec3(s.xy + vec2(-0.75, -0.75) * uShadowTexel, s.z));
    sum += texture(uShadowMap, vec3(s.xy + vec2(0.75, -0.75) * uShadowTexel, s.z));
    sum += texture(uShadowMap, vec3(s.xy + vec2(-0.75, 0.75) * uShadowTexel, s.z));
    sum += texture(uShadowMap, vec3(s.xy + vec2(0.75, 0.75) * uShadowTexel, s.z));
    sum *= 0.25;
#else
    // One bilinear compare tap: 2x2 PCF, the low level's shadow.
    float sum = texture(uShadowMap, s);
#endif
    return 1.0 - uShadowStrength + uShadowStrength * sum;
}

void main() {
    vec4 base = uColor * vColor;
    if ((uFlags & 2) != 0)
        base *= texture(uTexture, vUv);
    if ((uFlags & 1) == 0) {
        fragColor = vec4(base.rgb + uEmission, base.a);
        return;
    }
    vec4 open;
    vec3 keyDiffuse, keySpec, pointSpec;
#if VERTEX_LIGHTING
    open = vOpen;
    keyDiffuse = vKeyDiffuse;
    keySpec = vKeySpec;
    pointSpec = vPointSpec;
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing)
        n = -n;
    gatherLight(n, vWorld, open, keyDiffuse, keySpec, pointSpec);
#endif
    float shadow = shadowFactor();
    vec3 albedo = toLinear(base.rgb);
    vec3 color = albedo * (open.rgb + keyDiffuse * shadow) + keySpec * shadow + pointSpec;
    color = shoulder(color) + toLinear(uEmission);
    fragColor = vec4(sqrt(color), clamp(base.a + open.w, 0.0, 1.0));
}
)";

// Reads only location 0, the same slot as in kMeshVertex, so a mesh's vertex array fits both
// programs. When this fills the map that shadowFactor reads, uViewProj must be the same transform
// as uShadowMatrix there, or the compared depths don't match. The normal bias belongs to the
// lookup alone.
inline const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";

// Depth is written by the fixed pipeline, so there is nothing to compute. No texture is read and
// nothing is discarded: a see-through texel still covers its full triangle.
inline const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// A full-screen triangle painting the background gradient (bottom to top).
inline const char* kBackgroundVertex = R"(#version 330 core
out float vT;
void main() {
    vec2 p = vec2((gl_VertexID & 1) * 4.0 - 1.0, (gl_VertexID & 2) * 2.0 - 1.0);
    vT = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The triangle's corners have vT 0, 0 and 2, which makes it run from 0 to 1 over the visible
// height; the clamp catches values just outside. The vertices lie at depth 1.0, the far plane, so
// a strict less-than test against a cleared depth buffer would reject them.
inline const char* kBackgroundFragment = R"(#version 330 core
in float vT;
uniform vec4 uBottom;
uniform vec4 uTop;
out vec4 fragColor;
void main() { fragColor = mix(uBottom, uTop, clamp(vT, 0.0, 1.0)); }
)";

// The scene image stretched over the output as one screen-aligned rect (a strip of two triangles):
// the shape, a plain texture read and no blending let a software rasteriser take its fast path.
inline const char* kPresentVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Copies the texel unchanged, alpha included: lit meshes were already gamma-encoded by their
// square root, and a second conversion would wash them out. The smoothing comes from the texture's
// own filter, for example when a 432x768 image (scale 0.6) fills 720x1280.
inline const char* kPresentFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv); }
)";

// Positions are in the units of uScreen with the origin at the bottom left and y upwards: at a
// width of 720, x = 180 lands at 0.25 * 2 - 1 = -0.5. Depth is constant, so draw order decides
// what is on top.
inline const char* k2DVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vertex colour tints all four channels, so white leaves the texture as it is, and vertex
// alpha 0.5 over texel alpha 0.8 gives 0.4. No gamma step is applied, here or in the flat variant.
inline const char* k2DFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Plain-colour 2D (panels, bars, shadows): no texture fetch, which a software rasteriser pays per pixel.
inline const char* k2DFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

} // namespace zen::detail::shaders
