#version 150 core

// The first text of every stage. MaterialBlocks.h mirrors the uniform blocks byte for byte.

struct RenderState {
    int dynamicReflection;
    bool clipPlane;
    bool globalEnvironment;
    bool ambientOcclusion;
    bool rayTracedShadows;
    bool shadowMaps;
    bool blendOpacity;
    bool globalWireframe;
    bool wireframeSupersample;
    bool flipNormals;
    bool pad0;
    bool pad1;
};

const int REFLECTION_NONE = 0;
const int REFLECTION_MIRROR = 1;
const int REFLECTION_SPHERICAL = 2;

layout(std140) uniform ShaderState {
    RenderState renderState;
    vec2 frameBufferSize;
    int objectId;
    vec2 modelUvOffset;
    vec4 modelColor;
    mat4 modelMatrix;
    mat4 baseModelMatrix;
    mat4 normalMatrix;
    mat4 dynamicPlaneMatrix;
    mat4 cubeViewMatrix[6];
    vec4 clipPlane;
};

layout(std140) uniform TransformMatrices {
    mat4 viewMatrix;
    mat4 projectionMatrix;
    vec3 eyePosition;
    vec2 viewportScale;
    vec2 viewportOffset;
};

struct DynamicReflection {
    int clipMirror;
    bool disableEnvironment;
    vec4 offset;
    vec4 reflectDirection;
};

layout(std140) uniform ModelProperties {
    vec4 modelFlip;
    vec2 uvRepeat;
    vec2 uvOffset;
    float normalInvert;
    float flipNormal;
    DynamicReflection dynamicReflection;
} modelProperties;

// Models without texture coordinates have no tangents, and one NaN spreads through every blur.
vec3 safe_normalize(vec3 v) {
    return v * inversesqrt(max(dot(v, v), 1e-30));
}

// Pixels from the centre of the frame buffer.
vec2 to_screen(vec4 clipPosition) {
    return 0.5 * frameBufferSize * clipPosition.xy / clipPosition.w;
}
