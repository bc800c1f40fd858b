// The normal texture of the property pass: the normal in xyz, and in w the reciprocal of the
// distance from the eye, 0 where there is no geometry.
uniform vec2 screenSize;

#ifdef USE_CUSTOM_RESOLVE
uniform sampler2DMS normalTexture;

vec4 normalTexel(vec2 uv, int sampleId) {
    // A fetch has no wrap mode to keep it inside the texture.
    vec2 texel = clamp(uv * screenSize, vec2(0.0), screenSize - 1.0);
    return texelFetch(normalTexture, ivec2(texel), sampleId);
}
#else
uniform sampler2D normalTexture;

vec4 normalTexel(vec2 uv, int sampleId) { return textureLod(normalTexture, uv, 0.0); }
#endif
