// The shadows on white.

out vec4 fragData[1];

void main() {
    process_wireframe_fragments();
    get_diffuse_texture_color();
    Lighting lighting = calculate_lighting(get_normal(), get_eye());
    fragData[0] = vec4(vec3(1.0 - lighting.totalShadow), 1.0);
}
