// How much the surface glows by its luminance (red) and by its illumination (green).

out vec4 fragData[3];

void main() {
    process_wireframe_fragments();
    vec4 diffuse = material.diffuseColor * get_diffuse_texture_color();
    vec3 emissive = get_emissive_color(get_incident(get_normal(), get_eye()), diffuse);
    fragData[0] = vec4(material.glowAmount, max_component(emissive), 0.0, 1.0);
}
