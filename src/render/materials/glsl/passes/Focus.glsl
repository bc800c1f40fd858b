// White where a point stays in place as the camera moves across its aperture.

out vec4 fragData[1];

void main() {
    process_wireframe_fragments();
    get_diffuse_texture_color();
    vec4 moved = render.outputProperties.dofProjectionMatrix *
                 (render.outputProperties.dofViewMatrix * base.worldPosition);
    // Both are in clip space. A supersampled tile has a projection of its own, so the unmoved
    // position is taken from the pixel.
    vec2 still = (get_frame_position() / frameBufferSize * 2.0 - 1.0) / gl_FragCoord.w;
    float spacing = render.outputProperties.dofSpacing;
    float blur = spacing > 0.0 ? distance(moved.xy, still) / spacing : 0.0;
    fragData[0] = vec4(vec3(1.0 - min(1.0, blur)), 1.0);
}
