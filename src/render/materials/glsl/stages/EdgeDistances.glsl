// What the two geometry stages share: emitting a triangle together with the data from which a
// fragment finds its distance to the nearest edge.

layout(triangles) in;

in VertexData {
    vec4 worldPosition;
    vec3 worldNormal;
    vec4 worldTangent;
    vec4 viewPosition;
    vec2 texCoords;
    float worldScale;
} base[];

out VertexData {
    vec4 worldPosition;
    vec3 worldNormal;
    vec4 worldTangent;
    vec4 viewPosition;
    vec2 texCoords;
    float worldScale;
} outputData;

// Distances must vary linearly on the screen. Some drivers garble "noperspective" values where they
// clip a triangle, so the distances go out times w, which the fragment divides out again.
out vec4 edgeA;
out vec4 edgeB;
flat out int wireframeCase;

// The case has one bit for each corner behind the camera, the first corner's being the highest.
// Such corners have no place on the screen, so the edges go out as two lines in place of distances:
// each starts at a visible corner and runs in line with a hidden one.
const int ALL_BEHIND = 7;
const int LINE_A_START[7] = int[7](0, 0, 0, 0, 1, 1, 2);
const int LINE_B_START[7] = int[7](1, 1, 2, 0, 2, 1, 2);
const int LINE_A_HIDDEN[7] = int[7](2, 2, 1, 1, 0, 0, 0);
const int LINE_B_HIDDEN[7] = int[7](2, 2, 1, 2, 0, 2, 1);

// The distance of each corner to the opposite edge.
vec3 toEdgeDistance(vec2 p0, vec2 p1, vec2 p2) {
    vec2 a = p2 - p0;
    vec2 b = p1 - p0;
    float doubleArea = max(0.00001, abs(a.x * b.y - a.y * b.x));
    return doubleArea / max(vec3(distance(p2, p1), length(a), length(b)), 0.00001);
}

vec4 line_through(vec2 start, vec2 hidden) {
    return vec4(start, normalize(start - hidden));
}

void emit_triangle(vec4 view[3], int layer) {
    int hidden = 4 * int(view[0].z > 0.0) + 2 * int(view[1].z > 0.0) + int(view[2].z > 0.0);
    if (hidden == ALL_BEHIND) return;

    vec4 clip[3];
    vec2 screen[3];
    for (int i = 0; i < 3; ++i) {
        clip[i] = projectionMatrix * view[i];
        screen[i] = to_screen(clip[i]);
    }
    vec3 heights = toEdgeDistance(screen[0], screen[1], screen[2]);
    vec4 lineA = line_through(screen[LINE_A_START[hidden]], screen[LINE_A_HIDDEN[hidden]]);
    vec4 lineB = line_through(screen[LINE_B_START[hidden]], screen[LINE_B_HIDDEN[hidden]]);

    for (int i = 0; i < 3; ++i) {
        vec3 corner = vec3(equal(ivec3(i), ivec3(0, 1, 2)));
        edgeA = hidden == 0 ? vec4(heights * corner * clip[i].w, 0.0) : lineA;
        edgeB = hidden == 0 ? vec4(0.0) : lineB;
        wireframeCase = hidden;
        outputData.worldPosition = base[i].worldPosition;
        outputData.worldNormal = base[i].worldNormal;
        outputData.worldTangent = base[i].worldTangent;
        outputData.viewPosition = view[i];
        outputData.texCoords = base[i].texCoords;
        outputData.worldScale = base[i].worldScale;
        gl_Position = clip[i];
        gl_Layer = layer;
        EmitVertex();
    }
    EndPrimitive();
}
