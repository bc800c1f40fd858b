// The diffuse term of a standard material.

out vec4 fragData[1];

void main() {
    process_wireframe_fragments();
    vec4 diffuse = material.diffuseColor * get_diffuse_texture_color();
    Lighting lighting = calculate_lighting(get_normal(), get_eye());
    vec3 color = (lighting.ambient + lighting.diffuse) * diffuse.rgb * modelColor.rgb;
    color = mix(color, render.fog.color.rgb, get_fog_opacity());
    fragData[0] = keep_matte_shadow(color, lighting.totalShadow);
}
