// What the surface reflects of the scene. A matte keeps it, too.

out vec4 fragData[1];

void main() {
    process_wireframe_fragments();
    vec4 diffuse = material.diffuseColor * get_diffuse_texture_color();
    Lighting lighting;
    vec4 dynamicReflection;
    calculate_pbr(diffuse, get_normal(), get_eye(), lighting, dynamicReflection, vec4(1.0));
    fragData[0] = vec4(dynamicReflection.rgb, cut_out_matte(vec3(0.0)).a);
}
