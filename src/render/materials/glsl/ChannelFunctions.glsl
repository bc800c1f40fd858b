// Texture channels, and the small functions that every pass may call.

// pow is undefined for a negative base, and for zero to the power of zero.
float power(float x, float exponent) {
    return x > 0.0 ? pow(x, exponent) : 0.0;
}

vec3 power(vec3 x, float exponent) {
    return vec3(power(x.r, exponent), power(x.g, exponent), power(x.b, exponent));
}

float mean(vec3 color) {
    return (color.r + color.g + color.b) / 3.0;
}

float max_component(vec3 v) {
    return max(v.x, max(v.y, v.z));
}

float min_component(vec3 v) {
    return min(v.x, min(v.y, v.z));
}

// The unit vector from the fragment toward the camera.
vec3 get_eye() {
    return safe_normalize(eyePosition - base.worldPosition.xyz);
}

// 1 where the surface faces the camera, 0 on its outline.
float get_incident(vec3 normal, vec3 eye) {
    return min(1.0, abs(dot(normal, eye)));
}

// The fragment's pixel in the whole frame, also while a supersampled tile is drawn.
vec2 get_frame_position() {
    return gl_FragCoord.xy * viewportScale + viewportOffset;
}

bool has_subsurface() {
    return render.subSurface.enabled && material.subSurface.enabled;
}

// The output of a pass that shows one term of the shading, from which matte surfaces are cut out.
vec4 cut_out_matte(vec3 color) {
    return vec4(color, material.opacity * modelColor.a) * (1.0 - material.matteShadow);
}

// A positive `f` favours the outline, a negative one the parts that face the camera.
float fresnel(float incident, float f, float bias) {
    if (bias < 0.01) return 1.0;
    return power(f > 0.0 ? 1.0 - incident : incident, bias) * abs(f) + (1.0 - abs(f));
}

vec4 contrast_saturation(vec4 color, float gamma, float contrast, float saturation,
                         float brightness, vec2 levelInput, vec2 levelOutput) {
    vec3 rgb = color.rgb;
    if (contrast > 0.0) {
        rgb = min(max(rgb, 1.0), max(rgb * contrast - (contrast - 1.0) * 0.5, 0.0));
    } else {
        rgb = rgb * (contrast + 1.0) - contrast * 0.5;
    }
    float lightness = (max_component(rgb) + min_component(rgb)) * 0.5;
    rgb = max(rgb * saturation + lightness * (1.0 - saturation), 0.0) * brightness;
    rgb = (rgb - levelInput.x) / max(0.01, levelInput.y - levelInput.x);
    rgb = levelOutput.x + rgb * (levelOutput.y - levelOutput.x);
    return vec4(power(rgb, gamma), color.a);
}

vec4 invert_channel(vec4 color, Channel channel) {
    return vec4(mix(color.rgb, max(1.0 - color.rgb, 0.0), channel.invert), color.a);
}

vec2 get_channel_coords(Channel channel) {
    return base.texCoords * channel.uvRepeat + channel.uvOffset + modelUvOffset;
}

vec4 sample_texture_channel(sampler2D image, Channel channel, vec4 defaultColor) {
    vec4 color = contrast_saturation(texture(image, get_channel_coords(channel)), channel.gamma,
                                     channel.contrast, channel.saturation, channel.brightness,
                                     channel.levelInput, channel.levelOutput);
    return mix(defaultColor, invert_channel(color, channel), channel.amount);
}
