uniform sampler2D emissiveSampler;

vec4 get_emissive_texture_color() {
    return sample_texture_channel(emissiveSampler, material.emissiveChannel, vec4(1.0));
}

vec3 get_emissive_color(float incident, vec4 diffuse) {
    float amount = material.emissiveAmount * render.mixer.emissive *
                   fresnel(incident, material.emissiveFresnel, material.emissiveBias);
    return get_emissive_texture_color().rgb * material.emissiveColor.rgb * amount *
           mix(vec3(1.0), diffuse.rgb, material.emissiveDiffuse);
}
