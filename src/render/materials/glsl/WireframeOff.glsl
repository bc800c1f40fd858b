// Takes the place of Wireframe.glsl in programs that draw no lines.

float process_wireframe_fragments() {
    return 0.0;
}

vec4 apply_wireframe_rendering(vec4 color, float fogOpacity, float incident) {
    return vec4(color.rgb * (1.0 - render.outputProperties.wireframeOnly), color.a);
}
