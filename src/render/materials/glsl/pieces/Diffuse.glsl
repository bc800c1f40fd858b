uniform sampler2D diffuseSampler;

// Every pass calls this, also those that need no colour, so that cut-outs are holes in all of them.
vec4 get_diffuse_texture_color() {
    vec4 color = sample_texture_channel(diffuseSampler, material.diffuseChannel, vec4(1.0));
    if (color.a < material.alphaThreshold) discard;
    return color;
}
