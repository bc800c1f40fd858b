#version 150 core

in vec2 texCoords;
out vec4 fragData[1];

uniform vec4 color;
uniform sampler2D fontSampler;

void main() {
    fragData[0] = vec4(color.rgb, texture(fontSampler, texCoords).r);
}
