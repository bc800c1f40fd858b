// Physically based shading: direct light, and the prefiltered environment.

uniform samplerCube iblSampler;

vec4 get_specular_texture_color();
vec4 get_reflect_texture_color();
vec4 get_occlusion_texture_color();
Channel get_environment_channel();
vec3 to_environment_space(vec3 direction);
vec2 to_longitude_latitude(vec3 direction);
vec4 grade_environment(vec4 color, Channel channel);
vec4 get_dynamic_color(vec3 direction, bool refracting, float lod);
vec3 get_refraction_direction(vec3 incoming, vec3 normal, float ratio);
float get_lighting_influence(vec3 diffuseLight);
Lighting gather_lighting(vec3 normal, vec3 eye, float roughness, float shininess, float size);

// The level of a prefiltered map that a fully rough surface reads.
const float ROUGHEST_LOD = 6.0;

// Repeats and shifts the cube map as if it still were the flat picture that it was made from.
vec3 remap_direction(vec3 direction, Channel channel) {
    vec2 coords = (to_longitude_latitude(direction) + 0.5) * channel.uvRepeat + channel.uvOffset;
    float longitude = (coords.x - 0.5) * PI2;
    float latitude = (fract(coords.y) - 0.5) * PI;
    return vec3(cos(latitude) * sin(longitude), sin(latitude), cos(latitude) * cos(longitude));
}

vec4 get_ibl_texture_color(vec3 direction, float lod) {
    if (modelProperties.dynamicReflection.disableEnvironment) return vec4(0.0);

    Channel channel = get_environment_channel();
    if (channel.uvRepeat != vec2(1.0) || channel.uvOffset != vec2(0.0)) {
        direction = remap_direction(direction, channel);
    }
    vec4 color = grade_environment(textureLod(iblSampler, direction, lod), channel);
    return invert_channel(color, channel) * render.environmentTint;
}

vec4 get_environment_light(vec3 direction, float lod) {
    return get_ibl_texture_color(to_environment_space(direction), lod) *
           material.environmentMultiplier;
}

// A mirror's or a sphere's picture of the scene, read at the same roughness as the environment.
vec4 get_dynamic_pbr_color(vec3 direction, bool refracting, float lod) {
    return get_dynamic_color(direction, refracting, lod);
}

// The dynamic picture is premultiplied by its coverage, and hides the environment behind it.
vec4 blend_reflect_pbr(vec4 environment, vec4 dynamic) {
    return environment * (1.0 - dynamic.a) + dynamic;
}

// What the surface sees in a direction, blurred by its roughness.
vec3 get_pbr_color(vec3 direction, float lod, bool refracting, out vec4 dynamic) {
    dynamic = get_dynamic_pbr_color(direction, refracting, lod);
    return blend_reflect_pbr(get_environment_light(direction, lod), dynamic).rgb;
}

// `pbrCoeff` weighs diffuse (x), refraction (y), reflection (z) and specular light (w).
vec3 calculate_pbr(vec4 diffuseColor, vec3 normal, vec3 eye, out Lighting lighting,
                   out vec4 dynamicReflection, vec4 pbrCoeff) {
    vec4 reflectivity = min(get_reflect_texture_color(), 1.0);
    vec4 metallic = min(reflectivity * material.reflectAmount * render.mixer.reflect, 1.0);
    float roughness =
        1.0 - clamp(get_specular_texture_color().x * material.specularShininess, 0.0, 1.0);

    // Normals change fastest along the outline, where a sharp reflection would sparkle.
    float edge = 1.0 - get_incident(normal, eye);
    float lightRoughness = mix(power(edge, 8.0), 1.0, roughness);
    float reflectRoughness = renderState.dynamicReflection == REFLECTION_MIRROR
                                 ? roughness
                                 : mix(power(edge, 64.0), 1.0, roughness);
    vec4 grazing = power(edge, 5.0) * mix(vec4(1.0 - reflectRoughness * 0.6), vec4(1.0), metallic);
    vec4 reflectance = mix(grazing, vec4(1.0), metallic * material.reflectColor * 0.99 + 0.01);

    lighting = gather_lighting(normal, eye, lightRoughness, 1.0, 1.0);
    float influence = get_lighting_influence(lighting.diffuse);
    float lod = reflectRoughness * ROUGHEST_LOD;

    vec3 diffuse = lighting.diffuse + lighting.ambient +
                   get_environment_light(normal, ROUGHEST_LOD).rgb * influence;
    diffuse *= diffuseColor.rgb * get_occlusion_texture_color().rgb;

    vec3 reflected = safe_normalize(reflect(-eye, normal));
    vec3 specular = lighting.specular * pbrCoeff.w +
                    get_pbr_color(reflected, lod, false, dynamicReflection) * pbrCoeff.z;
    specular *= influence;
    dynamicReflection *= influence * reflectance;

    float distortion = sqrt(min(1.0, length(reflectivity.rgb))) * material.refractDistortion;
    vec4 dynamicRefraction;
    vec3 refraction = get_pbr_color(get_refraction_direction(-eye, normal, distortion), lod, true,
                                    dynamicRefraction) *
                      material.refractColor.rgb * influence;
    vec3 refractAmount =
        min(render.mixer.refract * material.refractAmount *
                mix(vec3(1.0), reflectivity.rgb, material.refractSpecularInfluence),
            1.0);

    vec3 energy = material.energyConservation ? reflectance.rgb : vec3(mean(reflectance.rgb));
    return mix(diffuse * pbrCoeff.x, refraction * pbrCoeff.y, refractAmount) * (1.0 - energy) +
           specular * reflectance.rgb;
}
