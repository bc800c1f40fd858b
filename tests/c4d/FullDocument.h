/*
 * Composes a whole file with FileBuilder from materials, a nested object tree and settings, and
 * returns its bytes. The texture tag refers to the material, and the material to its shader, by
 * the goal numbers below. The caller chooses whether materials come before or after the objects,
 * which turns the texture's link backward or forward.
 */
#pragma once

#include "c4d/FileBuilder.h"

// A small document with one of everything, in the layout of any version from 7500 on.

namespace c4d::test {

// Goals have to differ from each other and from 0, which Node takes as none.
inline constexpr uint64_t kMaterialGoal = 7;
inline constexpr uint64_t kShaderGoal = 8;

inline void WriteMaterials(FileBuilder& f) {
    f.List(110308, [&] {
        f.Begin(5703).Node(u"Wood", kMaterialGoal, [&] {
            f.Entry(2100, 23).Vector({0.5, 0.25, 0}).Entry(8000, 133).Link(kShaderGoal);
        });
        f.List(110131, [&] {
            f.Begin(5707).Node(u"", kShaderGoal,
                               [&] { f.Entry(1000, 131).FileName(u"wood.jpg  "); });
            f.DataChunk(5833).End();
        });
        f.Begin(5703);
        // There are 13 flags before 9400 and 14 from then on. Only index 12 is true, the last of
        // 13 or the last but one of 14.
        for (int i = 0; i < (f.Version() < 9400 ? 13 : 14); ++i) f.Bool(i == 12).Chunk(5899, 0);
        f.End().End();
    });
}

inline void WriteQuad(FileBuilder& f) {
    f.Object(5100, u"Quad", [&] {
        f.List(110108, [&] {
            f.PointTag({{0, 0, 0}, {1, 0, 0}, {1, 2, 3}, {0, 1, 0}}).PolygonTag({{0, 1, 2, 3}});
            // The restriction "Top" is the name of the selection tag written next, which covers
            // polygon 0.
            f.UVWTag({0, 0, 1, 0, 0.25, 0.5, 0, 1}).TextureTag(kMaterialGoal, 6, u"Top");
            f.SelectionTag(u"Top", {{0, 0}});
        });
        f.ObjectHeader({1, 0, 0});
    });
}

inline void WriteObjects(FileBuilder& f) {
    f.List(110107, [&] {
        f.Object(5140, u"Group", [&] {
            f.Chunk(110100, 0, [&] { WriteQuad(f); }).ObjectHeader({0, 10, 0});
        });
        f.Object(5159, u"Cube", [&] { f.ObjectHeader({}, {}, [&] { f.Object(5100, u"Cache"); }); });
    });
}

inline void WriteSettings(FileBuilder& f) {
    f.List(110134, [&] {
        f.Begin(100004801).Node(u"Layer").Begin(110313);
        for (int i = 0; i < 8; ++i) f.Bool(false);
        f.Vector({1, 0, 0}).End().End();
    });
    f.List(110106, [&] {
        f.Begin(110304).Node(u"Render").List(110130,
                                             [&] { f.Begin(110066).DataChunk(1021096).End(); });
        f.Chunk(300001049, 0).End();
    });
    f.List(110123, [&] { f.Begin(110306).List(110124, [&] { f.Chunk(110305, 0); }).End(); });
    // Settings cannot write these times, as its limits start at 0. Here 4 over 2 and 2 over 1 are
    // the same two seconds as different fractions.
    f.Begin(110015).Int(0).Int(25).Time(-1000, 1).Time(4, 2).Time(0, 1).Time(2, 1);
    f.Bool(true).Bool(true).Bool(true).Bool(true).End();
}

inline std::vector<uint8_t> FullDocument(const char* magic, int32_t version,
                                         bool materialsFirst = true) {
    FileBuilder f(magic, version);
    f.Document([&] {
        if (materialsFirst) WriteMaterials(f);
        f.Chunk(999, 0, [&] { f.Array<int32_t>({1, 2, 3}).Chunk(5, 0); });
        WriteObjects(f);
        if (!materialsFirst) WriteMaterials(f);
        WriteSettings(f);
    });
    return f.Bytes();
}

}  // namespace c4d::test
