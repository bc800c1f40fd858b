// Finds what a ray hits, through the tree of instances and then the tree of each one's triangles.
// The host defines MAX_BVH_DEPTH.

#define kMaxRenderDistance 100000.0f

#define RENDER_CAMERA 1
#define RENDER_SHADOWS 2
#define RENDER_AO 3

typedef struct {
    float3 position;
    float3 direction;
    float3 invDirection;
} s_ray;

typedef struct {
    global const s_vertex* vertices;
    global const s_bvh* bvhs;
    global const s_bvh* sceneBvhs;
    global const s_bvh_triangle* triangles;
    global const s_mesh* meshes;
    global const s_mesh_instance* meshInstances;
    int renderPass;
} s_scene;

// A walk through one tree. Its entries are the links of nodes that the ray has hit: two children,
// or a leaf's negated first item and its count.
typedef struct {
    int2 node;
    int stackIdx;
    int2* stack;  // Outside the record, so that the other two can live in registers.
} s_stack;

#define STACK_SIZE (MAX_BVH_DEPTH + 1)
#define END_OF_WALK (-1)

static s_ray make_ray(float3 position, float3 direction) {
    // Relaxed maths leaves a division by zero undefined.
    const float3 kTiny = (float3)(1e-20f);
    const float3 divisor = select(direction, kTiny, isless(fabs(direction), kTiny));
    return (s_ray){position, direction, 1.0f / divisor};
}

// The distance to either face, or kMaxRenderDistance.
static float intersect_triangle(const s_ray* ray, global const s_triangle* triangle, float2* uv) {
    const float3 p = cross(ray->direction, triangle->edge2);
    const float det = dot(p, triangle->edge1);
    if (det == 0.0f) return kMaxRenderDistance;

    const float inv = 1.0f / det;
    const float3 t = ray->position - triangle->position;
    const float b1 = inv * dot(p, t);
    if (b1 < 0.0f || b1 > 1.0f) return kMaxRenderDistance;

    const float3 q = cross(t, triangle->edge1);
    const float b2 = inv * dot(q, ray->direction);
    const float d = inv * dot(q, triangle->edge2);
    if (1.0f - b1 - b2 < 0.0f || b2 < 0.0f || d < 0.0f) return kMaxRenderDistance;

    *uv = (float2)(b1, b2);
    return d;
}

// Whether the ray enters the node's box before maxDistance, and where.
static bool intersect_bvh_node(const s_ray* ray, global const s_bvh* node, float maxDistance,
                               float* entry) {
    const float3 toMin = (as_float3(node->minPoint.xyz) - ray->position) * ray->invDirection;
    const float3 toMax = (as_float3(node->maxPoint.xyz) - ray->position) * ray->invDirection;
    const float3 enters = toMin < toMax ? toMin : toMax;
    const float3 leaves = toMin > toMax ? toMin : toMax;
    const float t0 = max(max(enters.x, enters.y), enters.z);
    const float t1 = min(min(leaves.x, leaves.y), leaves.z);
    *entry = t0;
    return (t0 <= t1) & (t1 >= 0.0f) & (t0 < maxDistance);
}

static int2 bvh_child(global const s_bvh* node) {
    return (int2)(node->maxPoint.w, node->minPoint.w);
}

static s_stack start_walk(int2* stack, const s_ray* ray, global const s_bvh* root,
                          float maxDistance) {
    stack[0] = (int2)(END_OF_WALK);
    float entry;
    const bool hit = intersect_bvh_node(ray, root, maxDistance, &entry);
    return (s_stack){hit ? bvh_child(root) : (int2)(END_OF_WALK), 0, stack};
}

static void pop(s_stack* walk) {
    walk->node = walk->stack[walk->stackIdx--];
}

// One step down: on to the nearer child that the ray hits, keeping the other for later.
static void traverse_bvh(s_stack* walk, const s_ray* ray, global const s_bvh* nodes,
                         float maxDistance) {
    global const s_bvh* left = nodes + walk->node.x;
    global const s_bvh* right = nodes + walk->node.y;
    float leftEntry, rightEntry;
    const bool hitsLeft = intersect_bvh_node(ray, left, maxDistance, &leftEntry);
    const bool hitsRight = intersect_bvh_node(ray, right, maxDistance, &rightEntry);

    if (hitsLeft & hitsRight) {
        const bool leftFirst = leftEntry < rightEntry;
        walk->node = bvh_child(leftFirst ? left : right);
        walk->stack[++walk->stackIdx] = bvh_child(leftFirst ? right : left);
    } else if (hitsLeft | hitsRight) {
        walk->node = bvh_child(hitsLeft ? left : right);
    } else {
        pop(walk);
    }
}

// Walks on until `node` is a leaf that the ray hits; false when none is left.
static bool find_leaf(s_stack* walk, const s_ray* ray, global const s_bvh* nodes,
                      float maxDistance) {
    while (walk->node.x > 0) traverse_bvh(walk, ray, nodes, maxDistance);
    return walk->node.y != END_OF_WALK;
}

static bool takes_part(global const s_mesh_instance* instance, int renderPass) {
    switch (renderPass) {
        case RENDER_SHADOWS: return instance->castShadows;
        case RENDER_AO: return instance->castAO;
        default: return instance->visibleToCamera;
    }
}

// The ray in the instance's own space. Its direction is not normalised, so distances stay those
// of the world.
static s_ray to_instance(global const s_mesh_instance* instance, const s_ray* worldRay) {
    return make_ray(transform_position(instance->invMatrix, worldRay->position),
                    transform_normal(instance->invMatrix, worldRay->direction));
}

// Returns the distance of the closest hit so far.
static float intersect_bvh_mesh(s_collision* result, float closest, const s_ray* worldRay,
                                const s_scene* scene, int index, uint2* seed) {
    global const s_mesh_instance* instance = scene->meshInstances + index;
    if (!takes_part(instance, scene->renderPass)) return closest;

    const s_mesh mesh = scene->meshes[instance->meshOffset];
    global const s_bvh* nodes = scene->bvhs + mesh.bvhOffset;
    global const s_bvh_triangle* triangles = scene->triangles + mesh.triangleOffset;
    const s_ray ray = to_instance(instance, worldRay);

    int2 stack[STACK_SIZE];
    s_stack walk = start_walk(stack, &ray, nodes, closest);
    for (; find_leaf(&walk, &ray, nodes, closest); pop(&walk)) {
        for (int k = -walk.node.x; k < walk.node.y - walk.node.x; ++k) {
            float2 uv;
            const float d = intersect_triangle(&ray, &triangles[k].triangle, &uv);
            if (d < closest && instance->opacity >= rand_float(seed)) {
                closest = d;
                *result = (s_collision){index, k, uv};
            }
        }
    }
    return closest;
}

// The nearest surface that the ray stops at: a translucent one stops it with the chance of its
// opacity.
static s_collision intersect_scene(const s_ray* ray, const s_scene* scene, float maxDistance,
                                   uint2* seed) {
    s_collision result = {-1, 0, (float2)(0.0f)};
    // Further out, a triangle that was missed would count as nearer than the limit.
    float closest = min(maxDistance, kMaxRenderDistance);

    int2 stack[STACK_SIZE];
    s_stack walk = start_walk(stack, ray, scene->sceneBvhs, closest);
    for (; find_leaf(&walk, ray, scene->sceneBvhs, closest); pop(&walk)) {
        closest = intersect_bvh_mesh(&result, closest, ray, scene, -walk.node.x, seed);
    }
    return result;
}

// Takes the rays of `alive`, one bit each, through the triangles of one instance that lie nearer
// than `reach`, and returns those that go on. An opaque triangle stops them all.
static ulong pass_bvh_mesh(ulong alive, const s_ray* worldRay, const s_scene* scene, int index,
                           float reach, uint2* seed) {
    global const s_mesh_instance* instance = scene->meshInstances + index;
    if (!takes_part(instance, scene->renderPass)) return alive;

    const s_mesh mesh = scene->meshes[instance->meshOffset];
    global const s_bvh* nodes = scene->bvhs + mesh.bvhOffset;
    global const s_bvh_triangle* triangles = scene->triangles + mesh.triangleOffset;
    const s_ray ray = to_instance(instance, worldRay);
    const float opacity = instance->opacity;

    int2 stack[STACK_SIZE];
    s_stack walk = start_walk(stack, &ray, nodes, reach);
    for (; find_leaf(&walk, &ray, nodes, reach); pop(&walk)) {
        for (int k = -walk.node.x; k < walk.node.y - walk.node.x; ++k) {
            float2 uv;
            if (intersect_triangle(&ray, &triangles[k].triangle, &uv) >= reach) continue;
            if (opacity >= 1.0f) return 0;
            for (ulong rest = alive; rest != 0; rest &= rest - 1) {
                if (opacity >= rand_float(seed)) alive &= ~(rest & (~rest + 1));
            }
            if (alive == 0) return 0;
        }
    }
    return alive;
}

// The share of `samples` rays along the same path that get farther than maxDistance. Surfaces of
// opacity 1 stop them all at once, so through opaque scenes this costs what one ray costs.
static float pass_fraction(const s_ray* ray, const s_scene* scene, float maxDistance,
                           uint samples, uint2* seed) {
    const float reach = min(maxDistance, kMaxRenderDistance);
    ulong alive = samples >= 64 ? ~(ulong)0 : ((ulong)1 << samples) - 1;

    int2 stack[STACK_SIZE];
    s_stack walk = start_walk(stack, ray, scene->sceneBvhs, reach);
    for (; alive != 0 && find_leaf(&walk, ray, scene->sceneBvhs, reach); pop(&walk)) {
        alive = pass_bvh_mesh(alive, ray, scene, -walk.node.x, reach, seed);
    }
    return (float)popcount(alive) / samples;
}
