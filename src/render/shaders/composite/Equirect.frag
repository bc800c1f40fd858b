#version 150 core
// Unwraps a cube map of the scene into a 360-degree picture, whose middle looks along +x with the
// scene's up at the top. The faces were drawn with y down, so the cube's +y is up.
in vec2 texCoords;
out vec4 fragData[1];

uniform samplerCube sceneSampler;

const float PI = 3.14159265;
const float PI2 = 6.28318531;

void main() {
    float heading = (texCoords.s - 0.5) * PI2;
    float elevation = -(texCoords.t - 0.5) * PI;
    // Turning to the right in the picture turns to the right in the scene, from +x toward -z.
    vec3 direction =
        vec3(cos(elevation) * cos(heading), sin(elevation), -cos(elevation) * sin(heading));
    fragData[0] = texture(sceneSampler, direction);
}
