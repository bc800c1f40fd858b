// The highlights of a standard material.

out vec4 fragData[1];

void main() {
    process_wireframe_fragments();
    get_diffuse_texture_color();
    Lighting lighting = calculate_lighting(get_normal(), get_eye());
    vec3 color = lighting.specular * material.specularColor.rgb * get_specular_texture_color().rgb;
    color *= modelColor.rgb * (1.0 - get_fog_opacity());
    fragData[0] = keep_matte_shadow(color, lighting.totalShadow);
}
