/*
 * Saves finished cube maps as records in a cache file and uploads them again later. A record is a
 * stamp of everything the map depends on, then two image sizes, the internal format, the face size
 * and the pixels, level by level with six faces in each. Store writes that order and ReadCube
 * reads it, so the two change together, along with kRecordVersion. Find builds the stamp afresh
 * and takes a record only when it begins with the same bytes; whatever goes wrong there counts as
 * a miss.
 */
#include "render/textures/EnvironmentCache.h"

#include <algorithm>
#include <array>

#include "foundation/files/Bytes.h"
#include "foundation/files/Folders.h"
#include "foundation/files/Paths.h"
#include "foundation/log/Log.h"
#include "platform/system/Clock.h"
#include "platform/system/FileSystem.h"
#include "render/gl/GL.h"
#include "render/gl/GLError.h"
#include "render/gl/GLTextures.h"
#include "render/textures/SampleTable.h"

namespace voxtrel {
namespace {

constexpr const char* kCacheName = "environment_cache";
/// Leads each entry's name, which goes on with the file's path and its flags.
constexpr std::string_view kNamePrefix = "environment:";
/// Goes up whenever the filters, or the layout below, change what an entry holds. Version 1 kept
/// the maps of damaged files too, which would be taken without a word of what they lack.
constexpr uint32_t kRecordVersion = 2;
/// The picture itself, and below it the roughness levels that the filters fill.
constexpr int kLevelCount = kRoughnessLevels + 1;
/// More than any face that a driver can hold.
constexpr int kLargestFace = 1 << 15;

// The type serves both ways, for reading back and for uploading, so the bytes pass through
// unconverted in kind: four channels of one or of two bytes.
struct CubeFormat {
    GLenum internalFormat;
    GLenum type;
    size_t pixelBytes;
};

constexpr std::array kCubeFormats = {
    CubeFormat{GL_RGBA8, GL_UNSIGNED_BYTE, 4},
    CubeFormat{GL_RGBA16F, GL_HALF_FLOAT, 8},
};

// Null for a format that the cache does not keep; Store then declines the map and ReadCube rejects
// the record.
const CubeFormat* FindFormat(uint32_t internalFormat) {
    const auto found =
        std::ranges::find(kCubeFormats, GLenum(internalFormat), &CubeFormat::internalFormat);
    return found != kCubeFormats.end() ? &*found : nullptr;
}

// One face of one level. At a face size of 256, level 2 of GL_RGBA16F takes 64 * 64 * 8 = 32768
// bytes.
size_t GetLevelBytes(const CubeFormat& format, int faceSize, int level) {
    const size_t side = size_t(std::max(faceSize >> level, 1));
    return side * side * format.pixelBytes;
}

/// Pixels move between the driver and our memory, tightly packed, whatever buffer a frame left
/// bound; the state is put back afterwards.
class PixelTransferScope {
public:
    PixelTransferScope(GLenum bufferBinding, GLenum buffer, GLenum alignment)
        : buffer_(buffer), alignment_(alignment) {
        // Both values are read before they are changed. While a buffer is bound, OpenGL takes the
        // pixel pointer as an offset into it, so it must be unbound. Alignment 1 keeps rows free
        // of padding: one GL_RGBA8 pixel is 4 bytes, which an alignment of 8 would stretch to 8.
        glGetIntegerv(bufferBinding, &boundBuffer_);
        glGetIntegerv(alignment, &boundAlignment_);
        glBindBuffer(buffer, 0);
        glPixelStorei(alignment, 1);
    }
    ~PixelTransferScope() {
        glBindBuffer(buffer_, GLuint(boundBuffer_));
        glPixelStorei(alignment_, boundAlignment_);
    }
    // A copy would put the state back a second time, at some later moment.
    PixelTransferScope(const PixelTransferScope&) = delete;
    PixelTransferScope& operator=(const PixelTransferScope&) = delete;

private:
    GLenum buffer_, alignment_;
    GLint boundBuffer_ = 0, boundAlignment_ = 0;
};

// Such as "environment:sky.hdr_3" for flags of 3. The stamp is no part of the name, so a changed
// file still leads to the same entry.
std::string MakeName(const std::string& path, TextureFlags flags) {
    return std::string(kNamePrefix) + path + "_" + std::to_string(flags);
}

std::string GetDriverText() {
    const auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        // glGetString gives null on an error, and a string cannot be built from null.
        return std::string(value ? value : "");
    };
    return text(GL_VENDOR) + "|" + text(GL_RENDERER) + "|" + text(GL_VERSION);
}

/// Of a file as found on disk; zeros for none.
void WriteFileState(ByteWriter& writer, const std::string& file) {
    // A missing file is written as zeros and not left out, so the fields after it keep their
    // places, and a file that appears or vanishes changes the stamp.
    const platform::FileInfo info =
        file.empty() ? platform::FileInfo()
                     : platform::GetFileInfo(file).value_or(platform::FileInfo());
    writer.Write(info.size);
    writer.Write(info.modifiedMs);
}

/// Everything that the map was made from. An entry is current when it begins with these bytes.
std::vector<uint8_t> MakeStamp(const std::string& path, TextureFlags flags,
                               const TextureOptions& options, FolderListings& folders) {
    ByteWriter writer;
    writer.Write(kRecordVersion);
    WriteFileState(writer, folders.FindRegularFile(path));
    // The loader prefers such a file, when the flags ask for it.
    const std::string sibling = GetFolderOfPath(path) + GetPathStem(path) + ".dds";
    // A path that is a ".dds" itself would only name itself as its sibling, and its state is
    // already written.
    const bool mayUseSibling =
        (flags & (kTextureDraft | kTextureCompress)) && GetExtensionLower(path) != ".dds";
    WriteFileState(writer, mayUseSibling ? folders.FindRegularFile(sibling) : std::string());
    writer.Write(options.sizeLevel);
    writer.Write(options.maxAnisotropy);
    writer.Write(options.isAti);
    writer.Write(options.cpuFloatMipmaps);
    const std::string driver = GetDriverText();
    // The length keeps one driver text from passing for the start of a longer one. Find compares
    // only as many bytes as its own stamp has, so "4.6" would otherwise match a record of "4.6.1",
    // and the rest would be read from the wrong place.
    writer.Write(uint32_t(driver.size()));
    writer.WriteBytes(TextAsBytes(driver));
    return writer.Take();
}

std::optional<LoadedTexture> ReadCube(ByteReader& reader) {
    LoadedTexture cube;
    // Braces evaluate from left to right, so the width is read first, as Store writes it.
    cube.imageSize = {reader.Read<int32_t>(), reader.Read<int32_t>()};
    cube.uploadSize = {reader.Read<int32_t>(), reader.Read<int32_t>()};
    const CubeFormat* format = FindFormat(reader.Read<uint32_t>());
    const int faceSize = reader.Read<int32_t>();
    // Tested before the face size goes into any arithmetic or reaches the driver.
    if (reader.Failed() || !format || faceSize < 1 || faceSize > kLargestFace) return std::nullopt;

    size_t total = 0;
    for (int level = 0; level < kLevelCount; ++level) {
        total += GetLevelBytes(*format, faceSize, level) * kCubeFaceCount;
    }
    // The pixels must fill the rest of the record exactly. With that known before a texture is
    // made, the reads below add up to what is there.
    if (reader.Remaining() != total) return std::nullopt;

    cube.texture = GLTexture::Create();
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube.texture.Name());
    const PixelTransferScope transfer(GL_PIXEL_UNPACK_BUFFER_BINDING, GL_PIXEL_UNPACK_BUFFER,
                                      GL_UNPACK_ALIGNMENT);
    for (int level = 0; level < kLevelCount; ++level) {
        const int side = std::max(faceSize >> level, 1);
        for (int face = 0; face < kCubeFaceCount; ++face) {
            const ByteView bytes = reader.ReadBytes(GetLevelBytes(*format, faceSize, level));
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level,
                         GLint(format->internalFormat), side, side, 0, GL_RGBA, format->type,
                         bytes.data());
        }
    }
    // As the filters leave a map that they have made.
    SetClampedSampling(GL_TEXTURE_CUBE_MAP, GL_LINEAR);
    // The index of the last level uploaded, which is kLevelCount - 1; level 0 is the picture.
    UseMipLevels(GL_TEXTURE_CUBE_MAP, kRoughnessLevels);
    // A driver error, such as running out of memory for a face, turns the entry into a miss, and
    // the caller gets no half-filled map.
    if (CheckGLError("EnvironmentCache::Find", __LINE__)) return std::nullopt;
    return cube;
}

}  // namespace

EnvironmentCache::EnvironmentCache() : EnvironmentCache(MakeProductDataFolder() + kCacheName) {}

EnvironmentCache::EnvironmentCache(std::string path) {
    file_.SetFile(std::move(path), CacheFile::Access::ReadWrite);
}

std::optional<LoadedTexture> EnvironmentCache::Find(const std::string& path, TextureFlags flags,
                                                    const TextureOptions& options,
                                                    FolderListings& folders) {
    const double start = platform::GetTimeMs();
    const std::vector<uint8_t> stamp = MakeStamp(path, flags, options, folders);
    // A cube of another release, or of a file that has changed since, is passed over unread.
    const std::optional<CacheFile::Entry> entry =
        file_.Find(MakeName(path, flags), [&](ByteView record, double) {
            // The size comes first because std::equal is given no end for the record and would run
            // past a shorter one.
            return record.size() >= stamp.size() &&
                   std::equal(stamp.begin(), stamp.end(), record.begin());
        });
    if (!entry || !*entry) return std::nullopt;
    // Starts behind the matched stamp. The reader only views the entry's data, so the entry has to
    // stay alive until ReadCube is done.
    ByteReader reader(ByteView(entry->data).subspan(stamp.size()));
    std::optional<LoadedTexture> cube = ReadCube(reader);
    if (cube) LogMessage("Environment from the cache: %.2fms", platform::GetTimeMs() - start);
    return cube;
}

bool EnvironmentCache::Store(const std::string& path, TextureFlags flags,
                             const TextureOptions& options, const LoadedTexture& cube,
                             FolderListings& folders) {
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube.texture.Name());
    // The format and size are asked of the driver, not taken from the caller. Both stay 0 if the
    // queries fail, which the check below turns down.
    GLint internalFormat = 0, faceSize = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_TEXTURE_INTERNAL_FORMAT,
                             &internalFormat);
    glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_TEXTURE_WIDTH, &faceSize);
    const CubeFormat* format = FindFormat(uint32_t(internalFormat));
    if (!format || faceSize < 1) return false;

    ByteWriter writer;
    writer.WriteBytes(MakeStamp(path, flags, options, folders));
    // The picture's size goes before the uploaded one, as ReadCube expects.
    for (const TextureSize& size : {cube.imageSize, cube.uploadSize}) {
        writer.Write(size.width);
        writer.Write(size.height);
    }
    writer.Write(uint32_t(format->internalFormat));
    writer.Write(int32_t(faceSize));

    std::vector<uint8_t> level;
    const PixelTransferScope transfer(GL_PIXEL_PACK_BUFFER_BINDING, GL_PIXEL_PACK_BUFFER,
                                      GL_PACK_ALIGNMENT);
    for (int index = 0; index < kLevelCount; ++index) {
        // Six faces share this buffer in turn. glGetTexImage is not told its size, so it must
        // match the level exactly, which holds only with the alignment of 1 set above.
        level.resize(GetLevelBytes(*format, faceSize, index));
        for (int face = 0; face < kCubeFaceCount; ++face) {
            glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, index, GL_RGBA, format->type,
                          level.data());
            writer.WriteBytes(level);
        }
    }
    // Looked at before anything is written, so that pixels from a failed read never become an
    // entry.
    if (CheckGLError("EnvironmentCache::Store", __LINE__)) return false;
    if (file_.Write(MakeName(path, flags), writer.Bytes())) return true;
    LogMessage("The filtered environment of %s could not be kept in the cache", path.c_str());
    return false;
}

}  // namespace voxtrel
