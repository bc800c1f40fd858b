// The light that a physical material gives off, and that it reflects of others.

out vec4 fragData[1];

void main() {
    process_wireframe_fragments();
    vec4 diffuse = material.diffuseColor * get_diffuse_texture_color();
    vec3 normal = get_normal();
    vec3 eye = get_eye();
    Lighting lighting;
    vec4 dynamicReflection;
    calculate_pbr(diffuse, normal, eye, lighting, dynamicReflection, vec4(1.0));
    vec3 emissive = get_emissive_color(get_incident(normal, eye), diffuse);
    fragData[0] = cut_out_matte((emissive + dynamicReflection.rgb) * modelColor.rgb);
}
