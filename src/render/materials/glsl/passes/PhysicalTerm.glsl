// One term of physical shading.

uniform vec4 pbrCoeff;

out vec4 fragData[1];

void main() {
    process_wireframe_fragments();
    vec4 diffuse = material.diffuseColor * get_diffuse_texture_color();
    Lighting lighting;
    vec4 dynamicReflection;
    vec3 color =
        calculate_pbr(diffuse, get_normal(), get_eye(), lighting, dynamicReflection, pbrCoeff);
    // Only the diffuse term takes the fog's colour, so that the terms add up to the composite.
    color = mix(color * modelColor.rgb, render.fog.color.rgb * pbrCoeff.x, get_fog_opacity());
    fragData[0] = keep_matte_shadow(color, lighting.totalShadow);
}
