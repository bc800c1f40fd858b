// The ambient occlusion on white.

out vec4 fragData[1];

void main() {
    process_wireframe_fragments();
    float totalShadow;
    fragData[0] = vec4(get_occlusion_shade(totalShadow), 1.0);
}
