// The records that the host writes, byte for byte as scene/KernelRecords.h declares them.

typedef struct {
    float3 normal;
} s_vertex;

typedef struct {
    uint bvhOffset;
    uint vertexOffset;
    uint triangleOffset;
} s_mesh;

typedef struct {
    float matrix[16];
    float invMatrix[16];
    uint meshOffset;
    float opacity;
    short castShadows;
    short castAO;
    int visibleToCamera;
} s_mesh_instance;

typedef struct {
    float3 position;
    float invProjectionMatrix[16];
    float invViewMatrix[16];
} s_camera;

// A corner's floats in xyz and a link in w. Declared as integers because links, seen as floats, are
// denormals and NaNs, which relaxed maths need not preserve.
typedef struct {
    int4 maxPoint;
    int4 minPoint;
} s_bvh;

typedef struct {
    float3 edge1;
    float3 edge2;
    float3 position;
} s_triangle;

typedef struct {
    s_triangle triangle;
    int3 triangleIndices;
} s_bvh_triangle;

typedef struct {
    int index;
    int triangleIndices;
    float2 uv;
} s_collision;

// Matrices are column-major, and nothing here divides by w.

static float3 transform_normal(global const float* m, float3 v) {
    return v.x * vload4(0, m).xyz + v.y * vload4(1, m).xyz + v.z * vload4(2, m).xyz;
}

static float3 transform_position(global const float* m, float3 p) {
    return transform_normal(m, p) + vload4(3, m).xyz;
}

static double3 transform_position_d(global const float* m, double3 p) {
    return (double3)(p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12],
                     p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
                     p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]);
}
