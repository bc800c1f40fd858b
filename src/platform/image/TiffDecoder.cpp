/*
 * Recognises TIFF bytes in memory and decodes a picture of them through libtiff into a reduced
 * 8-bit RGBA bitmap. `DecodeTiff` wraps the bytes in a `Source`, opens libtiff on it through
 * callbacks, asks whether libtiff can give the samples as RGBA, and lets the budget weigh the
 * `Layout` before the pixel buffers are allocated. One of three readers then feeds rows, top
 * first, to an `ImageReducer`, and stops once the result is full. `Source` also collects libtiff's
 * errors, so it has to outlive the open file.
 */
#include "platform/image/TiffDecoder.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/ImageReducer.h"
#include "platform/system/Process.h"

namespace voxtrel::platform {
namespace {

constexpr uint8_t kLittleEndian[] = {'I', 'I'};
constexpr uint8_t kBigEndian[] = {'M', 'M'};
constexpr uint16_t kClassicVersion = 42;
// BigTIFF, whose offsets are 64 bits wide.
constexpr uint16_t kBigVersion = 43;
// `TIFFRGBAImageOK` writes its reason into a buffer that libtiff takes to be 1024 bytes; the log
// lines are cut to the same length.
constexpr size_t kMessageLength = 1024;

/// The bytes of the file, which libtiff reads through these callbacks.
struct Source {
    // A view only: the caller's bytes must stay in place until the file is closed.
    std::span<const uint8_t> bytes;
    // May lie past the end after a seek; `Read` then finds nothing left.
    uint64_t position = 0;
    std::string error;  ///< libtiff's last complaint.
};

tmsize_t Read(thandle_t handle, void* destination, tmsize_t size) {
    auto& source = *static_cast<Source*>(handle);
    // With 10 bytes and position 8, 2 are left; at position 15 the inner minimum gives 10, so that
    // the subtraction yields 0 instead of wrapping round.
    const uint64_t left =
        source.bytes.size() - std::min<uint64_t>(source.position, source.bytes.size());
    // A negative size becomes 0 before the cast, which would otherwise make it an enormous
    // unsigned number. A short count tells libtiff that the data ended.
    const auto count = tmsize_t(std::min<uint64_t>(uint64_t(std::max<tmsize_t>(size, 0)), left));
    std::memcpy(destination, source.bytes.data() + source.position, size_t(count));
    source.position += uint64_t(count);
    return count;
}

// The file is opened for reading; a count of 0 says that nothing was written.
tmsize_t Write(thandle_t, void*, tmsize_t) {
    return 0;
}

toff_t Seek(thandle_t handle, toff_t offset, int whence) {
    auto& source = *static_cast<Source*>(handle);
    const uint64_t base = whence == SEEK_CUR   ? source.position
                          : whence == SEEK_END ? source.bytes.size()
                                               : 0;
    // `toff_t` is unsigned, so a step back arrives as a wrapped number and the sum wraps back:
    // from 100, an offset of -4 gives 96.
    source.position = base + offset;
    return source.position;
}

// Nothing to release, since the caller owns the bytes; 0 reports success.
int Close(thandle_t) {
    return 0;
}

toff_t Size(thandle_t handle) {
    return static_cast<Source*>(handle)->bytes.size();
}

/// The bytes are in memory already: libtiff reads uncompressed and raw strips from them in place.
int Map(thandle_t handle, void** base, toff_t* size) {
    const auto& source = *static_cast<Source*>(handle);
    *base = const_cast<uint8_t*>(source.bytes.data());
    *size = source.bytes.size();
    // Nonzero says that the mapping worked; on 0 libtiff would fall back to `Read` and `Seek`.
    return 1;
}

void Unmap(thandle_t, void*, toff_t) {}

/// libtiff's complaints go to the debugger output, never to the terminal; the last error of a
/// file is kept for the line that says why it was left out.
int OnError(TIFF*, void* handle, const char* module, const char* format, va_list arguments) {
    char text[kMessageLength];
    std::vsnprintf(text, sizeof text, format, arguments);
    // Each error replaces the one before, and `DecodeTiff` quotes what remains.
    static_cast<Source*>(handle)->error = text;
    WriteDebugOutput(std::string("TIFF: ") + (module ? module : "") + ": " + text);
    // Nonzero marks the message as handled, which keeps libtiff from passing it on to the
    // process-wide handler and logging it twice.
    return 1;
}

// Leaves `Source::error` alone, so that a warning never takes the place of the error that explains
// a failure.
int OnWarning(TIFF*, void*, const char* module, const char* format, va_list arguments) {
    char text[kMessageLength];
    std::vsnprintf(text, sizeof text, format, arguments);
    WriteDebugOutput(std::string("TIFF warning: ") + (module ? module : "") + ": " + text);
    return 1;
}

/// Other readers of the process, such as the system's codecs, share libtiff's handlers for the
/// files that they open themselves.
void OnAnyError(const char* module, const char* format, va_list arguments) {
    char text[kMessageLength];
    std::vsnprintf(text, sizeof text, format, arguments);
    WriteDebugOutput(std::string("TIFF: ") + (module ? module : "") + ": " + text);
}

// The handlers belong to the whole process. The static's initialiser runs once, even when several
// threads decode their first file together.
void RouteLibraryMessages() {
    [[maybe_unused]] static const bool routed = [] {
        TIFFSetErrorHandler(OnAnyError);
        TIFFSetWarningHandler(OnAnyError);
        return true;
    }();
}

struct CloseTiff {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffFile = std::unique_ptr<TIFF, CloseTiff>;

// The options are needed only during the open call and are freed on return, whereas `source` is
// kept by the file as its handle. The result is null when libtiff rejects the file.
TiffFile Open(Source& source) {
    const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(
        TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), OnError, &source);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), OnWarning, &source);
    return TiffFile(TIFFClientOpenExt("picture", "r", &source, Read, Write, Seek, Close, Size, Map,
                                      Unmap, options.get()));
}

// `T` must be the exact type that libtiff stores for the tag, since it writes through an untyped
// variadic pointer: 16 bits for the sample tags, 32 for the sides. A tag that is absent and has no
// default leaves zero.
template <typename T>
T Field(TIFF* tiff, ttag_t tag) {
    T value{};
    TIFFGetFieldDefaulted(tiff, tag, &value);
    return value;
}

/// How the rows of the picture come out of libtiff.
struct Layout {
    int64_t width = 0, height = 0;
    bool scanlines = false;  ///< Grey or RGB of 8 bits, read a row at a time.
    bool tiled = false;
    uint32_t bandWidth = 0, bandRows = 0;  ///< A strip's or a tile's, for the others.
    uint16_t channels = 0;
    // A double, because the product of sides that a file merely claims could overflow an integer
    // before the budget sees it.
    double workingBytes = 0;
};

// Picks the files whose rows can be copied almost as they are. Others, such as palettes, 16-bit
// samples or separate planes, go through libtiff's RGBA conversion, which costs a whole band of
// memory.
bool IsPlainScanline(TIFF* tiff, uint16_t channels) {
    const auto photometric = Field<uint16_t>(tiff, TIFFTAG_PHOTOMETRIC);
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK && channels <= 2;
    const bool rgb = photometric == PHOTOMETRIC_RGB && (channels == 3 || channels == 4);
    // A fourth channel must be straight alpha, which is what the kept picture holds.
    uint16_t extraCount = 0;
    uint16_t* extras = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extras);
    // A file that declares no extra samples passes too; premultiplied or unspecified ones do not.
    const bool straight = extraCount == 0 || (extras && extras[0] == EXTRASAMPLE_UNASSALPHA);
    return !TIFFIsTiled(tiff) && (grey || rgb) && straight &&
           Field<uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE) == 8 &&
           Field<uint16_t>(tiff, TIFFTAG_PLANARCONFIG) == PLANARCONFIG_CONTIG &&
           Field<uint16_t>(tiff, TIFFTAG_SAMPLEFORMAT) == SAMPLEFORMAT_UINT;
}

Layout Describe(TIFF* tiff) {
    Layout layout;
    layout.width = Field<uint32_t>(tiff, TIFFTAG_IMAGEWIDTH);
    layout.height = Field<uint32_t>(tiff, TIFFTAG_IMAGELENGTH);
    layout.channels = Field<uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL);
    layout.scanlines = IsPlainScanline(tiff, layout.channels);
    layout.tiled = TIFFIsTiled(tiff);
    // A band's pixels as libtiff decodes them and as RGBA. The raw bytes are read where they lie,
    // and a scanline is decoded on its own, whatever the strip that holds it.
    const double chunkBytes = double(layout.tiled ? TIFFTileSize64(tiff) : TIFFStripSize64(tiff));
    if (layout.scanlines) {
        layout.workingBytes = double(TIFFScanlineSize64(tiff));
    } else if (layout.tiled) {
        layout.bandWidth = Field<uint32_t>(tiff, TIFFTAG_TILEWIDTH);
        layout.bandRows = Field<uint32_t>(tiff, TIFFTAG_TILELENGTH);
        // Mirrors the buffers of `ReadTiles`: one tile, one row of tiles, and libtiff's own
        // decoded tile. For a width of 1000 and tiles of 256 x 256 the first two take 262,144 and
        // 1,024,000 bytes. A change to those buffers belongs here too.
        layout.workingBytes = double(layout.bandWidth) * layout.bandRows * sizeof(uint32_t) +
                              double(layout.width) * layout.bandRows * Bitmap::kChannels +
                              chunkBytes;
    } else {
        layout.bandWidth = uint32_t(layout.width);
        // Without the tag libtiff gives 2^32 - 1, a single strip for the whole picture, which the
        // clamp brings down to the height. A 0 becomes 1, or the loop in `ReadStrips` would never
        // advance.
        layout.bandRows = std::clamp<uint32_t>(Field<uint32_t>(tiff, TIFFTAG_ROWSPERSTRIP), 1,
                                               uint32_t(layout.height));
        layout.workingBytes =
            double(layout.width) * layout.bandRows * sizeof(uint32_t) + chunkBytes;
    }
    return layout;
}

/// libtiff's RGBA is premultiplied; the kept picture's alpha is straight.
void StoreStraight(const uint32_t* abgr, uint8_t* rgba, int64_t width) {
    for (int64_t x = 0; x < width; ++x, rgba += kReducedChannels) {
        const uint32_t pixel = abgr[x];
        const uint32_t alpha = TIFFGetA(pixel);
        const uint32_t channels[] = {TIFFGetR(pixel), TIFFGetG(pixel), TIFFGetB(pixel)};
        for (int c = 0; c < 3; ++c) {
            // Divides the alpha out, rounding to nearest: 64 at alpha 128 gives (16320 + 64) / 128
            // = 128. Alpha 0 would divide by zero and 255 changes nothing, so both copy. A colour
            // greater than its alpha would pass 255, hence the minimum.
            rgba[c] = alpha == 0 || alpha == UINT8_MAX
                          ? uint8_t(channels[c])
                          : uint8_t(std::min<uint32_t>(
                                UINT8_MAX, (channels[c] * UINT8_MAX + alpha / 2) / alpha));
        }
        rgba[3] = uint8_t(alpha);
    }
}

bool ReadScanlines(TIFF* tiff, const Layout& layout, ImageReducer<uint8_t>& reducer) {
    std::vector<uint8_t> row(size_t(TIFFScanlineSize64(tiff)));
    const bool alpha = layout.channels == 2 || layout.channels == 4;
    // Also the index of the alpha sample, where there is one: 1 for grey, 3 for RGB.
    const int colours = alpha ? layout.channels - 1 : layout.channels;
    // An odd last row may never be read: 1001 rows halved once make 500, and the reducer is full
    // after row 1000.
    for (uint32_t y = 0; y < layout.height && !reducer.IsFull(); ++y) {
        if (TIFFReadScanline(tiff, row.data(), y) < 0) return false;
        uint8_t* out = reducer.Row().data();
        const uint8_t* in = row.data();
        for (int64_t x = 0; x < layout.width; ++x, in += layout.channels, out += kReducedChannels) {
            // Grey repeats its one sample in all three colours.
            for (int c = 0; c < 3; ++c) out[c] = in[colours == 1 ? 0 : c];
            out[3] = alpha ? in[colours] : UINT8_MAX;
        }
        reducer.AddRow();
    }
    return true;
}

/// libtiff fills a band from its bottom row up.
bool ReadStrips(TIFF* tiff, const Layout& layout, ImageReducer<uint8_t>& reducer) {
    std::vector<uint32_t> band(size_t(layout.width) * layout.bandRows);
    for (uint32_t top = 0; top < layout.height && !reducer.IsFull(); top += layout.bandRows) {
        if (!TIFFReadRGBAStrip(tiff, top, band.data())) return false;
        // The last strip may be short: 100 rows in strips of 32 leave 4 for the one at 96.
        const auto rows = uint32_t(std::min<int64_t>(layout.bandRows, layout.height - top));
        for (uint32_t y = 0; y < rows && !reducer.IsFull(); ++y) {
            // The flip counts from the rows really present: in that strip of 4, the top row is at
            // index 3.
            StoreStraight(&band[size_t(rows - 1 - y) * layout.width], reducer.Row().data(),
                          layout.width);
            reducer.AddRow();
        }
    }
    return true;
}

// The reducer takes whole rows, so a full row of tiles is put together in `band` before any of it
// is passed on.
bool ReadTiles(TIFF* tiff, const Layout& layout, ImageReducer<uint8_t>& reducer) {
    const uint32_t tileWidth = layout.bandWidth, tileRows = layout.bandRows;
    std::vector<uint32_t> tile(size_t(tileWidth) * tileRows);
    std::vector<uint8_t> band(size_t(layout.width) * tileRows * kReducedChannels);
    for (uint32_t top = 0; top < layout.height && !reducer.IsFull(); top += tileRows) {
        const auto rows = uint32_t(std::min<int64_t>(tileRows, layout.height - top));
        for (uint32_t left = 0; left < layout.width; left += tileWidth) {
            if (!TIFFReadRGBATile(tiff, left, top, tile.data())) return false;
            // Tiles are stored whole even where they overhang the picture: at a width of 1000 the
            // tile at 768 gives only 232 of its 256 columns.
            const auto columns = uint32_t(std::min<int64_t>(tileWidth, layout.width - left));
            for (uint32_t y = 0; y < rows; ++y) {
                // Unlike a short strip, a tile that overhangs the bottom still has its top row at
                // the end of the full tile, so the flip counts from `tileRows`, not `rows`.
                StoreStraight(&tile[size_t(tileRows - 1 - y) * tileWidth],
                              &band[(size_t(y) * layout.width + left) * kReducedChannels], columns);
            }
        }
        const size_t rowBytes = size_t(layout.width) * kReducedChannels;
        for (uint32_t y = 0; y < rows && !reducer.IsFull(); ++y) {
            std::copy_n(&band[y * rowBytes], rowBytes, reducer.Row().data());
            reducer.AddRow();
        }
    }
    return true;
}

/// libtiff's account of what it cannot give as 8-bit RGBA, such as "Sorry, can not handle images
/// with 64-bit samples", as a phrase of a line that names the picture.
std::string DescribeUnread(std::string_view account) {
    constexpr std::string_view kApology = "Sorry, ";
    if (account.starts_with(kApology)) account.remove_prefix(kApology.size());
    constexpr char kWhatIsRead[] = "save it as RGB or grey of 8 or 16 bits a channel";
    if (account.empty()) return std::string("its kind of TIFF is not read: ") + kWhatIsRead;
    return "its kind of TIFF is not read (libtiff: " + std::string(account) + "): " + kWhatIsRead;
}

}  // namespace

bool IsTiff(std::span<const uint8_t> bytes) {
    // The version check reads up to the fourth byte.
    if (bytes.size() < 4) return false;
    const bool little =
        std::equal(std::begin(kLittleEndian), std::end(kLittleEndian), bytes.begin());
    const bool big = std::equal(std::begin(kBigEndian), std::end(kBigEndian), bytes.begin());
    // The version is stored in the file's own byte order: `II` 2A 00 and `MM` 00 2A both give 42.
    // Bytes with neither mark are read as big-endian here and turned down below.
    const uint16_t version =
        little ? uint16_t(bytes[2] | bytes[3] << 8) : uint16_t(bytes[2] << 8 | bytes[3]);
    return (little || big) && (version == kClassicVersion || version == kBigVersion);
}

std::optional<Bitmap> DecodeTiff(std::span<const uint8_t> bytes, ImageBudget& budget,
                                 std::string* unread) {
    RouteLibraryMessages();
    // Declared ahead of the file, so that it is still there when `TIFFClose` calls back, also when
    // an exception unwinds.
    Source source{bytes};
    const auto refuse = [&](std::string reason) {
        budget.Refuse(std::move(reason));
        return std::optional<Bitmap>(Bitmap());
    };
    const auto undecodable = [&] {
        return refuse(source.error.empty() ? "it cannot be decoded"
                                           : "it cannot be decoded: " + source.error);
    };
    try {
        const TiffFile tiff = Open(source);
        if (!tiff) return undecodable();
        char unsupported[kMessageLength] = {};
        // Comes before the budget, so that a kind of file left to another reader is not refused
        // here. No value means "try elsewhere"; an empty bitmap means that the file is given up.
        if (!TIFFRGBAImageOK(tiff.get(), unsupported)) {
            if (unread) *unread = DescribeUnread(unsupported);
            return std::nullopt;
        }

        const Layout layout = Describe(tiff.get());
        if (!budget.AllowsSize(layout.width, layout.height)) return Bitmap();
        if (!budget.AllowsPicture(layout.width, layout.height, Bitmap::kChannels,
                                  layout.workingBytes)) {
            return Bitmap();
        }
        ImageReducer<uint8_t> reducer(int(layout.width), int(layout.height), budget.Halvings());
        const bool read = layout.scanlines ? ReadScanlines(tiff.get(), layout, reducer)
                          : layout.tiled   ? ReadTiles(tiff.get(), layout, reducer)
                                           : ReadStrips(tiff.get(), layout, reducer);
        // Rows already reduced are dropped: a picture that fails partway is refused as a whole.
        if (!read) return undecodable();
        return TakeImage<Bitmap>(reducer);
    } catch (const std::bad_alloc&) {
        return refuse(kNoMemoryForPicture);
    }
}

}  // namespace voxtrel::platform
