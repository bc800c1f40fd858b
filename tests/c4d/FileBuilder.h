/*
 * Appends tagged values to one growing byte vector, so the order of calls is the order of the
 * bytes. Small writers such as Int and Vector put a tag before an untagged payload, Begin and End
 * bracket a chunk, and the node, tag and animation writers are built from these. Nested content
 * comes in as a callback that runs at once, between the opening and closing bytes. The version
 * picks between layouts, and the magic decides whether RawFloat writes eight bytes or four.
 * Nothing matches Begin against End, so a caller has to close what it opens.
 */
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace c4d::test {

/// Writes the bytes of a document value by value. It shares nothing with the reader, not even the
/// numbers of the tags, so that the two cannot agree on a mistake.
///
///     FileBuilder f("QC4D", 15000);
///     f.Document([&] { f.List(110107, [&] { f.Object(5140, u"Null"); }); });
class FileBuilder {
public:
    using Body = std::function<void()>;
    using Vec = std::array<double, 3>;

    /// `version` goes into the header of "QC4D" files, and into the document's own header.
    explicit FileBuilder(std::string_view magic = "QC4D", int32_t version = 15000)
        : version_(version), wide_(magic == "QC4D" || magic == "YC4D") {
        // Only "QC4D" files carry the version and a zero byte in the header. For another magic the
        // version still steers the layouts.
        Text(magic).Text("C4D6");
        if (magic == "QC4D") Raw(version).Tag(0);
    }

    // The reference ends with the builder, so a caller that outlives it has to copy the bytes.
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    int32_t Version() const { return version_; }

    // Bytes without a tag.

    template <class T>
    FileBuilder& Raw(T value) {
        // Reversing the bytes gives big-endian order on a little-endian host: the int32_t 1
        // becomes 00 00 00 01. The width follows T, which is why callers cast sizes to int32_t
        // first.
        const auto bytes = std::bit_cast<std::array<uint8_t, sizeof(T)>>(value);
        bytes_.insert(bytes_.end(), bytes.rbegin(), bytes.rend());
        return *this;
    }
    template <class T>
    FileBuilder& LittleEndian(T value) {
        // Keeps the host's order, lowest byte first on a little-endian host, as the ids in Link
        // and Goal need.
        for (uint8_t byte : std::bit_cast<std::array<uint8_t, sizeof(T)>>(value)) Tag(byte);
        return *this;
    }
    FileBuilder& Tag(uint8_t tag) { return Raw(tag); }
    FileBuilder& RawFloat(double value) {
        return wide_ ? Raw(value) : Raw(static_cast<float>(value));
    }
    FileBuilder& RawVector(const Vec& v) { return RawFloat(v[0]).RawFloat(v[1]).RawFloat(v[2]); }
    FileBuilder& Text(std::string_view text) {
        for (char c : text) Raw(c);
        return *this;
    }

    // Values.

    FileBuilder& Byte(uint8_t value) { return Tag(12).Raw(value); }
    FileBuilder& Int(int32_t value) { return Tag(15).Raw(value); }
    FileBuilder& UInt(uint32_t value) { return Tag(16).Raw(value); }
    FileBuilder& Float(double value) { return Tag(19).RawFloat(value); }
    FileBuilder& Bool(bool value) { return Tag(21).Tag(value); }
    // The time is the fraction top / bottom in seconds: 250 over 1000 is a quarter of a second.
    FileBuilder& Time(double top, double bottom) { return Tag(22).RawFloat(top).RawFloat(bottom); }
    FileBuilder& Vector(const Vec& v) { return Tag(23).RawVector(v); }
    FileBuilder& DiagonalMatrix(const Vec& d = {1, 1, 1}) {
        return Tag(25)
            .RawVector({})
            .RawVector({d[0], 0, 0})
            .RawVector({0, d[1], 0})
            .RawVector({0, 0, d[2]});
    }
    FileBuilder& String(std::u16string_view text, uint8_t tag = 130) {
        return Counted(tag, [&] {
            for (char16_t unit : text) Raw(unit);
        });
    }
    FileBuilder& FileName(std::u16string_view path) { return String(path, 131); }
    // The count is 14, six bytes of text and eight of id. An id of 0 still writes a whole link.
    FileBuilder& Link(uint64_t id) {
        return Counted(128, [&] { Text("alias2").LittleEndian(id); });
    }
    FileBuilder& Goal(uint64_t id) {
        return Counted(128, [&] { Text("agoal1").LittleEndian(id); });
    }

    /// A tag, the number of bytes that `body` writes, and those bytes.
    FileBuilder& Counted(uint8_t tag, const Body& body = {}) {
        // Raw(0) reserves four bytes for the count, which is known only after the body has run.
        // The position behind them is kept as an offset, since the vector may reallocate as it
        // grows.
        const size_t start = Tag(tag).Raw(0).bytes_.size();
        Run(body);
        const size_t count = bytes_.size() - start;
        // Fills the reserved bytes from the last to the first, low byte first, so the count is
        // big-endian: 20 becomes 00 00 00 14.
        for (int i = 0; i < 4; ++i) bytes_[start - 1 - i] = static_cast<uint8_t>(count >> 8 * i);
        return *this;
    }

    template <class T>
    FileBuilder& Array(const std::vector<T>& items) {
        // The type number is the bit width of the element size, plus 2 for floating point: int32_t
        // gives 3, float 5 and double 6.
        const uint8_t type = std::bit_width(sizeof(T)) + (std::is_floating_point_v<T> ? 2 : 0);
        const auto size = static_cast<int32_t>(items.size() * sizeof(T));
        // From 11904 on the size comes first and includes the type byte; before that the type
        // comes first and the size leaves it out. Three int32_t values give 13 then 3, or 3 then
        // 12.
        version_ >= 11904 ? Tag(140).Raw(size + 1).Tag(type) : Tag(140).Tag(type).Raw(size);
        for (T item : items) Raw(item);
        return *this;
    }

    // Chunks and containers.

    FileBuilder& Begin(int32_t id, int32_t level = 0) { return Tag(1).Raw(id).Raw(level); }
    FileBuilder& End() { return Tag(2); }
    FileBuilder& Chunk(int32_t id, int32_t level, const Body& body = {}) {
        return Begin(id, level).Run(body).End();
    }
    // No count of entries is stored; the closing tag ends them.
    FileBuilder& Container(const Body& entries = {}) {
        return Begin(132, 1).Int(-1).Run(entries).End();
    }
    /// The start of a container's entry; its payload follows.
    FileBuilder& Entry(int32_t id, int32_t type) { return Int(id).Int(type); }
    // The members go into an inner 110100 chunk, not straight into the list's own.
    FileBuilder& List(int32_t id, const Body& members) {
        return Begin(id).Chunk(110100, 0, members).End();
    }

    // Nodes.

    /// `cachesStored` is the header's word that the objects' caches were saved with them.
    FileBuilder& Document(const Body& body, bool cachesStored = true) {
        Begin(110059).Begin(110024, 1).Int(version_).Bool(cachesStored).End();
        return Run(body).End();
    }

    /// The chunk that every named node has. A goal of 0 is none.
    FileBuilder& Node(std::u16string_view name, uint64_t goal = 0, const Body& parameters = {},
                      int32_t flags = 0) {
        Begin(110050).Int(flags).Int(0);
        // Before 7500 the chunk stops after two numbers, so the name, goal and parameters passed
        // in are dropped.
        if (version_ < 7500) return End();
        // The byte says whether a goal follows, so it has to agree with the next line or the name
        // would be looked for in the wrong place.
        Container(parameters).Byte(goal != 0);
        if (goal != 0) Goal(goal);
        return String(name).End();
    }

    FileBuilder& DataChunk(int32_t type, const Body& payload = {}, int32_t level = 0) {
        return Begin(110064, level).Int(type).Int(0).String(u"").Run(payload).End();
    }

    FileBuilder& Object(int32_t type, std::u16string_view name, const Body& chunks = {},
                        int32_t flags = 0) {
        return Begin(type).Node(name, 0, {}, flags).DataChunk(type).Run(chunks).End();
    }

    /// An object that links can find by `goal`.
    FileBuilder& LinkedObject(int32_t type, std::u16string_view name, uint64_t goal,
                              const Body& chunks = {}) {
        return Begin(type).Node(name, goal).DataChunk(type).Run(chunks).End();
    }

    /// An instance, which shows the object of goal `reference` (0: none). As its program saves
    /// it, in a chunk of a plain object.
    FileBuilder& Instance(std::u16string_view name, uint64_t reference, const Body& chunks = {},
                          uint64_t goal = 0) {
        // The outer chunk is 5154 while the data chunk says 5126. The reference travels as
        // parameter 1001, so it is lost before 7500, where Node writes no parameters.
        Begin(5154).Node(name, goal, [&] { Entry(1001, 133).Link(reference); });
        return DataChunk(5126).Run(chunks).End();
    }

    /// Where an object sits in its parent, and whether it is switched on.
    struct Placement {
        Vec position{};
        Vec rotation{};
        Vec scale{1, 1, 1};
        bool enabled = true;
        int32_t renderVisibility = 2;  ///< on, off, or as the parent is
    };

    /// `cache` writes the members of the generator cache.
    FileBuilder& ObjectHeader(const Vec& position, const Vec& rotation = {},
                              const Body& cache = {}) {
        // The fields not named keep their defaults: scale 1, enabled, visibility 2.
        return PlacedHeader({.position = position, .rotation = rotation}, cache);
    }
    // The version picks one of three layouts, split at 7500 and 11600. The oldest returns early
    // and ignores the cache.
    FileBuilder& PlacedHeader(const Placement& placement, const Body& cache = {}) {
        // The switch is stored inverted, with 1 for an object that is off.
        const int32_t disabled = placement.enabled ? 0 : 1;
        Begin(110052, version_ < 11600 ? 6 : 9);
        if (version_ < 7500) Container();
        // Scale goes before rotation, unlike the order of the fields in Placement.
        Vector(placement.position).Vector(placement.scale).Vector(placement.rotation);
        if (version_ < 11600) DiagonalMatrix().DiagonalMatrix();
        if (version_ < 7500) {
            return String(u"Old").Int(2).Int(placement.renderVisibility).Int(disabled).End();
        }

        Int(2).Int(placement.renderVisibility).Int(disabled).Bool(false);
        if (version_ < 11600) Bool(false);
        // The last flag announces the cache list, so it is true exactly when the list is written
        // next.
        Vector({1, 1, 1}).Int(0).Vector({}).Int(0).DiagonalMatrix().Bool(false).Bool(bool(cache));
        if (cache) List(0, cache);
        UInt(0);
        if (version_ >= 11600) Int(6);
        return End();
    }

    FileBuilder& PointTag(const std::vector<Vec>& points) {
        Begin(5600).Begin(5600);
        // Columns start after 11924, later than the change in Array at 11904, so Array uses its
        // newer layout here.
        if (version_ > 11924) return Columns(points).End().End();
        // The stored number is 12 for each point, the size of three floats, whatever width
        // RawVector then uses: four points give 48.
        Tag(133).Raw(static_cast<int32_t>(12 * points.size()));
        for (const Vec& point : points) RawVector(point);
        return End().End();
    }

    FileBuilder& PolygonTag(const std::vector<std::array<int32_t, 4>>& polygons) {
        Begin(5604).Begin(5604);
        if (version_ > 11924) return Columns(polygons).End().End();
        // The count covers the leading zero too: 4 bytes plus 16 for each polygon, so 20 for one
        // quad.
        Counted(134, [&] {
            Raw(0);
            for (const auto& [a, b, c, d] : polygons) Raw(a).Raw(b).Raw(c).Raw(d);
        });
        return End().End();
    }

    /// `uvs` has a u and a v for each of the four corners of every polygon.
    FileBuilder& UVWTag(const std::vector<float>& uvs) {
        Begin(5671);
        if (version_ < 11600) {
            // Each u and v pair becomes a vector with a third component of 0, so the stored number
            // is 6 for each input value, 48 for one polygon. The loop reads pairs and needs an
            // even number of values.
            Begin(5671, 1).Counted(135).Tag(133).Raw(static_cast<int32_t>(6 * uvs.size()));
            for (size_t i = 0; i < uvs.size(); i += 2) RawVector({uvs[i], uvs[i + 1], 0});
        } else if (version_ < 11904) {
            Begin(5671, 2)
                .Counted(137,
                         [&] {
                             for (float uv : uvs) Raw(uv);
                         })
                .Bool(false);
        } else {
            std::vector<int32_t> words;
            // The floats travel as int32_t words with the same bits, which makes Array write type
            // 3 instead of 5. The number before the array counts polygons, at eight values each.
            for (float uv : uvs) words.push_back(std::bit_cast<int32_t>(uv));
            Begin(5671, 3).Int(static_cast<int32_t>(uvs.size() / 8)).Array(words).Bool(false);
        }
        return End().End();
    }

    FileBuilder& TextureTag(uint64_t material, int32_t projection = 6,
                            std::u16string_view restriction = u"") {
        // Before 11600 the chunk has two matrices, two numbers and a bool more, each at its own
        // place between the shared values.
        const bool old = version_ < 11600;
        Begin(5616).Node(u"").Begin(110010, 3).Vector({}).Vector({100, 100, 100}).Vector({});
        if (old) DiagonalMatrix().DiagonalMatrix();
        Float(0)
            .Float(0)
            .Float(1)
            .Float(1)
            .Bool(true)
            .Bool(false)
            .Bool(false)
            .Int(projection)
            .Int(0);
        if (old) Int(0).Int(0);
        String(restriction);
        if (old) Bool(false);
        return Link(material).End().End();
    }

    FileBuilder& SelectionTag(std::u16string_view name,
                              const std::vector<std::array<int32_t, 2>>& segments) {
        Begin(5673).Node(name).Begin(110011, 1).Int(static_cast<int32_t>(segments.size()));
        // Both ends belong to the segment, so 4 to 6 selects three elements.
        for (const auto& [first, last] : segments) Int(first).Int(last);
        return Int(0).End().End();
    }

    FileBuilder& PhongTag(const Body& parameters = {}) {
        return Begin(5612).Node(u"", 0, parameters).End();
    }

    // Animation.

    FileBuilder& Settings(int32_t framesPerSecond, double seconds) {
        Begin(110015).Int(0).Int(framesPerSecond);
        Time(0, 1).Time(seconds, 1).Time(0, 1).Time(seconds, 1);
        return Bool(true).Bool(true).Bool(true).Bool(true).End();
    }

    /// Its handles reach a tenth of a second, and `rise` in value, to either side.
    FileBuilder& Key(int32_t milliseconds, double value, double rise = 0) {
        Begin(5352).Begin(110416, 1).Time(milliseconds, 1000).Time(-1, 10).Time(1, 10);
        return Float(value).Float(-rise).Float(rise).Int(1).Int(0).End().End();
    }

    /// `curve` writes the chunks of the first curve.
    FileBuilder& Track(int32_t parameter, int32_t component, const Body& curve) {
        // Three curve chunks are always written, the last two of them empty.
        Begin(5350).Begin(110418).Chunk(110415, 0, curve).Chunk(110415, 0).Chunk(110415, 0).End();
        Begin(110414, 1).Int(1).Int(1).Link(0);
        // The path has two steps, each an id and a type. Types 23 and 19 are the tags of Vector
        // and Float, so the track drives one number inside a vector.
        Begin(1, 1).Int(2).Int(parameter).Int(23).Int(component).Int(19).End();
        return Int(1).End().End();
    }

private:
    // Calling an empty std::function throws, so this check is what lets a body be left out.
    FileBuilder& Run(const Body& body) {
        if (body) body();
        return *this;
    }

    template <class T, size_t N>
    FileBuilder& Columns(const std::vector<std::array<T, N>>& rows) {
        // Writes the row count and then one array per component: (0, 0, 0) and (1, 2, 3) give 2,
        // then 0 1, 0 2 and 0 3. Without rows the count 0 stands alone.
        Int(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < N && !rows.empty(); ++i) {
            std::vector<T> column;
            for (const auto& row : rows) column.push_back(row[i]);
            Array(column);
        }
        return *this;
    }

    std::vector<uint8_t> bytes_;
    int32_t version_;
    // Depends on the magic alone, not on the version. Array ignores it and goes by its element
    // type.
    bool wide_;
};

}  // namespace c4d::test
