// Takes brightness as height, and finds the normal with the Sobel operator.

uniform sampler2D textureSampler;
uniform vec2 pixelSize;

float height(float x, float y) {
    vec3 color = textureLod(textureSampler, texCoords + vec2(x, y) * pixelSize, 0.0).rgb;
    return (color.r + color.g + color.b) / 3.0;
}

float column(float x) {
    return height(x, -1.0) + 2.0 * height(x, 0.0) + height(x, 1.0);
}

float row(float y) {
    return height(-1.0, y) + 2.0 * height(0.0, y) + height(1.0, y);
}

void main() {
    vec3 normal = normalize(vec3(column(-1.0) - column(1.0), row(-1.0) - row(1.0), 0.5));
    fragData[0] = vec4((normal + 1.0) * 0.5, 1.0);
}
