// The reflection or the refraction of a standard material.

uniform vec2 reflectionRefractionCoeff;

out vec4 fragData[1];

void main() {
    process_wireframe_fragments();
    vec3 normal = get_normal();
    vec3 eye = get_eye();
    Lighting lighting = calculate_lighting(normal, eye);
    vec4 dynamicReflection;
    vec3 color = get_reflect_refract_color(get_incident(normal, eye), normal, eye,
                                           get_specular_texture_color(), lighting.diffuse,
                                           vec3(0.0), reflectionRefractionCoeff, dynamicReflection);
    fragData[0] = cut_out_matte(color * modelColor.rgb);
}
