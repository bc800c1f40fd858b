uniform sampler2D normalSampler;

// The normal map's vector in tangent space.
vec3 get_normal_texture() {
    vec4 texel = texture(normalSampler, get_channel_coords(material.normalChannel));
    // Only a host layer keeps x in red; other maps keep it in alpha, where block compression treats
    // it best. They also stand in for a missing layer, and are known by their impossible x and z.
    bool xInRed = material.normal.simple && texel.xz != vec2(0.0) && texel.xz != vec2(1.0);
    vec2 slope = ((xInRed ? texel.xy : texel.wy) * 2.0 - 1.0) * material.normalChannel.amount;
    float height = sqrt(max(0.00001, 1.0 - dot(slope, slope)));
    if (material.normal.swapXY) slope = slope.yx;
    return normalize(vec3(slope * material.normal.invert, height));
}

mat3 get_tbn_matrix(vec3 normal) {
    vec3 tangent = safe_normalize(base.worldTangent.xyz);
    return mat3(tangent, safe_normalize(cross(normal, tangent) * base.worldTangent.w), normal);
}

// The shading normal in world space.
vec3 get_normal() {
    // Flipping or mirroring a model reverses its winding. Its normals arrive reversed as well, so
    // that they always agree with the winding; `facing` then turns them toward the camera, and
    // `outward` back to the model's outside.
    float facing = (gl_FrontFacing ? 1.0 : -1.0) * modelProperties.normalInvert;
    float outward = modelProperties.flipNormal * (renderState.flipNormals ? -1.0 : 1.0);

    vec3 normal = safe_normalize(base.worldNormal * modelProperties.flipNormal);
    vec3 faceNormal = -cross(dFdx(base.worldPosition.xyz), dFdy(base.worldPosition.xyz)) * facing;
    if (material.flatShading > 0.0 && faceNormal != vec3(0.0)) {
        normal = safe_normalize(mix(normal, safe_normalize(faceNormal), material.flatShading));
    }
    normal = safe_normalize(get_tbn_matrix(normal) * get_normal_texture());
    return normal * mix(outward, facing, material.twoSided);
}
