#version 150 core
// The vertex stage of a full-screen pass that is linked from separate stages.
in vec4 inPosition;
in vec2 inTexCoord;
out vec2 texCoords;

void main() {
    gl_Position = inPosition;
    texCoords = inTexCoord;
}
