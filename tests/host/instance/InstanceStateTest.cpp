/*
 * Writes the state of an instance to flat bytes and reads it back, to pin the stored format.
 * FlattenInstanceState turns state and model ids into tagged records; RestoreInstanceState fills a
 * state from them and returns the stamp and ids. The tests compare flattened bytes to cover whole
 * states at once, and feed the reader cut and stray records.
 */
#include <gmock/gmock.h>

#include "foundation/files/ChunkFile.h"
#include "host/instance/FlatInstanceState.h"
#include "host/instance/InstanceState.h"

namespace voxtrel {
namespace {

using ::testing::ElementsAre;

TEST(FlatInstanceState, AFreshStateHas69Records) {
    const std::vector<uint8_t> flat = FlattenInstanceState(InstanceState(), {.sessionStamp = 1});
    ChunkReader reader(flat);
    int count = 0;
    while (reader.ReadRecord()) ++count;
    EXPECT_EQ(count, 69);
}

TEST(FlatInstanceState, KeepsWhatSceneSetupAndTheControlsRemember) {
    InstanceState state;
    state.editor.selectionIndex = 3;
    state.editor.selectionGroups = {{{2, 0, 1}, true, {9, 4}}, {}};
    state.editor.preview.settings.shading = PolygonMode::PointCloud;
    state.editor.preview.views[6].distance = 12;
    state.nullLayerIds[6] = 77;
    const std::vector<uint8_t> flat = FlattenInstanceState(state, {1234, {5, 6}});

    InstanceState restored;
    const StoredModels models = RestoreInstanceState(flat, restored);
    EXPECT_EQ(models.sessionStamp, 1234);
    EXPECT_THAT(models.ids, ElementsAre(5, 6));
    EXPECT_EQ(restored.editor.selectionGroups, state.editor.selectionGroups);
    // Flattening the restored state again also catches a lost field that has no check of its own
    // here.
    EXPECT_EQ(FlattenInstanceState(restored, models), flat);

    // Cuts the data at every length, also in the middle of a record. Reading has to come to an end
    // each time; what it restores is left open.
    for (size_t size = 0; size < flat.size(); ++size) {
        InstanceState cut;
        RestoreInstanceState({flat.data(), size}, cut);
    }
}

TEST(FlatInstanceState, IgnoresRecordsThatBelongToNothing) {
    ChunkWriter writer;
    writer.Write(62, 1.0f);  // The preview's distance, before any version.
    // This record does count: it sets the selection index to 4, so reading goes on after the one
    // ignored before it.
    writer.Write(7, 4);
    for (const uint32_t tag : {15, 16, 17}) writer.Write(tag, 1);
    writer.Write(1000, 1);
    // Views run from 0 to 6, so these two lie just outside, and the distance that follows each
    // must be dropped with it.
    for (const int32_t view : {7, -1}) {
        writer.Write(100, view);
        writer.Write(92, 1.0f);
    }

    InstanceState state;
    EXPECT_FALSE(RestoreInstanceState(writer.Bytes(), state).sessionStamp);
    InstanceState expected;
    expected.editor.selectionIndex = 4;
    EXPECT_EQ(FlattenInstanceState(state, {}), FlattenInstanceState(expected, {}));
}

}  // namespace
}  // namespace voxtrel
