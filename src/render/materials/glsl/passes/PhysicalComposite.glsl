// The finished colour of a physical material.

out vec4 fragData[1];

void main() {
    clip_plane();
    vec4 diffuse = material.diffuseColor * get_diffuse_texture_color();
    vec3 normal = get_normal();
    vec3 eye = get_eye();

    Lighting lighting;
    vec4 dynamicReflection;
    vec3 color = calculate_pbr(diffuse, normal, eye, lighting, dynamicReflection, vec4(1.0));
    fragData[0] =
        finish_composite(color, diffuse, get_incident(normal, eye), lighting, dynamicReflection);
}
