#include "c4d/file/BaseBitmap.h"

// jpeglib.h needs FILE and size_t declared.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <csetjmp>

#include "platform/image/ImageLimits.h"

namespace c4d {

namespace {

constexpr uint64_t kMaxPixels = 4096 * 4096;
// This keeps the work in proportion to the file.
constexpr uint64_t kMaxPixelsPerByte = voxtrel::platform::kMostPixelsPerByte;
constexpr int kMaxScans = voxtrel::platform::kMostJpegScans;

/// Runs libjpeg over an image without keeping the pixels. The library reports errors through a
/// handler that must not return, hence the long jump; nothing between owns anything.
class JpegCheck {
public:
    JpegCheck() {
        decoder_.err = jpeg_std_error(&errors_);
        decoder_.client_data = this;
        errors_.error_exit = Abandon;
        errors_.output_message = [](j_common_ptr) {};
        progress_.progress_monitor = [](j_common_ptr common) {
            if (Of(common).decoder_.input_scan_number > kMaxScans) Abandon(common);
        };
    }
    ~JpegCheck() { jpeg_destroy_decompress(&decoder_); }

    bool Decode(std::span<const uint8_t> bytes) {
        if (setjmp(escape_) != 0) return false;
        jpeg_create_decompress(&decoder_);
        decoder_.progress = &progress_;
        jpeg_mem_src(&decoder_, bytes.data(), bytes.size());
        jpeg_read_header(&decoder_, TRUE);

        const uint64_t pixels = uint64_t{decoder_.image_width} * decoder_.image_height;
        if (pixels > kMaxPixels || pixels > bytes.size() * kMaxPixelsPerByte) return false;

        decoder_.scale_denom = 8;  // reads every coefficient, but computes one pixel a block
        jpeg_start_decompress(&decoder_);
        const JSAMPARRAY row =
            decoder_.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&decoder_), JPOOL_IMAGE,
                                       decoder_.output_width * decoder_.output_components, 1);
        while (decoder_.output_scanline < decoder_.output_height) {
            jpeg_read_scanlines(&decoder_, row, 1);
        }
        return true;
    }

    int32_t Width() const { return decoder_.image_width; }
    int32_t Height() const { return decoder_.image_height; }

private:
    static JpegCheck& Of(j_common_ptr common) {
        return *static_cast<JpegCheck*>(common->client_data);
    }
    [[noreturn]] static void Abandon(j_common_ptr common) { std::longjmp(Of(common).escape_, 1); }

    jpeg_decompress_struct decoder_{};
    jpeg_error_mgr errors_{};
    jpeg_progress_mgr progress_{};
    std::jmp_buf escape_;
};

}  // namespace

bool BaseBitmap::LoadJpeg(std::span<const uint8_t> bytes) {
    JpegCheck check;
    if (!check.Decode(bytes)) return false;
    *this = {check.Width(), check.Height(), {bytes.begin(), bytes.end()}};
    return true;
}

}  // namespace c4d
