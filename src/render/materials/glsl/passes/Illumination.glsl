// The light that a standard material gives off.

out vec4 fragData[1];

void main() {
    process_wireframe_fragments();
    vec4 diffuse = material.diffuseColor * get_diffuse_texture_color();
    vec3 emissive = get_emissive_color(get_incident(get_normal(), get_eye()), diffuse);
    fragData[0] = cut_out_matte(emissive * modelColor.rgb);
}
