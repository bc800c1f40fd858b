// Expands, displaces, distorts, tapers, twists and bends a vertex, for transform feedback.
#ifdef VERT_SHADER
#include "deform/SimplexNoise.glsl"

in vec3 inVertex;
in vec2 inTexCoord;
in vec3 inNormal;
in vec4 inTangent;
in vec3 inSurfaceNormal;

out vec3 outVertex;
out vec2 outTexCoords;
out vec3 outNormal;
out vec4 outTangent;

uniform mat4 deformOrientation;
uniform mat4 deformOrientationInv;
uniform vec3 deformScale;
uniform vec3 modelFlip;
uniform float expandAlongNormal;

uniform bool displaceEnabled;
uniform sampler2D displacementMap;
uniform int displacementMappingType;
uniform vec2 uvRepeat;
uniform vec2 uvOffset;
uniform float normalStrength;
uniform float noiseBlur;
uniform float noiseSmoothNormals;

uniform bool fractalEnabled;
uniform int fractalDistortionMethod;
uniform float fractal;
uniform float fractalDistort;
uniform float fractalScale;
uniform float fractalEvolution;
uniform float fractalExponent;
uniform float fractalMin;
uniform float fractalMax;
uniform float fractalOffset;
uniform vec3 distortionDirectionScale;
uniform float noiseSeed;

uniform bool taperEnabled;
uniform float taperAmount;
uniform float taperCurve;
uniform bool taperSymmetrical;
uniform mat4 taperOrientation;
uniform mat4 taperOrientationInv;

uniform bool twistEnabled;
uniform vec3 twistPhase;
uniform vec3 twistRotate;
uniform mat4 twistOrientation;
uniform mat4 twistOrientationInv;

uniform bool bendEnabled;
uniform int bendAxis;
uniform float bendAngle;
uniform bool bendCenter;
uniform mat4 bendOrientation;
uniform mat4 bendOrientationInv;

const float HALF_TURN = 3.1415;
const int MAP_SIZE = 1024;
const mat3 AXES = mat3(1.0);

const int MAPPING_SPHERE = 1;
const int MAPPING_PLANE_XY = 2;
const int MAPPING_PLANE_YZ = 3;
const int MAPPING_PLANE_XZ = 4;
const int MAPPING_THREE_PLANES = 5;

const int METHOD_DISTORTION = 1;
const int METHOD_VECTOR = 3;

struct Vertex {
    vec3 position;
    vec3 normal;
    vec4 tangent;
};

vec3 unit(vec3 v) {
    return dot(v, v) > 0.0 ? normalize(v) : v;
}

// Turns by -angle about the axis.
mat3 rotation(vec3 a, float angle) {
    float c = cos(angle);
    vec3 s = a * sin(angle);
    return outerProduct(a, a) * (1.0 - c) + mat3(c, -s.z, s.y, s.z, c, -s.x, -s.y, s.x, c);
}

void changeFrame(inout Vertex v, mat4 frame) {
    v.position = (frame * vec4(v.position, 1.0)).xyz;
    v.normal = mat3(frame) * v.normal;
    v.tangent.xyz = mat3(frame) * v.tangent.xyz;
}

void turnDirections(inout Vertex v, mat3 turn) {
    v.normal = unit(turn * v.normal);
    v.tangent.xyz = unit(turn * v.tangent.xyz);
}

// From -1 to 1 across the deformed group.
vec3 relativePosition(vec3 position, vec3 halfSize) {
    return position / mix(vec3(1.0), halfSize, greaterThan(halfSize, vec3(0.0)));
}

vec2 displacementCoords(vec3 p) {
    vec3 d = unit(p);
    vec3 planar = (p + 1.0) / 2.0;
    switch (displacementMappingType) {
        case MAPPING_SPHERE:
            float longitude = d.xz == vec2(0.0) ? 0.0 : atan(d.x, d.z);
            return vec2(-0.5 - longitude / HALF_TURN / 2.0, asin(clamp(d.y, -1.0, 1.0)) / HALF_TURN);
        case MAPPING_PLANE_XY: return planar.xy;
        case MAPPING_PLANE_YZ: return planar.yz;
        case MAPPING_PLANE_XZ: return planar.xz;
        case MAPPING_THREE_PLANES: return (planar.xy + planar.yz + planar.xz) / 3.0;
    }
    return inTexCoord;
}

float texelHeight(ivec2 texel) {
    return texelFetch(displacementMap, clamp(texel, 0, MAP_SIZE - 1), 0).r;
}

float heightAt(vec2 coords) {
    ivec2 texel = ivec2(floor(coords * MAP_SIZE));
    vec2 weight = fract(coords * MAP_SIZE);
    return mix(mix(texelHeight(texel), texelHeight(texel + ivec2(1, 0)), weight.x),
               mix(texelHeight(texel + ivec2(0, 1)), texelHeight(texel + ivec2(1, 1)), weight.x),
               weight.y);
}

vec3 slopeToward(vec2 offset, vec2 coords, float height) {
    return unit(vec3(offset, heightAt(coords + offset) - height));
}

// The normal of the height field, in tangent space.
vec3 heightNormal(vec2 coords, float height) {
    vec2 e = vec2(1.0 / MAP_SIZE + 0.1 * (5.0 * noiseSmoothNormals + noiseBlur), 0.0);
    vec3 first = cross(slopeToward(-e.yx, coords, height), slopeToward(e, coords, height));
    vec3 second = cross(slopeToward(e.yx, coords, height), slopeToward(-e, coords, height));
    vec3 normal = unit(unit(first) + unit(second));
    return unit(vec3(normal.xy * (1.0 + normalStrength), normal.z));
}

void displace(inout Vertex v, vec3 outward) {
    vec2 coords = fract(displacementCoords(v.position) * uvRepeat + uvOffset);
    float height = heightAt(coords);
    v.position += outward * height;

    vec3 bitangent = unit(cross(v.normal, v.tangent.xyz)) * v.tangent.w;
    v.normal = unit(mat3(unit(v.tangent.xyz), bitangent, v.normal) * heightNormal(coords, height));
    v.tangent = vec4(unit(cross(v.normal, bitangent)), 1.0);
}

float shapedNoise(vec3 p, float w) {
    float x = simplexNoise(vec4(p, w));
    return x == 0.0 ? 0.0 : sign(x) * pow(abs(x), fractalExponent);
}

void distort(inout Vertex v, vec3 outward) {
    vec3 q = v.position * fractalScale;
    vec3 strength = distortionDirectionScale * fractal * 0.5;
    if (fractalDistortionMethod == METHOD_VECTOR) {
        vec3 apart = vec3(0.1253 + noiseSeed, 0.714 + noiseSeed, -0.25 - noiseSeed);
        v.position += strength * vec3(shapedNoise(q, fractalEvolution),
                                      shapedNoise(q + apart, fractalEvolution),
                                      shapedNoise(q + 2.0 * apart, fractalEvolution));
        return;
    }

    float phase = 1.0 + noiseSeed + fractalEvolution;
    float noise = shapedNoise(q, phase);
    vec3 along = outward * min(max(noise, 2.0 * fractalMin - 1.0), 2.0 * fractalMax - 1.0);

    bool distortion = fractalDistortionMethod == METHOD_DISTORTION;
    vec3 w = distortion ? v.position + noiseSeed + fractalEvolution
                        : phase + vec3(0.0, 2.0, 6.0) * fractalDistort;
    vec3 across = unit(vec3(shapedNoise(q, w.x), shapedNoise(q, w.y), shapedNoise(q, w.z)));
    if (distortion) across *= min(max(abs(noise), fractalMin), fractalMax);

    v.position += mix(along, across, min(1.0, fractalDistort)) * strength +
                  (distortion ? outward : v.normal) * fractalOffset;
}

void taper(inout Vertex v) {
    changeFrame(v, taperOrientation);
    float along = taperSymmetrical ? abs(v.position.y) : (v.position.y + 1.0) / 2.0;
    v.position.xz *= 1.0 + along * taperAmount + sin(along * HALF_TURN) * taperCurve;
    changeFrame(v, taperOrientationInv);
}

void twist(inout Vertex v) {
    changeFrame(v, twistOrientation);
    vec3 angles = twistPhase + twistRotate * relativePosition(v.position, deformScale * modelFlip);
    mat3 turn =
        rotation(AXES[2], angles.z) * rotation(AXES[1], angles.y) * rotation(AXES[0], angles.x);
    v.position = turn * v.position;
    turnDirections(v, turn);
    // The handedness is the mesh's own, not that of a frame rebuilt by the displacement.
    v.tangent.w = inTangent.w;
    changeFrame(v, twistOrientationInv);
}

void bend(inout Vertex v) {
    changeFrame(v, bendOrientation);
    int axis = clamp(bendAxis, 0, 2);
    float angle = relativePosition(v.position, deformScale)[axis] * bendAngle;
    mat3 turn = rotation(AXES[axis == 2 ? 1 : 2], axis == 1 ? angle : -angle);
    vec3 centre = AXES[axis == 0 ? 1 : 0] * deformScale[axis] / bendAngle;

    v.position = turn * ((v.position - centre) * (1.0 - AXES[axis]));
    if (!bendCenter) v.position += centre;
    turnDirections(v, turn);
    changeFrame(v, bendOrientationInv);
}

void flip(inout Vertex v) {
    v.position *= modelFlip;
    v.normal *= modelFlip;
}

void main() {
    Vertex v = Vertex(inVertex, inNormal, inTangent);
    vec3 outward = unit(inSurfaceNormal);

    float expansion = expandAlongNormal * 0.1;
    v.position = (v.position + outward * expansion) * (1.0 - expansion);
    if (displaceEnabled) displace(v, outward);

    flip(v);
    changeFrame(v, deformOrientation);
    if (fractalEnabled) distort(v, mat3(deformOrientation) * (outward * modelFlip));
    if (taperEnabled) taper(v);
    if (twistEnabled) twist(v);
    if (bendEnabled && bendAngle != 0.0) bend(v);
    changeFrame(v, deformOrientationInv);
    flip(v);

    outVertex = v.position;
    outTexCoords = inTexCoord;
    outNormal = v.normal;
    outTangent = v.tangent;
}
#endif
