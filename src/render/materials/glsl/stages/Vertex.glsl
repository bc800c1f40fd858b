// The vertex stage of every material program.

in vec4 inPosition;
in vec2 inTexCoord;
in vec3 inNormal;
in vec4 inTangent;

out VertexData {
    vec4 worldPosition;
    vec3 worldNormal;
    vec4 worldTangent;
    vec4 viewPosition;
    vec2 texCoords;
    float worldScale;
} base;

void main() {
    base.worldPosition = modelMatrix * (inPosition * modelProperties.modelFlip);
    base.viewPosition = viewMatrix * base.worldPosition;
    gl_Position = projectionMatrix * base.viewPosition;

    float side = modelProperties.normalInvert * (renderState.flipNormals ? -1.0 : 1.0);
    vec3 normal = inNormal * modelProperties.modelFlip.xyz * side;
    base.worldNormal = safe_normalize(mat3(normalMatrix) * normal);
    base.worldScale = length(mat3(modelMatrix) * inNormal);
    base.worldTangent = vec4(safe_normalize(mat3(modelMatrix) * inTangent.xyz), inTangent.w);
    base.texCoords = inTexCoord * modelProperties.uvRepeat + modelProperties.uvOffset;
}
