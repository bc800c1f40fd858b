// What every fragment text may read.

const float PI = 3.14159265;
const float PI2 = 6.28318531;

in VertexData {
    vec4 worldPosition;
    vec3 worldNormal;
    vec4 worldTangent;
    vec4 viewPosition;
    vec2 texCoords;
    float worldScale;
} base;

struct Channel {
    float gamma;
    float amount;
    float contrast;
    float saturation;
    float brightness;
    float invert;
    bool unmultiply;
    float pad1;
    vec2 uvRepeat;
    vec2 uvOffset;
    vec2 levelInput;
    vec2 levelOutput;
};

struct Normal {
    bool simple;
    bool swapXY;
    vec2 invert;
};

struct SubSurfaceMaterial {
    bool enabled;
    float intensity;
    float diffusion;
    float absorption;
    float absorptionExponent;
    float penetrationExponent;
    float pad0;
    float pad1;
    vec4 color;
};

struct WireframeMaterial {
    bool enabled;
    float lineWidth;
    int drawMode;
    int colorMode;
    int transferMode;
    bool hasFogInfluence;
    float fresnel;
    float bias;
    vec4 color;
};

layout(std140) uniform MaterialProperties {
    vec4 diffuseColor;
    vec4 specularColor;
    vec4 emissiveColor;
    vec4 reflectColor;
    vec4 refractColor;
    float diffuseAmount;
    float ambientAmount;
    float specularAmount;
    float emissiveAmount;
    float specularShininess;
    float specularSize;
    float flatShading;
    float environmentMultiplier;
    float opacity;
    float matteShadow;
    float matteReflection;
    float matteUseDiffuseAlpha;
    float twoSided;
    float reflectAmount;
    float refractAmount;
    float refractDistortion;
    float reflectSpecularInfluence;
    float refractSpecularInfluence;
    float reflectFresnel;
    float refractFresnel;
    float reflectBias;
    float refractBias;
    int reflectMode;
    int refractMode;
    float emissiveFresnel;
    float emissiveBias;
    float emissiveDiffuse;
    float ambientOcclusionAmount;
    float glowAmount;
    float environmentDirection;
    float alphaThreshold;
    bool receiveShadow;
    bool ignoreIbl;
    bool energyConservation;
    bool pad0;
    bool pad1;
    SubSurfaceMaterial subSurface;
    Normal normal;
    WireframeMaterial wireframe;
    Channel diffuseChannel;
    Channel specularChannel;
    Channel occlusionChannel;
    Channel emissiveChannel;
    Channel normalChannel;
    Channel environmentChannel;
    Channel reflectChannel;
} material;

struct Fog {
    vec4 color;
    float start;
    float invDistance;
    float falloff;
    float pad0;
};

struct Shadow {
    bool enabled;
    bool rayTraced;
    float penumbraDepth;
    float softSamples;
    float softRadius;
    float jitter;
    float reflectionInfluence;
    float gamma;
    float bias;
    bool smoothSample;
    vec2 invMapSize;
    float softBlurDepthBias;
};

struct SubSurface {
    bool enabled;
    float intensity;
    float samples;
    float diffusion;
    float tintFactor;
    float jitter;
    float absorptionMultiplier;
    float falloffMultiplier;
    float lightBlending;
    float sssBias;
};

struct AmbientOcclusion {
    bool enabled;
    float emissiveInfluence;
    float lightInfluence;
    float fogInfluence;
    float colorMode;
    float contrast;
    float pad0;
    float pad1;
    vec4 color;
};

struct MatteShadow {
    float opacity;
    float lightInfluence;
    vec4 shadowTint;
};

struct Mixer {
    float ambient;
    float diffuse;
    float specular;
    float reflect;
    float refract;
    float emissive;
    float subSurface;
    float shadows;
};

struct OutputProperties {
    float depthMin;
    float depthInvRange;
    float depthClamp;
    mat4 dofViewMatrix;
    mat4 dofProjectionMatrix;
    float dofSpacing;
    float wireframeOnly;
    float specularCompression;
};

layout(std140) uniform RenderProperties {
    Fog fog;
    Shadow shadow;
    SubSurface subSurface;
    AmbientOcclusion ao;
    MatteShadow matteShadow;
    Mixer mixer;
    OutputProperties outputProperties;
    Channel environmentChannel;
    mat4 environmentMatrix;
    vec4 environmentTint;
    float environmentExposure;
    float environmentGamma;
    float gamma;
    float globalWireframeWidth;
    float lineWidthMultiplicator;
} render;

const int LIGHT_PARALLEL = 1;
const int LIGHT_POINT = 2;
const int LIGHT_SPOT = 3;

struct Light {
    vec4 position;
    vec4 direction;
    vec4 diffuse;
    float cosCone;
    float feather;
    float falloff;
    int type;
    int shadowId;
    float diffusion;
    float darkness;
    float shadowBias;
    mat4 shadowMatrix;
    mat4 projectionMatrix;
};

layout(std140) uniform Lights {
    int numLights;
    Light lights[8];
    vec4 ambientLights;
};

// The light that all lights together bring to a fragment.
struct Lighting {
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
    float totalShadow;  // 1 in full shadow.
};
