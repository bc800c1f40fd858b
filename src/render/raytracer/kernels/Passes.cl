// The three ray-casting kernels. Every buffer covers the whole image, also on a device that
// computes only some rows. The host defines SAMPLES_PER_LAUNCH.

typedef struct {
    float3 position;
    float3 normal;
} s_surface;

static size_t pixel_index(int2 globalSize) {
    return get_global_id(1) * globalSize.x + get_global_id(0);
}

// In double precision, because the direction is a small difference of large positions.
static s_ray create_ray(global const s_camera* camera, int2 globalSize, float2 pixelOffset) {
    const double x = ((double)get_global_id(0) + pixelOffset.x) / globalSize.x;
    const double y = ((double)get_global_id(1) + pixelOffset.y) / globalSize.y;
    const double3 screen = (double3)(x, y, 1) * 2 - 1;
    const double3 view = transform_position_d(camera->invProjectionMatrix, screen);
    const double3 world = transform_position_d(camera->invViewMatrix, view);

    const float3 eye = camera->position;
    return make_ray(eye, convert_float3(normalize(world - (double3)(eye.x, eye.y, eye.z))));
}

// The point of a hit, and its normal on the side that the ray came from.
static s_surface get_collision_normal_position(s_collision hit, const s_ray* ray,
                                               const s_scene* scene) {
    global const s_mesh_instance* instance = scene->meshInstances + hit.index;
    const s_mesh mesh = scene->meshes[instance->meshOffset];
    const s_bvh_triangle entry = scene->triangles[mesh.triangleOffset + hit.triangleIndices];
    const s_triangle triangle = entry.triangle;
    global const s_vertex* vertices = scene->vertices + mesh.vertexOffset;
    const float u = hit.uv.x, v = hit.uv.y;

    const float3 point = triangle.position + triangle.edge1 * u + triangle.edge2 * v;
    float3 normal = vertices[entry.triangleIndices.x].normal * (1.0f - u - v) +
                    vertices[entry.triangleIndices.y].normal * u +
                    vertices[entry.triangleIndices.z].normal * v;
    if (dot(normal, normal) == 0.0f) normal = cross(triangle.edge1, triangle.edge2);
    normal = normalize(transform_normal(instance->matrix, normal));

    return (s_surface){transform_position(instance->matrix, point),
                       dot(normal, ray->direction) > 0.0f ? -normal : normal};
}

static uint samples_of_launch(uint startSample, uint samplesPerAxis) {
    return min((uint)SAMPLES_PER_LAUNCH, samplesPerAxis * samplesPerAxis - startSample);
}

// Adds samples to whichever of the pixel's two depth layers lies nearer to `depth`.
static void add_to_render_plane(global float4* data, global ushort2* samples, uint count,
                                float value, float depth) {
    float4 layers = *data;
    ushort2 counts = *samples;
    const bool firstIsEmpty = layers.y < -1.0f;
    if (firstIsEmpty || (fabs(layers.y - depth) < fabs(layers.w - depth) && layers.w != 0.0f)) {
        layers.x += value;
        layers.y = (layers.y * counts.x + depth) / (counts.x + count);
        counts.x += count;
    } else {
        layers.z += value;
        layers.w = (layers.w * counts.y + depth) / (counts.y + count);
        counts.y += count;
    }
    *data = layers;
    *samples = counts;
}

// Finds the surface that the camera sees at one position within each pixel.
kernel void intersection_kernel(global s_collision* outData, int2 globalSize, global uint2* seeds,
                                global const s_camera* camera, float2 pixelOffset,
                                global const s_vertex* vertices, global const s_bvh* bvhs,
                                global const s_bvh_triangle* bvhTriangles,
                                global const s_mesh* meshes,
                                global const s_mesh_instance* meshInstances,
                                global const s_bvh* sceneBvhs) {
    const size_t pixel = pixel_index(globalSize);
    const s_scene scene = {vertices, bvhs, sceneBvhs, bvhTriangles, meshes, meshInstances,
                           RENDER_CAMERA};
    const s_ray ray = create_ray(camera, globalSize, pixelOffset);

    uint2 seed = seeds[pixel];
    outData[pixel] = intersect_scene(&ray, &scene, kMaxRenderDistance, &seed);
    seeds[pixel] = seed;
}

// Counts the rays from that surface that travel maxAoDistance freely.
kernel void ao_kernel(global float4* outData, global ushort2* outSamples,
                      global const s_collision* intersectionData, int2 globalSize,
                      global const uint2* seeds, global const s_camera* camera, float2 pixelOffset,
                      global const s_vertex* vertices, global const s_bvh* bvhs,
                      global const s_bvh_triangle* bvhTriangles, global const s_mesh* meshes,
                      global const s_mesh_instance* meshInstances, global const s_bvh* sceneBvhs,
                      float rayBias, uint startSample, uint aoSamples, float aoSpread,
                      float maxAoDistance, uint transparencySamples) {
    const size_t pixel = pixel_index(globalSize);
    const s_collision hit = intersectionData[pixel];
    if (hit.index < 0) return;

    const s_scene scene = {vertices, bvhs, sceneBvhs, bvhTriangles, meshes, meshInstances,
                           RENDER_AO};
    const s_ray cameraRay = create_ray(camera, globalSize, pixelOffset);
    const s_surface surface = get_collision_normal_position(hit, &cameraRay, &scene);
    const float3 origin = surface.position + surface.normal * rayBias;

    // The seed is not stored back: launches differ by their cells.
    uint2 seed = seeds[pixel];
    const uint count = samples_of_launch(startSample, aoSamples);
    float open = 0.0f;
    for (uint i = 0; i < count; ++i) {
        const s_polar polar = stratified_sample(startSample + i, aoSamples, &seed);
        const float height = sin(polar.inward * 1.5708f);
        const s_ray ray =
            make_ray(origin, random_uniform_cone(surface.normal, aoSpread, polar.bearing, height));
        open += pass_fraction(&ray, &scene, maxAoDistance, transparencySamples, &seed);
    }
    outData[pixel].x += open;
    outSamples[pixel].x += count;
}

// Counts the rays from that surface that reach the disc of a spherical light.
kernel void shadow_kernel(global float4* outData, global ushort2* outSamples,
                          global const s_collision* intersectionData, int2 globalSize,
                          global uint2* seeds, global const s_camera* camera, float2 pixelOffset,
                          global const s_vertex* vertices, global const s_bvh* bvhs,
                          global const s_bvh_triangle* bvhTriangles, global const s_mesh* meshes,
                          global const s_mesh_instance* meshInstances,
                          global const s_bvh* sceneBvhs, float rayBias, float3 lightPosition,
                          float lightRadius, uint startSample, uint shadowSamples,
                          uint transparencySamples) {
    const size_t pixel = pixel_index(globalSize);
    const s_collision hit = intersectionData[pixel];
    if (hit.index < 0) return;

    const s_scene scene = {vertices, bvhs, sceneBvhs, bvhTriangles, meshes, meshInstances,
                           RENDER_SHADOWS};
    const s_ray cameraRay = create_ray(camera, globalSize, pixelOffset);
    const s_surface surface = get_collision_normal_position(hit, &cameraRay, &scene);
    const float3 origin = surface.position + surface.normal * rayBias;
    const float3 lightAxis = unit(lightPosition - origin);

    uint2 seed = seeds[pixel];
    const uint count = samples_of_launch(startSample, shadowSamples);
    float lit = 0.0f;
    for (uint i = 0; i < count; ++i) {
        const s_polar polar = stratified_sample(startSample + i, shadowSamples, &seed);
        const float3 onDisc = random_uniform_circle(lightAxis, polar.bearing, polar.inward);
        const float3 toLight = lightPosition + onDisc * lightRadius - origin;
        const float reach = sqrt(dot(toLight, toLight));
        const s_ray ray = make_ray(origin, toLight / reach);
        lit += pass_fraction(&ray, &scene, reach, transparencySamples, &seed);
    }
    add_to_render_plane(outData + pixel, outSamples + pixel, count, lit,
                        distance(cameraRay.position, surface.position));
    seeds[pixel] = seed;
}
