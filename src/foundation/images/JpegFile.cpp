/*
 * Compresses a bitmap to JPEG bytes in memory through libjpeg. Errors inside the library come back
 * as an exception, which becomes an empty result.
 */
#include "foundation/images/JpegFile.h"

// jpeglib.h uses FILE and size_t without declaring them.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cstdlib>

#include "foundation/ScopeExit.h"

namespace voxtrel {
namespace {

struct JpegError {};

// libjpeg requires that this handler does not return; its own default would end the process.
[[noreturn]] void OnError(j_common_ptr) {
    throw JpegError();
}

void Compress(jpeg_compress_struct& encoder, const Bitmap& bitmap, int quality) {
    encoder.image_width = JDIMENSION(bitmap.width);
    encoder.image_height = JDIMENSION(bitmap.height);
    encoder.input_components = Bitmap::kChannels;
    encoder.in_color_space = JCS_EXT_RGBA;
    // The defaults depend on the input colour space, so that is set first, and they reset the
    // quality, so that is set after.
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, quality, /*force_baseline=*/TRUE);

    jpeg_start_compress(&encoder, /*write_all_tables=*/TRUE);
    for (int y = 0; y < bitmap.height; ++y) {
        JSAMPROW row = const_cast<uint8_t*>(bitmap.Pixel(0, y));
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality) {
    jpeg_error_mgr errors{};
    jpeg_compress_struct encoder{};
    encoder.err = jpeg_std_error(&errors);
    errors.error_exit = OnError;

    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    // The library allocates the output buffer but leaves freeing it to the caller. The returned
    // vector copies the bytes before this runs.
    const ScopeExit release([&] {
        jpeg_destroy_compress(&encoder);
        std::free(bytes);
    });
    try {
        jpeg_create_compress(&encoder);
        jpeg_mem_dest(&encoder, &bytes, &size);
        Compress(encoder, bitmap, quality);
    } catch (const JpegError&) {
        return {};
    }
    return {bytes, bytes + size};
}

}  // namespace voxtrel
