float luminance(vec3 color) { return dot(color, vec3(0.299, 0.587, 0.114)); }
float brightest(vec3 color) { return max(color.r, max(color.g, color.b)); }

// Leaves values up to 0.5 alone and bends the rest onto a logarithm.
vec3 compressHighlights(vec3 color) {
    return log(max(color - 0.5, 0.0) * 4.0 + 1.0) / 4.0 + min(color, 0.5);
}

vec3 unpremultiplied(vec4 color) { return color.a > 0.0 ? color.rgb / color.a : vec3(0.0); }

// The power of a negative number is not a number, and would spread through every later blur.
vec3 applyGamma(vec3 color, float exponent) { return pow(max(color, 0.0), vec3(exponent)); }
vec4 applyGamma(vec4 color, float exponent) { return pow(max(color, 0.0), vec4(exponent)); }
