#include "support/CraftedImages.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace voxtrel::test {
namespace {

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void AppendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    AppendBigEndian(png, uint32_t(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    AppendBigEndian(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

template <typename T>
void AppendLittle(std::vector<uint8_t>& out, T value) {
    uint8_t bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

void AppendText(std::vector<uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

void AppendAttribute(std::vector<uint8_t>& out, const ExrAttribute& attribute) {
    AppendText(out, attribute.name);
    AppendText(out, attribute.type);
    const int64_t size =
        attribute.statedSize >= 0 ? attribute.statedSize : int64_t(attribute.value.size());
    AppendLittle(out, int32_t(size));
    out.insert(out.end(), attribute.value.begin(), attribute.value.end());
}

std::vector<uint8_t> Box(int32_t width, int32_t height) {
    std::vector<uint8_t> box;
    for (int32_t value : {0, 0, width - 1, height - 1}) AppendLittle(box, value);
    return box;
}

template <typename... T>
std::vector<uint8_t> Values(T... values) {
    std::vector<uint8_t> out;
    (AppendLittle(out, values), ...);
    return out;
}

std::vector<uint8_t> HalfChannels() {
    std::vector<uint8_t> list;
    for (const char* name : {"A", "B", "G", "R"}) {
        AppendText(list, name);
        AppendLittle(list, int32_t{1});  // half
        AppendLittle(list, int32_t{0});  // linear flag and reserved bytes
        AppendLittle(list, int32_t{1});
        AppendLittle(list, int32_t{1});
    }
    list.push_back(0);
    return list;
}

}  // namespace

std::vector<uint8_t> MakeBlackPng(uint32_t width, uint32_t height, uint8_t bitDepth,
                                  uint8_t colourType) {
    const size_t rowBytes = 1 + (size_t(width) + 7) / 8;
    const std::vector<uint8_t> rows(rowBytes * height, 0);
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header.insert(header.end(), {bitDepth, colourType, 0, 0, 0});  // no interlacing
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return png;
}

std::vector<uint8_t> MakeExrFile(int32_t width, int32_t height, uint8_t compression,
                                 size_t fileSize, std::vector<ExrAttribute> extra) {
    constexpr uint32_t kTiled = 0x200;
    const bool tiled =
        std::ranges::any_of(extra, [](const ExrAttribute& a) { return a.name == "tiles"; });
    std::vector<uint8_t> file = Values(uint32_t{20000630}, uint32_t{2} | (tiled ? kTiled : 0));
    const std::vector<ExrAttribute> attributes = {
        {"channels", "chlist", HalfChannels()},
        {"compression", "compression", {compression}},
        {"dataWindow", "box2i", Box(width, height)},
        {"displayWindow", "box2i", Box(width, height)},
        {"lineOrder", "lineOrder", {0}},
        {"pixelAspectRatio", "float", Values(1.0f)},
        {"screenWindowCenter", "v2f", Values(0.0f, 0.0f)},
        {"screenWindowWidth", "float", Values(1.0f)},
    };
    for (const ExrAttribute& attribute : attributes) AppendAttribute(file, attribute);
    for (const ExrAttribute& attribute : extra) AppendAttribute(file, attribute);
    file.push_back(0);
    if (file.size() < fileSize) file.resize(fileSize, 0);
    return file;
}

}  // namespace voxtrel::test
