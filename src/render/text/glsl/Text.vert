#version 150 core

in vec4 coord;  // The position in pixels (xy) and in the atlas (zw).
out vec2 texCoords;

uniform mat4 projMatrix;

void main() {
    gl_Position = projMatrix * vec4(coord.xy, 0.0, 1.0);
    texCoords = coord.zw;
}
