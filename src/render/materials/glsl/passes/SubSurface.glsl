// The light that scatters through the surface.

out vec4 fragData[1];

void main() {
    process_wireframe_fragments();
    get_diffuse_texture_color();
    vec3 normal = get_normal();
    vec3 color = vec3(0.0);
    for (int i = 0; i < numLights; ++i) color += sample_light(lights[i], normal).subSurface;
    fragData[0] = cut_out_matte(color);
}
