// Only the depth counts.

out vec4 fragData[1];

void main() {
    process_wireframe_fragments();
    get_diffuse_texture_color();
    fragData[0] = vec4(0.0);
}
