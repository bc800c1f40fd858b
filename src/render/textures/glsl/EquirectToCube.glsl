// Draws a cube's face from an equirectangular picture.

uniform sampler2D textureSampler;

const float FULL_TURN = 6.28318531;
const float HALF_TURN = 3.1415;

void main() {
    vec3 d = faceDirection();
    vec2 coords = vec2(atan(d.x, d.z) / FULL_TURN, atan(d.y, length(d.xz)) / HALF_TURN) + 0.5;
    // The longitude jumps at the seam, so its own derivatives would pick the smallest level there.
    vec2 alongX = vec2(length(dFdx(d.xy)) / FULL_TURN, dFdx(coords.y));
    vec2 alongY = vec2(length(dFdy(d.xy)) / FULL_TURN, dFdy(coords.y));
    fragData[0] = textureGrad(textureSampler, coords, alongX, alongY);
}
