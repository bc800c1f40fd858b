// The finished colour of a standard material.

out vec4 fragData[1];

void main() {
    clip_plane();
    vec4 diffuse = material.diffuseColor * get_diffuse_texture_color();
    vec3 normal = get_normal();
    vec3 eye = get_eye();
    float incident = get_incident(normal, eye);
    Lighting lighting = calculate_lighting(normal, eye);
    vec4 specularTexture = get_specular_texture_color();

    vec3 color =
        (lighting.ambient + lighting.diffuse) * diffuse.rgb * get_occlusion_texture_color().rgb;
    vec4 dynamicReflection;
    color = get_reflect_refract_color(incident, normal, eye, specularTexture, lighting.diffuse,
                                      color, vec2(1.0), dynamicReflection);
    color += lighting.specular * material.specularColor.rgb * specularTexture.rgb;
    fragData[0] = finish_composite(color, diffuse, incident, lighting, dynamicReflection);
}
