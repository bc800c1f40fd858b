/*
 * Gives a plugin the outlines of text layers and masks as paths made of vertices and segments.
 * TextLayers lends out a text's outlines and Paths reads them through the same loans, while Masks
 * lends a layer's masks. The outlines that MaskOutlines reads are lent by the stream suite, when a
 * value is taken from a mask stream. Text and mask outlines share VertexOf for their index check,
 * but return tangents in different forms.
 */
#include "hostapi/OutlineSuites.h"

#include "standalone/host/suites/Suites.h"

namespace voxtrel::standalone {
namespace {

using namespace hostapi;

/// The end of a closed path's last segment may be asked for, and is its first vertex.
PathVertex VertexOf(Session& session, const Outline* outline, int32_t index) {
    // An unresolved outline gives a blank vertex without a second complaint about the index.
    if (!outline) return {};
    // The emptiness test also keeps the modulo below from dividing by zero.
    const bool valid = !outline->vertices.empty() && index >= 0 && index <= outline->SegmentCount();
    if (!session.Expect(valid, "used an invalid vertex index")) return {};
    // In a closed path with 4 vertices and 4 segments, index 4 becomes 4 % 4 = 0, the first
    // vertex. In an open one with 4 vertices and 3 segments, the highest index is 3 and stays 3.
    return outline->vertices[index % outline->vertices.size()];
}

class TextLayers final : public SessionSuite<TextLayerSuite> {
public:
    using SessionSuite::SessionSuite;

    // Lends each outline on its own, then the list of those references as one set. The time is
    // ignored.
    TextOutlinesRef NewTextOutlines(LayerRef ref, Time) override {
        const Layer* layer = session_.Find(ref);
        if (!layer || !session_.Expect(layer->kind == LayerKind::Text, "mistook a layer's type")) {
            return nullptr;
        }
        std::vector<PathRef> refs;
        for (const Outline& outline : session_.sources.TextOf(*layer)) {
            // The loan keeps a pointer, so the outlines that TextOf yields must stay in place
            // until the set is disposed of.
            refs.push_back(paths.Lend(&outline));
        }
        return texts_.Lend(std::move(refs));
    }

    void DisposeTextOutlines(TextOutlinesRef outlines) override {
        const auto* refs = texts_.Find(outlines);
        if (!refs) return;
        // The paths go back first, because the list that names them belongs to the set's own loan,
        // which ends on the next line.
        for (const PathRef path : *refs) paths.TakeBack(path);
        texts_.TakeBack(outlines);
    }

    int32_t OutlineCount(TextOutlinesRef outlines) override {
        const auto* refs = texts_.Find(outlines);
        return refs ? static_cast<int32_t>(refs->size()) : 0;
    }

    PathRef OutlineByIndex(TextOutlinesRef outlines, int32_t index) override {
        // For an unknown set OutlineCount is 0, so no index passes and the second Find below is
        // reached only for a set that exists.
        const bool valid = index >= 0 && index < OutlineCount(outlines);
        return session_.Expect(valid, "used an invalid outline index")
                   ? (*texts_.Find(outlines))[index]
                   : nullptr;
    }

    // Public because Paths looks up the references lent here.
    Loans<PathRef, const Outline*> paths{session_.ledger, "text path"};

private:
    Loans<TextOutlinesRef, std::vector<PathRef>> texts_{session_.ledger, "text outlines"};
};

class Paths final : public SessionSuite<PathDataSuite> {
public:
    // Keeps a reference to the text suite, which must therefore outlive this one.
    Paths(Session& session, TextLayers& texts) : SessionSuite(session), texts_(texts) {}

    bool IsOpen(PathRef path) override {
        const Outline* outline = Find(path);
        // An unknown path reads as open and, in SegmentCount, as having no segments.
        return !outline || !outline->closed;
    }

    int32_t SegmentCount(PathRef path) override {
        const Outline* outline = Find(path);
        return outline ? outline->SegmentCount() : 0;
    }

    PathVertex Vertex(PathRef path, int32_t index) override {
        const auto [at, in, out] = VertexOf(session_, Find(path), index);
        // Tangents are stored relative to their vertex and returned here as positions: a vertex at
        // (10, 20) with an in tangent of (-3, 0) gives (7, 20).
        return {at, {at.x + in.x, at.y + in.y}, {at.x + out.x, at.y + out.y}};
    }

private:
    const Outline* Find(PathRef path) {
        const Outline** outline = texts_.paths.Find(path);
        return outline ? *outline : nullptr;
    }

    TextLayers& texts_;
};

struct Masks final : SessionSuite<LayerMaskSuite> {
    using SessionSuite::SessionSuite;

    int32_t MaskCount(LayerRef ref) override {
        const Layer* layer = session_.Find(ref);
        return layer ? static_cast<int32_t>(layer->masks.size()) : 0;
    }

    MaskRef NewMaskByIndex(LayerRef layer, int32_t index) override {
        const bool valid = index >= 0 && index < MaskCount(layer);
        if (!session_.Expect(valid, "used an invalid mask index")) return nullptr;
        // Find can't return null here, since MaskCount gives 0 for an unknown layer and then no
        // index is valid. The loan holds the outline by value, so later changes to the layer's
        // masks don't reach it.
        return session_.masks.Lend(session_.Find(layer)->masks[index]);
    }

    void DisposeMask(MaskRef mask) override { session_.masks.TakeBack(mask); }
};

struct MaskOutlines final : SessionSuite<MaskOutlineSuite> {
    using SessionSuite::SessionSuite;

    bool IsOpen(MaskOutlineRef ref) override {
        const Outline* outline = session_.maskOutlines.Find(ref);
        return !outline || !outline->closed;
    }

    int32_t SegmentCount(MaskOutlineRef ref) override {
        const Outline* outline = session_.maskOutlines.Find(ref);
        return outline ? outline->SegmentCount() : 0;
    }

    PathVertex Vertex(MaskOutlineRef ref, int32_t index) override {
        // Unlike Paths, this returns the tangents as stored, relative to the vertex.
        return VertexOf(session_, session_.maskOutlines.Find(ref), index);
    }
};

}  // namespace

void AddOutlineSuites(Session& session, SuiteList& list) {
    // The inner Add runs first and returns the suite it made, which Paths needs in its
    // constructor.
    list.Add<Paths>(session, list.Add<TextLayers>(session));
    list.Add<Masks>(session);
    list.Add<MaskOutlines>(session);
}

}  // namespace voxtrel::standalone
