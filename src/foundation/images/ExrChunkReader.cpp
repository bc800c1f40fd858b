#include "foundation/images/ExrChunkReader.h"

#include <Imath/half.h>
#include <openexr.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/image/ImageReducer.h"

namespace voxtrel {
namespace {

constexpr int kChannels = FloatImage::kChannels;
constexpr int kAlpha = 3;
constexpr int kFirstPart = 0;
constexpr int kFullResolution = 0;

/// Where each channel that we read goes in a pixel of RGBA.
constexpr std::pair<std::string_view, int> kTargets[] = {
    {"R", 0}, {"G", 1}, {"B", 2}, {"A", kAlpha}};
/// Luminance, read as grey where there is no colour: into R, and copied to G and B.
constexpr std::string_view kGrey = "Y";
/// Channels of chroma, which only the RGBA interface turns into colour.
constexpr std::string_view kChroma[] = {"RY", "BY"};
/// The core decodes these as the file was written. It has no decoder of its own for DWA, and its
/// B44 misplaces the samples of floats.
constexpr exr_compression_t kCoreCompressions[] = {EXR_COMPRESSION_NONE, EXR_COMPRESSION_RLE,
                                                   EXR_COMPRESSION_ZIPS, EXR_COMPRESSION_ZIP,
                                                   EXR_COMPRESSION_PIZ,  EXR_COMPRESSION_PXR24};

int TargetOf(std::string_view name, bool grey) {
    if (grey) return name == kGrey ? 0 : name == "A" ? kAlpha : -1;
    for (const auto& [channel, target] : kTargets) {
        if (name == channel) return target;
    }
    return -1;
}

/// The file's bytes, and how far any thread has read them.
struct Source {
    ByteView bytes;
    std::atomic<uint64_t> farthest = 0;
    std::mutex mutex;
    std::string error;  ///< The library's first complaint.
};

int64_t ReadBytes(exr_const_context_t, void* user, void* buffer, uint64_t size, uint64_t offset,
                  exr_stream_error_func_ptr_t) {
    auto& source = *static_cast<Source*>(user);
    if (offset >= source.bytes.size()) return -1;
    const uint64_t count = std::min<uint64_t>(size, source.bytes.size() - offset);
    std::memcpy(buffer, source.bytes.data() + offset, count);
    uint64_t farthest = source.farthest.load();
    while (offset + count > farthest &&
           !source.farthest.compare_exchange_weak(farthest, offset + count)) {
    }
    return int64_t(count);
}

int64_t SizeOf(exr_const_context_t, void* user) {
    return int64_t(static_cast<Source*>(user)->bytes.size());
}

void OnError(exr_const_context_t context, exr_result_t, const char* message) {
    void* user = nullptr;
    if (exr_get_user_data(context, &user) != EXR_ERR_SUCCESS || !user) return;
    auto& source = *static_cast<Source*>(user);
    const std::lock_guard lock(source.mutex);
    if (source.error.empty() && message) source.error = message;
}

/// Owns the library's view of the file.
class Context {
public:
    explicit Context(Source& source) {
        exr_context_initializer_t init = EXR_DEFAULT_CONTEXT_INITIALIZER;
        init.user_data = &source;
        init.read_fn = ReadBytes;
        init.size_fn = SizeOf;
        init.error_handler_fn = OnError;
        // Its buffers start as zeros, so that what a damaged chunk leaves out is the same on
        // every run.
        init.alloc_fn = [](size_t bytes) { return std::calloc(1, bytes); };
        init.free_fn = std::free;
        result_ = exr_start_read(&context_, "picture", &init);
    }
    ~Context() {
        if (context_) exr_finish(&context_);
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    exr_result_t Result() const { return result_; }
    exr_const_context_t Get() const { return context_; }

private:
    exr_context_t context_ = nullptr;
    exr_result_t result_;
};

/// One sample of a decoded chunk, stored as the file stores it.
float SampleAt(const uint8_t* at, uint16_t type) {
    if (type == EXR_PIXEL_HALF) {
        uint16_t bits = 0;
        std::memcpy(&bits, at, sizeof bits);
        Imath::half half;
        half.setBits(bits);
        return float(half);
    }
    if (type == EXR_PIXEL_FLOAT) {
        float sample = 0;
        std::memcpy(&sample, at, sizeof sample);
        return sample;
    }
    uint32_t sample = 0;
    std::memcpy(&sample, at, sizeof sample);
    return float(sample);
}

/// One thread's decoding of chunk after chunk, its buffers kept from one to the next. The library
/// reads and decompresses a chunk, and checks that it holds what its header says; the samples are
/// taken out of it here, each within its bounds, whatever a damaged header claims.
class ChunkDecoder {
public:
    ChunkDecoder(exr_const_context_t context, bool grey) : context_(context), grey_(grey) {}
    ~ChunkDecoder() {
        if (initialized_) exr_decoding_destroy(context_, &pipeline_);
    }
    ChunkDecoder(const ChunkDecoder&) = delete;
    ChunkDecoder& operator=(const ChunkDecoder&) = delete;

    /// Decodes the chunk into RGBA floats whose first is that of the chunk's top left pixel, with
    /// `lineFloats` from one row to the next.
    bool Decode(const exr_chunk_info_t& chunk, float* first, int64_t lineFloats) {
        exr_result_t result =
            initialized_ ? exr_decoding_update(context_, kFirstPart, &chunk, &pipeline_)
                         : exr_decoding_initialize(context_, kFirstPart, &chunk, &pipeline_);
        initialized_ = initialized_ || result == EXR_ERR_SUCCESS;
        if (result != EXR_ERR_SUCCESS) return false;
        for (int16_t c = 0; c < pipeline_.channel_count; ++c) {
            pipeline_.channels[c].decode_to_ptr = nullptr;
        }
        result = exr_decoding_choose_default_routines(context_, kFirstPart, &pipeline_);
        if (pipeline_.decompress_fn && pipeline_.decompress_fn != ClearThenDecompress) {
            decompress_ = pipeline_.decompress_fn;
            pipeline_.decompress_fn = ClearThenDecompress;
            pipeline_.decoding_user_data = this;
        }
        return result == EXR_ERR_SUCCESS &&
               exr_decoding_run(context_, kFirstPart, &pipeline_) == EXR_ERR_SUCCESS &&
               Unpack(first, lineFloats);
    }

private:
    using Decompress = exr_result_t (*)(exr_decode_pipeline_t*);

    /// Some decompressors leave the end of the buffer as the last chunk left it when the data
    /// runs short: that end is zero.
    static exr_result_t ClearThenDecompress(exr_decode_pipeline_t* pipeline) {
        if (pipeline->unpacked_buffer && pipeline->unpacked_buffer != pipeline->packed_buffer) {
            std::memset(pipeline->unpacked_buffer, 0, pipeline->unpacked_alloc_size);
        }
        return static_cast<ChunkDecoder*>(pipeline->decoding_user_data)->decompress_(pipeline);
    }

    /// Each line holds the samples of one channel after another, in the order of the list.
    bool Unpack(float* first, int64_t lineFloats) const {
        const exr_chunk_info_t& chunk = pipeline_.chunk;
        const bool inPlace = pipeline_.unpacked_buffer == pipeline_.packed_buffer;
        const auto* bytes = static_cast<const uint8_t*>(pipeline_.unpacked_buffer);
        const uint64_t size =
            std::min<uint64_t>(chunk.unpacked_size, inPlace ? pipeline_.packed_alloc_size
                                                            : pipeline_.unpacked_alloc_size);
        if (!bytes || size < chunk.unpacked_size) return false;
        uint64_t offset = 0;
        for (int32_t y = 0; y < chunk.height; ++y) {
            float* row = first + y * lineFloats;
            for (int16_t c = 0; c < pipeline_.channel_count; ++c) {
                const exr_coding_channel_info_t& channel = pipeline_.channels[c];
                const uint64_t length = uint64_t(std::max(channel.width, 0)) *
                                        uint64_t(std::max<int8_t>(channel.bytes_per_element, 0));
                if (channel.width != chunk.width || channel.height != chunk.height ||
                    offset + length > size) {
                    return false;
                }
                const int target = TargetOf(channel.channel_name, grey_);
                for (int32_t x = 0; target >= 0 && x < channel.width; ++x) {
                    row[x * kChannels + target] =
                        SampleAt(bytes + offset + uint64_t(x) * channel.bytes_per_element,
                                 channel.data_type);
                }
                offset += length;
            }
        }
        return offset == chunk.unpacked_size;
    }

    exr_const_context_t context_;
    bool grey_;
    exr_decode_pipeline_t pipeline_ = EXR_DECODE_PIPELINE_INITIALIZER;
    Decompress decompress_ = nullptr;
    bool initialized_ = false;
};

/// Whether every channel is one that this reads as it stands, or one that it leaves out.
bool ReadsAllChannels(const exr_attr_chlist_t& channels) {
    for (int i = 0; i < channels.num_channels; ++i) {
        const exr_attr_chlist_entry_t& channel = channels.entries[i];
        const std::string_view name(channel.name.str, size_t(channel.name.length));
        if (std::ranges::find(kChroma, name) != std::end(kChroma)) return false;
        if (channel.x_sampling != 1 || channel.y_sampling != 1) return false;
    }
    return true;
}

bool HasGreyOnly(const exr_attr_chlist_t& channels) {
    bool grey = false, colour = false;
    for (int i = 0; i < channels.num_channels; ++i) {
        const std::string_view name(channels.entries[i].name.str,
                                    size_t(channels.entries[i].name.length));
        grey |= name == kGrey;
        colour |= name == "R" || name == "G" || name == "B";
    }
    return grey && !colour;
}

/// Runs `work(index, decoder)` for each index below `count` on up to `threads` threads, each with
/// a decoder of its own; a thread that will not start leaves its share to this one. False when any
/// work fails.
template <class Work>
bool RunSideBySide(std::deque<ChunkDecoder>& decoders, int count, Work work) {
    const int workers = int(decoders.size());
    std::atomic<bool> failed = false;
    const auto share = [&](int worker) {
        for (int i = worker; i < count && !failed; i += workers) {
            if (!work(i, decoders[size_t(worker)])) failed = true;
        }
    };
    std::vector<std::thread> threads;
    int worker = 1;
    for (; worker < std::min(workers, count); ++worker) {
        try {
            threads.emplace_back(share, worker);
        } catch (const std::system_error&) {
            break;
        }
    }
    share(0);
    for (; worker < std::min(workers, count); ++worker) share(worker);
    for (std::thread& thread : threads) thread.join();
    return !failed;
}

/// The rows of a band, made whole where the file says nothing, in turn into the reduction.
class Band {
public:
    Band(int64_t width, int64_t rows, bool grey)
        : width_(width), grey_(grey), pixels_(size_t(width * rows) * kChannels) {}

    float* Pixel(int64_t x, int64_t y) { return &pixels_[size_t(y * width_ + x) * kChannels]; }
    int64_t LineFloats() const { return width_ * kChannels; }

    /// What no chunk fills is black and opaque, the same on every run.
    void Clear() {
        for (size_t i = 0; i < pixels_.size(); i += kChannels) {
            std::fill_n(&pixels_[i], kAlpha, 0.0f);
            pixels_[i + kAlpha] = 1.0f;
        }
    }

    void Give(int64_t rows, platform::ImageReducer<float>& reducer) {
        for (int64_t y = 0; y < rows && !reducer.IsFull(); ++y) {
            float* row = Pixel(0, y);
            if (grey_) {
                for (int64_t x = 0; x < width_; ++x) {
                    std::fill_n(row + x * kChannels + 1, 2, row[x * kChannels]);
                }
            }
            std::copy_n(row, width_ * kChannels, reducer.Row().data());
            reducer.AddRow();
        }
    }

private:
    int64_t width_;
    bool grey_;
    std::vector<float> pixels_;
};

/// The threads start anew for each band, which holds a chunk for each of them, and more where
/// that is less than a few rows of a large picture: chunks of one line come in bands of many.
int64_t CountBandRows(int64_t width, int64_t chunkRows, size_t threads) {
    const int64_t rows = chunkRows * int64_t(threads);
    const int64_t chunks =
        std::max<int64_t>(1, kExrBandPixels / std::max<int64_t>(1, width * rows));
    return rows * chunks;
}

struct Window {
    int64_t left, top, width, height;
};

bool ReadScanlines(exr_const_context_t context, const Window& window, Band& band, int64_t bandRows,
                   int64_t chunkRows, std::deque<ChunkDecoder>& decoders,
                   platform::ImageReducer<float>& reducer, const std::function<void()>& advance) {
    for (int64_t top = 0; top < window.height && !reducer.IsFull(); top += bandRows) {
        const int64_t rows = std::min(bandRows, window.height - top);
        band.Clear();
        const int chunks = int((rows + chunkRows - 1) / chunkRows);
        const bool read = RunSideBySide(decoders, chunks, [&](int i, ChunkDecoder& decoder) {
            exr_chunk_info_t chunk;
            const int64_t first = top + i * chunkRows;
            return exr_read_scanline_chunk_info(context, kFirstPart, int(window.top + first),
                                                &chunk) == EXR_ERR_SUCCESS &&
                   chunk.start_y == window.top + first && chunk.width == window.width &&
                   chunk.height <= chunkRows && first + chunk.height <= window.height &&
                   decoder.Decode(chunk, band.Pixel(0, first - top), band.LineFloats());
        });
        if (!read) return false;
        band.Give(rows, reducer);
        advance();
    }
    return true;
}

bool ReadTiles(exr_const_context_t context, const Window& window, Band& band, int64_t tileWidth,
               int64_t tileRows, std::deque<ChunkDecoder>& decoders,
               platform::ImageReducer<float>& reducer, const std::function<void()>& advance) {
    const int across = int((window.width + tileWidth - 1) / tileWidth);
    for (int64_t top = 0, row = 0; top < window.height && !reducer.IsFull();
         top += tileRows, ++row) {
        band.Clear();
        const bool read = RunSideBySide(decoders, across, [&](int column, ChunkDecoder& decoder) {
            exr_chunk_info_t chunk;
            return exr_read_tile_chunk_info(context, kFirstPart, column, int(row), kFullResolution,
                                            kFullResolution, &chunk) == EXR_ERR_SUCCESS &&
                   chunk.start_x == column && chunk.start_y == row && chunk.width <= tileWidth &&
                   chunk.height <= tileRows && column * tileWidth + chunk.width <= window.width &&
                   decoder.Decode(chunk, band.Pixel(column * tileWidth, 0), band.LineFloats());
        });
        if (!read) return false;
        band.Give(std::min(tileRows, window.height - top), reducer);
        advance();
    }
    return true;
}

std::string Describe(exr_result_t result, Source& source) {
    const std::lock_guard lock(source.mutex);
    return source.error.empty() ? exr_get_default_error_message(result) : source.error;
}

}  // namespace

std::optional<FloatImage> ReadExrChunks(ByteView bytes, int halvings, int threads,
                                        const ReadUpTo& readUpTo, std::string& failure) {
    Source source{bytes};
    const Context context(source);
    exr_result_t result = context.Result();
    exr_storage_t storage = EXR_STORAGE_LAST_TYPE;
    exr_attr_box2i_t box{};
    const exr_attr_chlist_t* channels = nullptr;
    exr_compression_t compression = EXR_COMPRESSION_LAST_TYPE;
    if (result == EXR_ERR_SUCCESS) result = exr_get_storage(context.Get(), kFirstPart, &storage);
    if (result == EXR_ERR_SUCCESS) {
        result = exr_get_compression(context.Get(), kFirstPart, &compression);
    }
    if (result == EXR_ERR_SUCCESS) result = exr_get_data_window(context.Get(), kFirstPart, &box);
    if (result == EXR_ERR_SUCCESS) result = exr_get_channels(context.Get(), kFirstPart, &channels);
    if (result != EXR_ERR_SUCCESS) {
        failure = Describe(result, source);
        return FloatImage();
    }
    const bool tiled = storage == EXR_STORAGE_TILED;
    if ((!tiled && storage != EXR_STORAGE_SCANLINE) || !ReadsAllChannels(*channels) ||
        std::ranges::find(kCoreCompressions, compression) == std::end(kCoreCompressions)) {
        return std::nullopt;
    }

    const Window window{box.min.x, box.min.y, int64_t{box.max.x} - box.min.x + 1,
                        int64_t{box.max.y} - box.min.y + 1};
    // The library reads the table of chunks, and mends a damaged one, when it is first asked for
    // a chunk: on this thread, so that the threads find one table.
    exr_chunk_info_t firstChunk;
    result = tiled
                 ? exr_read_tile_chunk_info(context.Get(), kFirstPart, 0, 0, kFullResolution,
                                            kFullResolution, &firstChunk)
                 : exr_read_scanline_chunk_info(context.Get(), kFirstPart, box.min.y, &firstChunk);
    if (result != EXR_ERR_SUCCESS) {
        failure = Describe(result, source);
        return FloatImage();
    }
    platform::ImageReducer<float> reducer(int(window.width), int(window.height), halvings);
    const bool grey = HasGreyOnly(*channels);
    std::deque<ChunkDecoder> decoders;
    for (int i = 0; i < std::max(threads, 1); ++i) decoders.emplace_back(context.Get(), grey);
    const auto advance = [&] { readUpTo(size_t(source.farthest.load())); };

    bool read = false;
    if (tiled) {
        uint32_t tileWidth = 0, tileRows = 0;
        exr_tile_level_mode_t levels{};
        exr_tile_round_mode_t rounding{};
        result = exr_get_tile_descriptor(context.Get(), kFirstPart, &tileWidth, &tileRows, &levels,
                                         &rounding);
        if (result == EXR_ERR_SUCCESS) {
            Band band(window.width, tileRows, grey);
            read = ReadTiles(context.Get(), window, band, tileWidth, tileRows, decoders, reducer,
                             advance);
        }
    } else {
        int32_t chunkRows = 0;
        result = exr_get_scanlines_per_chunk(context.Get(), kFirstPart, &chunkRows);
        if (result == EXR_ERR_SUCCESS && chunkRows > 0) {
            const int64_t bandRows = CountBandRows(window.width, chunkRows, decoders.size());
            Band band(window.width, std::min(bandRows, window.height), grey);
            read = ReadScanlines(context.Get(), window, band, bandRows, chunkRows, decoders,
                                 reducer, advance);
        }
    }
    if (!read) {
        failure = Describe(result == EXR_ERR_SUCCESS ? EXR_ERR_CORRUPT_CHUNK : result, source);
        return FloatImage();
    }
    return platform::TakeImage<FloatImage>(reducer);
}

}  // namespace voxtrel
