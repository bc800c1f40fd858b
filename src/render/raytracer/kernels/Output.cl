float visibility(float sum, ushort samples, float intensity, float gamma) {
    if (samples == 0) return 1.0f;
    // Relaxed maths leaves a power of zero undefined.
    const float shaped = sum > 0.0f ? pow(sum / samples, gamma) : gamma == 0.0f ? 1.0f : 0.0f;
    return shaped * intensity + (1.0f - intensity);
}

// Ends a pass: turns the sums of both depth layers into visibilities.
kernel void output(global float4* outData, global const ushort2* outSamples, int2 globalSize,
                   float intensity, float gamma) {
    const size_t pixel = get_global_id(1) * globalSize.x + get_global_id(0);
    const ushort2 samples = outSamples[pixel];
    float4 value = outData[pixel];
    value.x = visibility(value.x, samples.x, intensity, gamma);
    value.z = visibility(value.z, samples.y, intensity, gamma);
    outData[pixel] = value;
}
