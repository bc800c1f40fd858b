#include "editor/support/EditorTest.h"

namespace voxtrel::test {
namespace {

using WindowTest = EditorTest;

TEST_F(WindowTest, KeepsAnAddedShapeAndItsSelection) {
    Open();
    EXPECT_EQ(editor->GetSize(), KXPoint(1000, 650));
    AddShape();
    Screenshot("scene_setup");
    SaveAndClose();

    Open();
    ASSERT_TRUE(editor->GetSelection().GetSingleItem());
    EXPECT_EQ(editor->GetSelection().GetSingleItem()->name, "Box Model");
}

}  // namespace
}  // namespace voxtrel::test
