#include "platform/image/JpegDecoder.h"

// jpeglib.h uses FILE and size_t without declaring them.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/image/ImageReducer.h"
#include "platform/system/Process.h"

namespace voxtrel::platform {
namespace {

/// The byte after 0xFF, which begins every marker.
enum Marker : uint8_t {
    kStuffedZero = 0x00,  ///< No marker: a 0xFF byte of coded data.
    kTemporary = 0x01,
    kFirstRestart = 0xD0,
    kLastRestart = 0xD7,
    kStartOfImage = 0xD8,
    kEndOfImage = 0xD9,
    kStartOfScan = 0xDA,
    kMarkerStart = 0xFF,
};
/// libjpeg computes a pixel for each 1, 2, 4 or 8 a side.
constexpr int kMostDctHalvings = 3;
constexpr int kCmykChannels = 4;
static_assert(kMostJpegScans == 100, "the refusal names the limit");
constexpr char kTooManyScans[] = "it has more than the 100 scans that a JPEG may have";

/// libjpeg's own account of what stopped it, as a phrase of a line that names the picture.
struct JpegError {
    std::string reason;
};
struct TooManyScans {};

[[noreturn]] void OnError(j_common_ptr common) {
    if (common->err->msg_code == JERR_OUT_OF_MEMORY) throw std::bad_alloc();
    char text[JMSG_LENGTH_MAX];
    common->err->format_message(common, text);
    throw JpegError{std::string("it cannot be decoded: ") + text};
}

/// Warnings of damaged data go to the log; the picture is still decoded.
void OnMessage(j_common_ptr common) {
    char text[JMSG_LENGTH_MAX];
    common->err->format_message(common, text);
    WriteDebugOutput(std::string("JPEG: ") + text);
}

/// The second wall behind `CountJpegScans`: libjpeg counts the scans as it reads them.
void OnProgress(j_common_ptr common) {
    const auto* decoder = reinterpret_cast<j_decompress_ptr>(common);
    if (decoder->input_scan_number > kMostJpegScans) throw TooManyScans();
}

bool IsRestart(uint8_t marker) {
    return marker >= kFirstRestart && marker <= kLastRestart;
}

/// From the start of entropy-coded data to the marker that ends it: in the data, a marker byte
/// is followed by a stuffed zero or a restart marker.
size_t SkipEntropyData(std::span<const uint8_t> bytes, size_t at) {
    while (at + 1 < bytes.size()) {
        const void* found = std::memchr(bytes.data() + at, kMarkerStart, bytes.size() - at - 1);
        if (!found) return bytes.size();
        at = size_t(static_cast<const uint8_t*>(found) - bytes.data());
        const uint8_t next = bytes[at + 1];
        if (next != kStuffedZero && !IsRestart(next)) return at;
        at += 2;
    }
    return bytes.size();
}

/// Owns libjpeg's decoder, which reports errors by throwing.
class Decoder {
public:
    explicit Decoder(std::span<const uint8_t> bytes) {
        decoder_.err = jpeg_std_error(&errors_);
        errors_.error_exit = OnError;
        errors_.output_message = OnMessage;
        standardEmit_ = errors_.emit_message;
        errors_.emit_message = OnEmit;
        progress_.progress_monitor = OnProgress;
        jpeg_create_decompress(&decoder_);
        decoder_.client_data = this;
        decoder_.progress = &progress_;
        jpeg_mem_src(&decoder_, bytes.data(), bytes.size());
    }
    ~Decoder() { jpeg_destroy_decompress(&decoder_); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    jpeg_decompress_struct* operator->() { return &decoder_; }
    jpeg_decompress_struct* Get() { return &decoder_; }

    /// A progressive picture keeps all its coefficients until its last scan.
    double CoefficientBytes() {
        if (!jpeg_has_multiple_scans(&decoder_)) return 0;
        double bytes = 0;
        for (int i = 0; i < decoder_.num_components; ++i) {
            const jpeg_component_info& component = decoder_.comp_info[i];
            bytes += double(component.width_in_blocks) * component.height_in_blocks * DCTSIZE2 *
                     sizeof(JCOEF);
        }
        return bytes;
    }

    /// Whether the data ran out before the picture did.
    bool EndedEarly() const { return endedEarly_; }

private:
    /// The source warns once it has no more data, and then feeds the decoder an end of image. The
    /// decoder reads ahead, so that only a block that then wants bits which are not there makes the
    /// picture shorter than its file claims: a file that lacks no more than its last marker is
    /// whole.
    static void OnEmit(j_common_ptr common, int level) {
        auto* self = static_cast<Decoder*>(common->client_data);
        if (level < 0) {
            const int code = common->err->msg_code;
            if (code == JWRN_JPEG_EOF) self->dataEnded_ = true;
            if (code == JWRN_HIT_MARKER && self->dataEnded_) self->endedEarly_ = true;
        }
        self->standardEmit_(common, level);
    }

    jpeg_decompress_struct decoder_{};
    jpeg_error_mgr errors_{};
    jpeg_progress_mgr progress_{};
    void (*standardEmit_)(j_common_ptr, int) = nullptr;
    bool dataEnded_ = false;
    bool endedEarly_ = false;
};

bool IsCmyk(J_COLOR_SPACE space) {
    return space == JCS_CMYK || space == JCS_YCCK;
}

/// Adobe's files store CMYK inverted, as nearly all CMYK JPEGs do.
void CmykToRgba(const uint8_t* cmyk, uint8_t* rgba, int width) {
    for (int x = 0; x < width; ++x, cmyk += kCmykChannels, rgba += kReducedChannels) {
        const int black = cmyk[3];
        for (int c = 0; c < 3; ++c) rgba[c] = uint8_t(cmyk[c] * black / UINT8_MAX);
        rgba[3] = UINT8_MAX;
    }
}

Bitmap Decode(Decoder& decoder, size_t byteCount, bool cut, ImageBudget& budget) {
    jpeg_read_header(decoder.Get(), TRUE);
    const int64_t width = decoder->image_width, height = decoder->image_height;
    if (!budget.AllowsSize(width, height)) return {};
    // Huffman codes spend a bit on a block at the least. Arithmetic codes of a flat picture spend
    // next to nothing, so that a whole file of them is weighed only by what it decodes into; one
    // that ends inside its coded data is held to the rule of Huffman codes.
    const bool heldByItsBytes = !decoder->arith_code || cut;
    if (heldByItsBytes && width * height > int64_t(byteCount) * kMostPixelsPerByte) {
        budget.Refuse(kClaimPastTheBytes);
        return {};
    }
    // A few rows for the halving, beside the coefficients.
    const double rowBytes = double(width) * kCmykChannels * 4;
    if (!budget.AllowsPicture(width, height, Bitmap::kChannels,
                              decoder.CoefficientBytes() + rowBytes)) {
        return {};
    }

    const int halvings = budget.Halvings();
    const int dctHalvings = std::min(halvings, kMostDctHalvings);
    const bool cmyk = IsCmyk(decoder->jpeg_color_space);
    decoder->scale_num = 1;
    decoder->scale_denom = 1u << dctHalvings;
    decoder->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    decoder->mem->max_memory_to_use = long(std::min<uint64_t>(budget.Bytes(), LONG_MAX));
    jpeg_start_decompress(decoder.Get());

    // libjpeg rounds a reduced side up, and a halving rounds it down.
    ImageReducer<uint8_t> reducer(int(width >> dctHalvings), int(height >> dctHalvings),
                                  halvings - dctHalvings);
    const int rowWidth = int(width >> dctHalvings);
    std::vector<uint8_t> row(size_t(decoder->output_width) * decoder->output_components);
    while (decoder->output_scanline < decoder->output_height && !reducer.IsFull()) {
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(decoder.Get(), rows, 1);
        uint8_t* out = reducer.Row().data();
        if (cmyk) {
            CmykToRgba(row.data(), out, rowWidth);
        } else {
            std::copy_n(row.data(), size_t(rowWidth) * kReducedChannels, out);
        }
        reducer.AddRow();
    }

    // libjpeg draws the blocks past the end of the data as flat ones.
    if (decoder.EndedEarly()) budget.NoteDamage(kFileEndsEarly);
    return TakeImage<Bitmap>(reducer);
}

}  // namespace

bool IsJpeg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == kMarkerStart && bytes[1] == kStartOfImage &&
           bytes[2] == kMarkerStart;
}

JpegMarkers WalkJpegMarkers(std::span<const uint8_t> bytes, int most) {
    JpegMarkers markers;
    for (size_t at = 2; at + 1 < bytes.size() && markers.scans <= most;) {
        // libjpeg, too, passes over what lies between segments, and over fill bytes.
        if (bytes[at] != kMarkerStart || bytes[at + 1] == kMarkerStart) {
            ++at;
            continue;
        }
        const uint8_t marker = bytes[at + 1];
        if (marker == kEndOfImage) return markers;
        if (marker == kTemporary || IsRestart(marker) || marker == kStuffedZero) {
            at += 2;
            continue;
        }
        if (at + 4 > bytes.size()) break;
        const size_t length = size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        at += 2 + length;
        if (marker == kStartOfScan) {
            ++markers.scans;
            at = SkipEntropyData(bytes, at);
        }
    }
    markers.cut = markers.scans <= most;
    return markers;
}

int CountJpegScans(std::span<const uint8_t> bytes, int most) {
    return WalkJpegMarkers(bytes, most).scans;
}

Bitmap DecodeJpeg(std::span<const uint8_t> bytes, ImageBudget& budget) {
    if (!IsJpeg(bytes)) return {};
    const JpegMarkers markers = WalkJpegMarkers(bytes, kMostJpegScans);
    if (markers.scans > kMostJpegScans) {
        budget.Refuse(kTooManyScans);
        return {};
    }
    try {
        Decoder decoder(bytes);
        return Decode(decoder, bytes.size(), markers.cut, budget);
    } catch (const TooManyScans&) {
        budget.Refuse(kTooManyScans);
        return {};
    } catch (const JpegError& error) {
        budget.Refuse(error.reason);
        return {};
    } catch (const std::bad_alloc&) {
        budget.Refuse(kNoMemoryForPicture);
        return {};
    }
}

}  // namespace voxtrel::platform
