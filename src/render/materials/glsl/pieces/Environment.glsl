// The environment and the dynamic reflections, and how standard materials reflect and refract them.

uniform sampler2D environmentSampler;
uniform sampler2D dynamicReflectSampler;
uniform samplerCube dynamicReflectCubeSampler;

vec4 get_reflect_texture_color();
vec3 get_normal_texture();

const int CLIP_MIRROR_BEHIND = 1;
const int CLIP_MIRROR_IN_FRONT = 2;
const int BLEND_NORMAL_CLAMP = 1;
const int BLEND_ADD = 2;

Channel get_environment_channel() {
    if (renderState.globalEnvironment) return render.environmentChannel;
    return material.environmentChannel;
}

vec3 to_environment_space(vec3 direction) {
    return direction * mat3(render.environmentMatrix);
}

// Longitude and latitude, both from -0.5 to 0.5.
vec2 to_longitude_latitude(vec3 direction) {
    // atan(0, 0) is undefined, and a flat floor looks straight at the pole.
    float longitude = direction.xz == vec2(0.0) ? 0.0 : atan(direction.x, direction.z);
    return vec2(longitude / PI2, atan(direction.y, length(direction.xz)) / PI);
}

vec4 grade_environment(vec4 color, Channel channel) {
    return contrast_saturation(vec4(color.rgb, color.a * channel.amount),
                               channel.gamma * render.environmentGamma, channel.contrast,
                               channel.saturation, channel.brightness * render.environmentExposure,
                               channel.levelInput, channel.levelOutput);
}

vec4 get_environment_texture_color(vec3 direction) {
    Channel channel = get_environment_channel();
    vec2 coords = to_longitude_latitude(direction);
    // Half a texel is left at each pole, or the picture's top would blend with its bottom.
    coords.y *= 1.0 - 1.0 / float(max(1, textureSize(environmentSampler, 0).y));
    coords = (coords + 0.5) * channel.uvRepeat + channel.uvOffset;

    // The longitude jumps at the seam, so its own derivatives would pick the smallest level there.
    vec2 alongX = vec2(length(dFdx(direction)) / PI2, dFdx(coords.y));
    vec2 alongY = vec2(length(dFdy(direction)) / PI2, dFdy(coords.y));
    vec4 color = textureGrad(environmentSampler, coords, alongX, alongY);
    return grade_environment(invert_channel(color, channel), channel) * render.environmentTint;
}

// Whether the fragment lies on the side of the mirror plane that is to show the mirror's picture.
bool shows_mirror() {
    DynamicReflection source = modelProperties.dynamicReflection;
    vec3 origin = (baseModelMatrix * source.offset).xyz;
    float side = dot(base.worldPosition.xyz - origin,
                     mat3(baseModelMatrix) * source.reflectDirection.xyz);
    return !(source.clipMirror == CLIP_MIRROR_BEHIND && side < 0.0) &&
           !(source.clipMirror == CLIP_MIRROR_IN_FRONT && side > 0.0);
}

vec2 get_mirror_coords() {
    vec4 clip = dynamicPlaneMatrix * base.worldPosition;
    vec2 ripple = get_normal_texture().xy * base.worldScale * 0.25;
    return (0.5 * clip.xy + 0.5 * clip.w + ripple) / clip.w;
}

// The dynamic reflection, premultiplied by its coverage, at one level of roughness.
vec4 get_dynamic_color(vec3 direction, bool refracting, float lod) {
    // This reads the normal map, whose derivatives are undefined inside a branch.
    vec2 mirrorCoords = get_mirror_coords();
    if (renderState.dynamicReflection == REFLECTION_SPHERICAL) {
        return textureLod(dynamicReflectCubeSampler, direction * vec3(1.0, -1.0, 1.0), lod);
    }
    if (renderState.dynamicReflection == REFLECTION_MIRROR && !refracting && shows_mirror()) {
        return textureLod(dynamicReflectSampler, mirrorCoords, lod);
    }
    return vec4(0.0);
}

// The smaller levels are blurred for roughness, far beyond what minification asks for, so a
// standard material reads only the sharp one.
vec4 get_dynamic_plane_color(vec3 direction, bool refracting) {
    return get_dynamic_color(direction, refracting, 0.0);
}

vec4 blend_reflect(vec4 environment, vec4 dynamic) {
    return environment * (1.0 - dynamic.a) + dynamic;
}

// Past the critical angle no ray enters the surface, and all of the light is reflected.
vec3 get_refraction_direction(vec3 incoming, vec3 normal, float ratio) {
    vec3 direction = refract(incoming, normal, ratio);
    return safe_normalize(direction == vec3(0.0) ? reflect(incoming, normal) : direction);
}

// How far the lighting dims the environment.
float get_lighting_influence(vec3 diffuseLight) {
    return mix(1.0, clamp(mean(diffuseLight), 0.0, 1.0), render.shadow.reflectionInfluence);
}

vec4 get_surroundings(vec3 direction, vec4 dynamic) {
    bool hidden = renderState.dynamicReflection != REFLECTION_NONE &&
                  modelProperties.dynamicReflection.disableEnvironment;
    vec4 environment = get_environment_texture_color(to_environment_space(direction));
    return blend_reflect(hidden ? vec4(0.0) : environment, dynamic);
}

vec4 limit_intensity(vec4 intensity, int mode) {
    return mode == BLEND_NORMAL_CLAMP ? min(intensity, 1.0) : intensity;
}

vec3 add_layer(vec3 below, vec4 layer, vec4 intensity, int mode) {
    if (mode < BLEND_ADD) below *= max(1.0 - intensity.rgb, 0.0);
    return below + layer.rgb * intensity.rgb;
}

// Lays refraction, then reflection, over `diffuseColor`. `coefficients` weighs reflection (x) and
// refraction (y).
vec3 get_reflect_refract_color(float incident, vec3 normal, vec3 eye, vec4 specularTexture,
                               vec3 diffuseLight, vec3 diffuseColor, vec2 coefficients,
                               out vec4 dynamicReflection) {
    vec3 incoming = -eye * material.environmentDirection;
    vec3 reflected = safe_normalize(reflect(incoming, normal));
    vec3 refracted = get_refraction_direction(incoming, normal, material.refractDistortion);

    dynamicReflection = get_dynamic_plane_color(reflected, false);
    vec4 reflection = material.reflectColor * get_surroundings(reflected, dynamicReflection);
    vec4 refraction = material.refractColor *
                      get_surroundings(refracted, get_dynamic_plane_color(refracted, true));

    // The background is a reflection turned inside out, which neither mixer nor lights may dim.
    float reflectMix = material.environmentDirection > 0.0
                           ? render.mixer.reflect * get_lighting_influence(diffuseLight)
                           : 1.0;
    vec4 mask = get_reflect_texture_color();
    vec4 reflectIntensity = limit_intensity(
        mask * mix(vec4(1.0), specularTexture, material.reflectSpecularInfluence) *
            coefficients.x * material.reflectAmount * reflection.a * reflectMix *
            fresnel(incident, material.reflectFresnel, material.reflectBias),
        material.reflectMode);
    vec4 refractIntensity = limit_intensity(
        mask * mix(vec4(1.0), specularTexture, material.refractSpecularInfluence) *
            coefficients.y * material.refractAmount * refraction.a * render.mixer.refract *
            fresnel(incident, material.refractFresnel, material.refractBias),
        material.refractMode);

    dynamicReflection *= reflectIntensity;
    vec3 color = add_layer(diffuseColor, refraction, refractIntensity, material.refractMode);
    return add_layer(color, reflection, reflectIntensity, material.reflectMode);
}
