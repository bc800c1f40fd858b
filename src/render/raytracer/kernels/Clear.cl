// Starts a pass: no visibility and no samples, and a distance that marks both depth layers as empty.
kernel void clear(global float4* outData, global ushort2* outSamples, int2 globalSize) {
    const size_t pixel = get_global_id(1) * globalSize.x + get_global_id(0);
    outData[pixel] = (float4)(0.0f, -100000.0f, 0.0f, -100000.0f);
    outSamples[pixel] = (ushort2)(0);
}
