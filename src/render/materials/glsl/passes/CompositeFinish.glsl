// The steps from a shaded surface to a pixel of the composite, for both kinds of material.

// An Add or Screen material is drawn straight into a dynamic reflection, where its alpha would hide
// the environment. There it covers only as much as it is bright, and adds the same light.
vec4 to_brightness_coverage(vec4 color) {
    float coverage = min(1.0, power(max_component(color.rgb), render.gamma));
    return coverage > 0.0 ? vec4(color.rgb / coverage, color.a * coverage) : vec4(0.0);
}

vec4 finish_composite(vec3 shaded, vec4 diffuse, float incident, Lighting lighting,
                      vec4 dynamicReflection) {
    vec3 emissive = get_emissive_color(incident, diffuse);
    float fogOpacity = get_fog_opacity();
    vec3 fogged = mix((shaded + emissive) * modelColor.rgb, render.fog.color.rgb, fogOpacity);

    vec3 aoColor;
    float open = get_ambient_occlusion(emissive, lighting.diffuse, fogOpacity, aoColor);
    vec4 color =
        apply_matte(diffuse.a, dynamicReflection, aoColor, open, lighting.totalShadow, fogged);
    color = apply_wireframe_rendering(color, fogOpacity, incident);
    return renderState.blendOpacity ? to_brightness_coverage(color) : color;
}
