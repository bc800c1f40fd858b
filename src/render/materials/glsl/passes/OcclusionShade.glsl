// What the ambient occlusion makes of a white surface, and the shadow that lies on it.
vec3 get_occlusion_shade(out float totalShadow) {
    vec4 diffuse = material.diffuseColor * get_diffuse_texture_color();
    vec3 normal = get_normal();
    vec3 eye = get_eye();
    Lighting lighting = calculate_lighting(normal, eye);
    totalShadow = lighting.totalShadow;

    vec3 emissive = get_emissive_color(get_incident(normal, eye), diffuse);
    vec3 aoColor;
    float open = get_ambient_occlusion(emissive, lighting.diffuse, get_fog_opacity(), aoColor);
    return mix(aoColor, vec3(1.0), open);
}
