// GLSL 330 sources of the renderer's programs.
#pragma once

namespace zen::detail::shaders {

// The arrays uPointPos and uPointColor in kMeshCommon spell out their size as a literal 4 and do
// not read this constant, so all three must change together. The loop in gatherLight runs to
// uPointCount with no other bound, so the count uploaded must stay within 0 to 4; zero skips the
// loop and leaves both point terms black. Each range in uPointPos[i].w is a divisor and must be
// above zero: with range 2 and distance 1, fall is 0.5 and the light arrives at 0.25 strength
// before the angle counts.
inline constexpr int kMaxPointLights = 4;

// Both mesh stages are compiled after a "#version" line and the defines of a variant: SOFT_SHADOWS (4
// taps or 1) and VERTEX_LIGHTING (the low level: light per vertex, only the shadow per pixel) from the
// quality, LIT, TEXTURED, SHADOWED and DISSOLVE from the draw. A software rasteriser runs both sides of every
// branch, so what a draw does not need is compiled out rather than skipped at run time.
inline const char* kMeshCommon = R"(
uniform vec4 uColor;
uniform vec3 uSurface; // smoothness, specular, rim
uniform vec3 uCameraPos;
uniform vec3 uKeyDir;   // the way the key light travels
uniform vec3 uKeyColor; // linear, times intensity; zero without a key light
uniform vec3 uSky;
uniform vec3 uGround;
uniform int uPointCount;
uniform vec4 uPointPos[4];   // xyz, range
uniform vec3 uPointColor[4]; // linear, times intensity

// Gamma 2 instead of 2.2: a square and a square root cost far less per pixel on software GL.
vec3 toLinear(vec3 c) { return c * c; }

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

// With light per vertex the products that do not vary across a face are made here, so the pixels
// interpolate two terms (what the shadow leaves alone, what it dims) instead of the light's parts.
inline const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
#if TEXTURED
uniform vec4 uUvTransform;
out vec2 vUv;
#endif
#if DISSOLVE
out vec2 vDissolveUv;
#endif
#if SHADOWED
uniform mat4 uShadowMatrix; // the key light's: orthographic, so w is 1 and the divide is linear
uniform float uNormalBias;
out vec3 vShadow;
#endif
#if !LIT
out vec4 vColor;
#elif !VERTEX_LIGHTING
out vec4 vColor;
out vec3 vWorld;
out vec3 vNormal;
#elif TEXTURED
out vec4 vDiffuseOpen; // albedo times ambient and points; alpha
out vec4 vSpecOpen;    // point highlights and rim; rim alpha
out vec3 vDiffuseKey;  // albedo times the key light
out vec3 vSpecKey;     // the key light's highlight
#else
out vec4 vLitOpen; // what the shadow leaves: albedo times ambient and points, their highlights; alpha
out vec3 vLitKey;  // what it dims: the key light on the albedo, and its highlight
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 base = uColor * aColor;
#if TEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
#if DISSOLVE
    vDissolveUv = aUv;
#endif
#if LIT || SHADOWED
    vec3 n = normalize(uNormalMatrix * aNormal);
#endif
#if SHADOWED
    // Pushing the lookup out along the normal keeps lit faces free of shadow acne.
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uNormalBias, 1.0)).xyz * 0.5 + 0.5;
#endif
#if !LIT
    vColor = base;
#elif !VERTEX_LIGHTING
    vColor = base;
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
#else
    vec4 open;
    vec3 keyDiffuse, keySpec, pointSpec;
    gatherLight(n, world.xyz, open, keyDiffuse, keySpec, pointSpec);
    vec3 albedo = toLinear(base.rgb);
#if TEXTURED
    vDiffuseOpen = vec4(albedo * open.rgb, base.a);
    vSpecOpen = vec4(pointSpec, open.w);
    vDiffuseKey = albedo * keyDiffuse;
    vSpecKey = keySpec;
#else
    vLitOpen = vec4(albedo * open.rgb + pointSpec, clamp(base.a + open.w, 0.0, 1.0));
    vLitKey = albedo * keyDiffuse + keySpec;
#endif
#endif
    gl_Position = uViewProj * world;
}
)";

// The input blocks must match kMeshVertex branch for branch, and toLinear and gatherLight come
// from kMeshCommon. Dissolve amount 0 puts the cut at minus the band width, so burn is at least 1
// and nothing is discarded; smoothstep then holds heat at zero, which burn alone would leave at up
// to 0.5. Amount 1 puts the cut at 1, above the noise's cap of 0.999, so every fragment goes. The
// shoulder maps 1.0 to 0.875 and approaches 1. Charred is squared because color is linear there,
// and emission joins after the shoulder, so it is not rolled off.
inline const char* kMeshFragment = R"(
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if SHADOWED
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform float uShadowStrength;
#endif
#if !LIT
in vec4 vColor;
#elif !VERTEX_LIGHTING
in vec4 vColor;
in vec3 vWorld;
in vec3 vNormal;
#elif TEXTURED
in vec4 vDiffuseOpen;
in vec4 vSpecOpen;
in vec3 vDiffuseKey;
in vec3 vSpecKey;
#else
in vec4 vLitOpen;
in vec3 vLitKey;
#endif
uniform vec3 uEmission;
out vec4 fragColor;

#if DISSOLVE
in vec2 vDissolveUv;
uniform vec4 uDissolve; // amount, band width, noise scale
uniform vec3 uDissolveEdgeColor;

// A sine-free lattice hash: the same on every driver, and no rows or columns that line up.
float dissolveHash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

float dissolveValueNoise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(dissolveHash(i), dissolveHash(i + vec2(1.0, 0.0)), f.x),
               mix(dissolveHash(i + vec2(0.0, 1.0)), dissolveHash(i + vec2(1.0, 1.0)), f.x), f.y);
}

// How far past the cut this fragment is: below zero it is gone; 1 where the band ends and the
// surface is untouched. Two octaves, stretched so the amount removes about its share of the area.
float dissolveBurn() {
    vec2 p = vDissolveUv * uDissolve.z;
    float n = 0.65 * dissolveValueNoise(p) + 0.35 * dissolveValueNoise(p * 2.7 + 17.0);
    n = clamp((n - 0.22) / 0.56, 0.0, 0.999);
    float cut = uDissolve.x * (1.0 + uDissolve.y) - uDissolve.y;
    return (n - cut) / max(uDissolve.y, 1e-4);
}
#endif

// Linear up to 0.75, then a soft shoulder: highlights on pastels roll off instead of clipping to white.
vec3 shoulder(vec3 c) {
    vec3 over = max(c - 0.75, vec3(0.0));
    return min(c, vec3(0.75)) + over / (1.0 + 4.0 * over);
}

float shadowFactor() {
#if SHADOWED
    // Outside the map the border (the far depth) reads as lit; past its far plane nothing casts.
#if SOFT_SHADOWS
    // Four bilinear compare taps: a 4x4-texel soft edge for the price of four lookups.
    float sum = texture(uShadowMap, vec3(vShadow.xy + vec2(-0.75, -0.75) * uShadowTexel, vShadow.z));
    sum += texture(uShadowMap, vec3(vShadow.xy + vec2(0.75, -0.75) * uShadowTexel, vShadow.z));
    sum += texture(uShadowMap, vec3(vShadow.xy + vec2(-0.75, 0.75) * uShadowTexel, vShadow.z));
    sum += texture(uShadowMap, vec3(vShadow.xy + vec2(0.75, 0.75) * uShadowTexel, vShadow.z));
    sum *= 0.25;
#else
    // One bilinear compare tap: 2x2 PCF, the low level's shadow.
    float sum = texture(uShadowMap, vShadow);
#endif
    return vShadow.z >= 1.0 ? 1.0 : 1.0 - uShadowStrength + uShadowStrength * sum;
#else
    return 1.0;
#endif
}

void main() {
#if DISSOLVE
    float burn = dissolveBurn();
    if (burn < 0.0)
        discard;
    // Charred next to the cut, glowing right at it; a tiny amount shows no band at all.
    float heat = (1.0 - clamp(burn * 0.5, 0.0, 1.0)) * smoothstep(0.0, 0.03, uDissolve.x);
    vec3 glow = uDissolveEdgeColor * (heat * heat * heat) * 1.6;
    vec3 charred = mix(vec3(1.0), vec3(0.36, 0.2, 0.1), heat); // browning towards the cut
#else
    vec3 glow = vec3(0.0);
    vec3 charred = vec3(1.0);
#endif
#if !LIT
    vec4 base = vColor;
#if TEXTURED
    base *= texture(uTexture, vUv);
#endif
    fragColor = vec4((base.rgb + uEmission) * charred + glow, base.a);
#else
    float shadow = shadowFactor();
    vec3 color;
    float alpha;
#if !VERTEX_LIGHTING
    vec4 base = vColor;
#if TEXTURED
    base *= texture(uTexture, vUv);
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing)
        n = -n;
    vec4 open;
    vec3 keyDiffuse, keySpec, pointSpec;
    gatherLight(n, vWorld, open, keyDiffuse, keySpec, pointSpec);
    vec3 albedo = toLinear(base.rgb);
    color = albedo * (open.rgb + keyDiffuse * shadow) + keySpec * shadow + pointSpec;
    alpha = clamp(base.a + open.w, 0.0, 1.0);
#elif TEXTURED
    vec4 t = texture(uTexture, vUv);
    vec3 tl = toLinear(t.rgb);
    color = tl * vDiffuseOpen.rgb + vSpecOpen.rgb + (tl * vDiffuseKey + vSpecKey) * shadow;
    alpha = clamp(vDiffuseOpen.a * t.a + vSpecOpen.a, 0.0, 1.0);
#else
    color = vLitOpen.rgb + vLitKey * shadow;
    alpha = vLitOpen.a;
#endif
    color = shoulder(color * charred * charred) + toLinear(uEmission * charred + glow);
    fragColor = vec4(sqrt(color), alpha);
#endif
}
)";

// Unlike the mesh stages, this source carries its own version line and takes no defines, so it
// compiles as it stands. Position sits at location 0 as in kMeshVertex, which lets the same vertex
// buffers feed both. When the depth it lays down is read back through uShadowMap, uViewProj here
// has to be the matrix the mesh stage receives as uShadowMatrix, or the lookups land on the wrong
// texels. The matrices are multiplied in a different order than in kMeshVertex, so depths from the
// two may differ in the last bits and should not be compared for equality.
inline const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";

// An empty main is enough because the fixed pipeline writes the interpolated depth by itself. No
// colour output is declared, so a colour buffer left bound with writes enabled would receive
// undefined values. There is no discard either: a mesh drawn with this program fills its whole
// outline in the depth map, including the parts that DISSOLVE cuts away in kMeshFragment.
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

// The vertex stage places ids 0, 1 and 2 at (-1,-1), (3,-1) and (-1,3), so vT is 0, 0 and 2 at the
// corners but runs from 0 to 1 across the visible part; halfway up it is 0.5, an even mix. The
// clamp keeps rounding at the screen edges from overshooting either colour. The depth is exactly
// 1, so with depth testing on against a buffer cleared to 1 the comparison must accept equal
// values. The colours are mixed as given, without the square and square root of lit meshes.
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

// The four strip vertices carry uv (0,0), (1,0), (0,1) and (1,1), and the same corners reach the
// output at -1 and 1, so the bottom row of the image lands at the bottom and nothing is flipped.
// The texel is copied without conversion because kMeshFragment has already taken the square root
// of its lit colours; encoding again here would wash the picture out. Any smoothing when the sizes
// differ comes from the texture's own filter setting.
inline const char* kPresentFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv); }
)";

// Positions share the units of uScreen, with the origin at the bottom left and y pointing up: on
// an 800 by 600 screen, (400, 150) becomes (0, -0.5). Both parts of uScreen must be above zero,
// since they divide. Every vertex gets the same depth, so overlap has to be settled by draw order
// rather than by the depth test. Uv is at location 1 and colour at 2, unlike the mesh layout, so
// vertex arrays cannot be swapped between the two.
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

// All four channels are multiplied, so an opaque white texel leaves the vertex colour as it is,
// and half-transparent vertices over half-transparent texels give alpha 0.25. The single all-zero
// texel VideoPlayer holds before its first picture therefore yields zero whatever the tint. The
// inputs are the same as those of k2DFlatFragment, so either one links with k2DVertex, and the
// flat one gives the same result wherever the texture would be plain white.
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
