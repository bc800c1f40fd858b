// The light that falls on the surface, without its colours.

out vec4 fragData[1];

void main() {
    process_wireframe_fragments();
    get_diffuse_texture_color();
    Lighting lighting = calculate_lighting(get_normal(), get_eye());
    fragData[0] = cut_out_matte(lighting.ambient + lighting.diffuse + lighting.specular);
}
