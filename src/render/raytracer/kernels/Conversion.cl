// Converts a frame to the host's depth. Built once for each OUTPUT_BPC.

#if OUTPUT_BPC == 32
#define BUFFER_TYPE float4
#define CONVERT(texel) (texel)
#elif OUTPUT_BPC == 16
// The host's 16-bit channels use 15 bits.
#define BUFFER_TYPE ushort4
#define CONVERT(texel) (convert_ushort4_sat((texel) * 65535.0f) / (ushort4)(2))
#else
#define BUFFER_TYPE uchar4
#define CONVERT(texel) convert_uchar4_sat((texel) * 255.0f)
#endif

constant sampler_t imageSampler =
    CLK_NORMALIZED_COORDS_FALSE | CLK_ADDRESS_CLAMP_TO_EDGE | CLK_FILTER_NEAREST;

kernel void output(read_only image2d_t inImage, global BUFFER_TYPE* outData) {
    const int2 at = (int2)(get_global_id(0), get_global_id(1));
    outData[at.y * get_global_size(0) + at.x] = CONVERT(read_imagef(inImage, imageSampler, at));
}
