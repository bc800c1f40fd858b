#version 150 core

in vec2 texCoords;
out vec4 fragData[1];

uniform vec4 color;
uniform sampler2D fontSampler;
// The bold face's coverage is read as a white glyph drawn premultiplied: its alpha, half again the
// coverage, holds thin strokes up, and the colour's alpha weights it. The plain face that stands
// in for it takes its coverage as it is.
uniform bool weighted;

void main() {
    float coverage = texture(fontSampler, texCoords).r;
    if (!weighted) {
        fragData[0] = vec4(color.rgb, coverage);
        return;
    }
    float alpha = min(1.0, dot(vec3(coverage), vec3(0.5)));
    fragData[0] = vec4(vec3(alpha > 0.0 ? coverage / alpha : 0.0), alpha) * color;
}
