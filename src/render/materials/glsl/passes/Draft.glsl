// The diffuse colour, unlit.

out vec4 fragData[1];

void main() {
    vec4 diffuse = material.diffuseColor * get_diffuse_texture_color();
    vec4 color = vec4(diffuse.rgb, material.opacity) * modelColor;
    float incident = get_incident(safe_normalize(base.worldNormal), get_eye());
    fragData[0] = apply_wireframe_rendering(color, 0.0, incident);
}
