// The distance to the camera, within the chosen range.

out vec4 fragData[1];

void main() {
    process_wireframe_fragments();
    get_diffuse_texture_color();
    float depth =
        (distance(eyePosition, base.worldPosition.xyz) - render.outputProperties.depthMin) *
        render.outputProperties.depthInvRange;
    fragData[0] = vec4(vec3(clamp(depth, 0.0, render.outputProperties.depthClamp)),
                       (1.0 - material.matteShadow) * material.opacity);
}
