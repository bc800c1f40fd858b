// Shadows from the ray tracer or from depth maps, and the light that scatters through thin parts.

uniform sampler2DArray shadowMapSampler;
uniform sampler2DArray shadowRaySampler;
// A cube map's six faces for each point light, in their order.
uniform sampler2DArray shadowCubemapSampler;

const float OUTSIDE_SHADOW_MAP = 9999999.0;
const float DEPTH_EPSILON = 0.00001;
const float BLOCKER_SEARCH_RADIUS = 100.0;
const float SMALL_DISC_TEXELS = 1.5;

// One light's depth map, as seen from the fragment.
struct ShadowMap {
    bool isCube;
    int layer;
    mat4 matrix;
    vec3 centre;  // The fragment: in world space, or as a direction of the cube map.
    vec2 depth;   // The fragment's z and w in the light's projection.
    mat4 projection;  // The light's, by which a cube's depths are measured.
};

// The two axes of a disc of samples.
struct Disc {
    vec3 u;
    vec3 v;
};

float getRand(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

// Sample i of a jittered w x w grid, bent into a disc.
vec3 getQmcPosition(float i, float w, vec3 centre, float radius, float jitter, vec3 u, vec3 v) {
    float row = floor((i + 0.5) / w);
    vec2 cell = vec2(i - row * w, row) + 0.5;
    vec2 pixel = gl_FragCoord.xy / frameBufferSize;
    vec2 offset = 0.5 - vec2(getRand(pixel + vec2(i + w, i) / frameBufferSize.x),
                             getRand(pixel.yx - vec2(i, i - w) / frameBufferSize.x));
    vec2 g = (cell + offset * jitter) / w;
    vec2 disc = sqrt(max(0.0, g.x)) * vec2(cos(PI2 * g.y), sin(PI2 * g.y)) * radius;
    return centre + u * disc.x + v * disc.y;
}

float read_shadow_texel(vec2 position, int layer) {
    return textureLod(shadowMapSampler, vec3(position, float(layer)), 0.0).r;
}

float sample_shadow_map(vec2 position, int layer) {
    float depth = read_shadow_texel(position, layer);
    if (!render.shadow.smoothSample) return depth;

    vec2 texel = render.shadow.invMapSize;
    vec2 weight = fract(position / texel);
    float right = read_shadow_texel(position + vec2(texel.x, 0.0), layer);
    float above = read_shadow_texel(position + vec2(0.0, texel.y), layer);
    float diagonal = read_shadow_texel(position + texel, layer);
    return mix(mix(depth, right, weight.x), mix(above, diagonal, weight.x), weight.y);
}

// The map's depth over a point in world space, whose own depth is left in `pointDepth`.
float qmcShadowLookup(ShadowMap map, vec3 point, out float pointDepth) {
    vec4 projected = map.matrix * vec4(point, 1.0);
    vec3 position = projected.xyz / projected.w;
    pointDepth = position.z;
    bool inside = position.xy == clamp(position.xy, 0.0, 1.0);
    return inside ? sample_shadow_map(position.xy, map.layer) : OUTSIDE_SHADOW_MAP;
}

// Where a cube map looks for a direction: on the face of the longest axis, in its coordinates.
vec3 get_cube_face_position(vec3 direction) {
    vec3 size = abs(direction);
    vec3 face;  // Across, down and the face's index.
    if (size.x >= size.y && size.x >= size.z) {
        face = vec3(-sign(direction.x) * direction.z, -direction.y, direction.x > 0.0 ? 0.0 : 1.0);
    } else if (size.y >= size.z) {
        face = vec3(direction.x, sign(direction.y) * direction.z, direction.y > 0.0 ? 2.0 : 3.0);
    } else {
        face = vec3(sign(direction.z) * direction.x, -direction.y, direction.z > 0.0 ? 4.0 : 5.0);
    }
    float along = max(max_component(size), 1e-20);
    return vec3(face.xy / along * 0.5 + 0.5, face.z);
}

float qmcShadowLookupCube(vec3 direction, int firstLayer) {
    vec3 position = get_cube_face_position(direction);
    return textureLod(shadowCubemapSampler, vec3(position.xy, position.z + float(firstLayer)), 0.0)
        .r;
}

float get_map_depth(ShadowMap map, vec3 point) {
    float pointDepth;
    return map.isCube ? qmcShadowLookupCube(point, map.layer)
                      : qmcShadowLookup(map, point, pointDepth);
}

// What a cube's face holds for a point that nothing covers, as `get_biased_depth` counts it.
float get_cube_point_depth(ShadowMap map, vec3 point) {
    vec4 projected = map.projection * vec4(0.0, 0.0, -max_component(abs(point)), 1.0);
    return projected.z / projected.w * 0.5 + 0.5;
}

// 1 when a point near the fragment is lit. The farther its depth is from the fragment's `z`, the
// more it is forgiven, so that a wide disc does not dip into a curved surface.
float qmcShadowLookupComp(ShadowMap map, vec3 point, float z) {
    if (map.isCube) {
        // A point of the disc lies nearer the light than the fragment or farther, maybe on another
        // face, so the fragment's own depth would shadow the surface by itself.
        float centreDepth = map.depth.x / map.depth.y * 0.5 + 0.5;
        float own = z + get_cube_point_depth(map, point) - centreDepth;
        return qmcShadowLookupCube(point, map.layer) < own ? 0.0 : 1.0;
    }
    float pointDepth;
    float depth = qmcShadowLookup(map, point, pointDepth);
    return depth < pointDepth - abs(pointDepth - z) * render.shadow.softBlurDepthBias ? 0.0 : 1.0;
}

int count_earlier_point_lights(int shadowId) {
    int count = 0;
    for (int i = 0; i < numLights; ++i) {
        bool earlier = lights[i].shadowId >= 0 && lights[i].shadowId < shadowId;
        if (earlier && lights[i].type == LIGHT_POINT) ++count;
    }
    return count;
}

// Shadow ids count every casting light, but point lights take no layer of the map array, and the
// others none of the cubes.
int get_map_layer(int shadowId, bool isPointLight) {
    int earlierPointLights = count_earlier_point_lights(shadowId);
    return isPointLight ? 6 * earlierPointLights : shadowId - earlierPointLights;
}

ShadowMap get_shadow_map(int shadowId, vec3 lightVector, mat4 shadowMatrix, mat4 lightProjection,
                         bool isPointLight) {
    if (isPointLight) {
        vec4 projected = lightProjection * vec4(0.0, 0.0, -max_component(abs(lightVector)), 1.0);
        return ShadowMap(true, get_map_layer(shadowId, true), shadowMatrix,
                         lightVector * vec3(-1.0, 1.0, -1.0), projected.zw, lightProjection);
    }
    return ShadowMap(false, get_map_layer(shadowId, false), shadowMatrix, base.worldPosition.xyz,
                     (shadowMatrix * base.worldPosition).zw, lightProjection);
}

float get_biased_depth(ShadowMap map, float bias) {
    float z = (map.depth.x - bias) / map.depth.y;
    return (map.isCube ? z * 0.5 + 0.5 : z) + DEPTH_EPSILON;
}

// The disc that lies in the surface.
Disc get_surface_disc(ShadowMap map) {
    vec3 u = safe_normalize(base.worldTangent.xyz);
    vec3 v = safe_normalize(cross(base.worldNormal, u) * base.worldTangent.w);
    // The cube map is upside down.
    vec3 axes = map.isCube ? vec3(1.0, -1.0, 1.0) : vec3(1.0);
    return Disc(u * axes, v * axes);
}

// The farther behind its blockers the fragment lies, the wider the penumbra.
float estimate_penumbra(ShadowMap map, Disc disc, float z, float diffusion) {
    float width = render.shadow.softSamples;
    float count = width * width;
    float penumbra = 0.0;
    for (float i = 0.0; diffusion > 0.0 && i < count; ++i) {
        float radius = BLOCKER_SEARCH_RADIUS + 2.0 * penumbra / (i + 1.0);
        vec3 point =
            getQmcPosition(i, width, map.centre, radius, render.shadow.jitter, disc.u, disc.v);
        float behind = max(0.0, (z - get_map_depth(map, point)) * map.depth.y);
        penumbra += diffusion * behind / render.shadow.penumbraDepth;
    }
    return penumbra / count;
}

// How far a step across the surface moves in a flat map, in texels.
float get_texel_reach(ShadowMap map, vec3 across) {
    vec4 from = map.matrix * vec4(map.centre, 1.0);
    vec4 to = from + map.matrix * vec4(across, 0.0);
    return length((to.xy / to.w - from.xy / from.w) / render.shadow.invMapSize);
}

// A disc that covers only a few texels has no room to hide a blocker inside its rim. So where the
// rim agrees, as it does everywhere but at a shadow's edge, that is the answer for all samples.
bool is_evenly_lit(ShadowMap map, Disc disc, float radius, float z, out float lit) {
    vec3 across = disc.u * radius;
    vec3 along = disc.v * radius;
    float reach = max(get_texel_reach(map, across), get_texel_reach(map, along));
    lit = (qmcShadowLookupComp(map, map.centre + across, z) +
           qmcShadowLookupComp(map, map.centre - across, z) +
           qmcShadowLookupComp(map, map.centre + along, z) +
           qmcShadowLookupComp(map, map.centre - along, z)) / 4.0;
    return !map.isCube && reach <= SMALL_DISC_TEXELS && (lit == 0.0 || lit == 1.0);
}

// The share of the light that reaches the fragment.
float get_mapped_shadow(ShadowMap map, float bias, float diffusion) {
    // A flat map forgives the bias whatever its sign; a cube must not shadow what it has drawn.
    float z = get_biased_depth(map, map.isCube ? abs(bias) : bias);
    Disc disc = get_surface_disc(map);
    float radius = render.shadow.softRadius + estimate_penumbra(map, disc, z, diffusion);

    float width = render.shadow.softSamples;
    float count = width * width;
    float lit;
    if (is_evenly_lit(map, disc, radius, z, lit)) return lit;

    lit = 0.0;
    for (float i = 0.0; i < count; ++i) {
        vec3 point =
            getQmcPosition(i, width, map.centre, radius, render.shadow.jitter, disc.u, disc.v);
        lit += qmcShadowLookupComp(map, point, z);
    }
    return lit / count;
}

// The ray tracer keeps two surfaces for each pixel, each with its distance, so that both sides of
// an antialiased outline find their own shadow.
float get_traced_shadow(int shadowId) {
    vec4 surfaces = texelFetch(shadowRaySampler, ivec3(get_frame_position(), shadowId), 0);
    vec2 error = abs(surfaces.yw - length(base.viewPosition));
    if (abs(error.x - error.y) < 5.0) return (surfaces.x + surfaces.z) * 0.5;
    return error.x < error.y || surfaces.w < 0.1 ? surfaces.x : surfaces.z;
}

float apply_darkness(float shadow, float darkness) {
    return darkness > 1.0 ? power(shadow, darkness) : mix(1.0, shadow, darkness);
}

// Light scatters to the fragment from the part of its neighbourhood that nothing covers.
float get_subsurface(ShadowMap map, float sssBias) {
    float z = get_biased_depth(map, sssBias);
    Disc disc = Disc(safe_normalize(map.matrix[0].xyz), safe_normalize(map.matrix[1].xyz));
    float radius = material.subSurface.diffusion * render.subSurface.diffusion;

    float width = render.subSurface.samples;
    float count = width * width;
    float open = 0.0;
    for (float i = 0.0; i < count; ++i) {
        vec3 point =
            getQmcPosition(i, width, map.centre, radius, render.subSurface.jitter, disc.u, disc.v);
        open += get_map_depth(map, point) < z ? 0.0 : 1.0;
    }
    float absorbed = material.subSurface.absorption * render.subSurface.absorptionMultiplier;
    float falloff = material.subSurface.absorptionExponent * render.subSurface.falloffMultiplier;
    return power(min(1.0, open / count - absorbed), falloff) * render.mixer.subSurface;
}

// `shadow` is 1 where the light arrives unhindered.
void get_shadow_sss(int shadowId, vec3 lightVector, mat4 shadowMatrix, mat4 projectionMatrix,
                    float bias, float sssBias, float diffusion, float darkness, out float shadow,
                    out float subSurface, bool isPointLight) {
    shadow = 1.0;
    subSurface = 0.0;
    if (shadowId < 0) return;

    bool receives = render.shadow.enabled && material.receiveShadow;
    if (receives && render.shadow.rayTraced && renderState.rayTracedShadows) {
        shadow =
            mix(1.0, apply_darkness(get_traced_shadow(shadowId), darkness), render.mixer.shadows);
    }
    if (base.worldPosition.w <= 0.0 || !renderState.shadowMaps) return;

    ShadowMap map =
        get_shadow_map(shadowId, lightVector, shadowMatrix, projectionMatrix, isPointLight);
    if (receives && !render.shadow.rayTraced) {
        float lit = apply_darkness(get_mapped_shadow(map, bias, diffusion), darkness);
        shadow = mix(1.0, power(lit, render.shadow.gamma), render.mixer.shadows);
    }
    if (has_subsurface()) subSurface = get_subsurface(map, sssBias);
}
