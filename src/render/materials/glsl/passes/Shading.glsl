// Ambient occlusion and shadows together, on white.

out vec4 fragData[1];

void main() {
    process_wireframe_fragments();
    float totalShadow;
    vec3 shade = get_occlusion_shade(totalShadow);
    fragData[0] = vec4(shade * (1.0 - totalShadow), 1.0);
}
