// Ambient occlusion, and surfaces that show only the shadows and reflections that fall on them.

uniform sampler2D ambientOcclusionSampler;

// 1 where nothing occludes. `aoColor` is what the occluded share of the surface turns into.
float get_ambient_occlusion(vec3 emissive, vec3 diffuseLight, float fogOpacity, out vec3 aoColor) {
    aoColor = vec3(1.0);
    if (!render.ao.enabled || !renderState.ambientOcclusion) return 1.0;

    float a = 1.0 - texelFetch(ambientOcclusionSampler, ivec2(get_frame_position()), 0).r;
    a = mix(a, a * a * a * (a * (a * 6.0 - 15.0) + 10.0), render.ao.contrast);
    a *= 1.0 - clamp(mean(emissive), 0.0, 1.0) * (1.0 - render.ao.emissiveInfluence);
    float strongLight = max(0.0, min(1.0, mean(diffuseLight)) - 0.5);
    a *= max(0.0, 1.0 - strongLight * render.ao.lightInfluence);
    a *= 1.0 - fogOpacity * render.ao.fogInfluence;
    float open = 1.0 - clamp(a * material.ambientOcclusionAmount, 0.0, 1.0);

    // As a tint, the colour runs from black in the deepest creases to its full value at their rim.
    vec3 color = render.ao.color.rgb;
    vec3 tint = mix(color * 0.5 * min(1.0, 2.0 * open), color, max(0.0, 2.0 * open - 1.0));
    aoColor = mix(tint, color, render.ao.colorMode);
    return open;
}

// Darkens the colour by the occlusion, and gives it its alpha.
vec4 apply_matte(float diffuseAlpha, vec4 dynamicReflection, vec3 aoColor, float open, float shadow,
                 vec3 color) {
    float coverage = mix(1.0 - material.matteShadow, diffuseAlpha, material.matteUseDiffuseAlpha);
    vec4 result = vec4(mix(aoColor, color, open), 1.0) * coverage;

    // Shadow and occlusion show through wherever the surface itself does not cover.
    vec3 shadowColor = mix(aoColor, render.matteShadow.shadowTint.rgb * shadow, open);
    float shade = mix(1.0, shadow, open) * material.matteShadow;
    result += vec4(shadowColor, 1.0) * shade * (1.0 - coverage);

    // A matte that only reflects has no colour of its own.
    result *= 1.0 - material.matteReflection * (1.0 - material.matteUseDiffuseAlpha) *
                        (1.0 - material.matteShadow);
    float room = material.matteReflection * (1.0 - result.a);
    result.rgb = result.rgb * (1.0 - room * dynamicReflection.a) + dynamicReflection.rgb * room;
    result.a = mix(result.a, 1.0, material.matteReflection * dynamicReflection.a);
    return vec4(result.rgb, result.a * material.opacity * modelColor.a);
}

// The output of a pass that shows one kind of light, in which a matte is only its black shadow.
vec4 keep_matte_shadow(vec3 color, float shadow) {
    float coverage = 1.0 - (1.0 - shadow) * material.matteShadow;
    return vec4(color * (1.0 - material.matteShadow), coverage * material.opacity * modelColor.a);
}
