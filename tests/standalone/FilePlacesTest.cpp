/*
 * Tests how a line of log text is traced back to the members of a JSON project that name the file
 * in it. Files are noted first, one by one, then FindIn goes over the tape, and only then can
 * PlacesIn answer for a line. The fixture holds the tape and the noted places for both tests.
 */
#include "standalone/project/FilePlaces.h"

#include <gmock/gmock.h>

#include <string>

#include "standalone/project/JsonNode.h"

namespace voxtrel::standalone {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FilePlacesTest : public ::testing::Test {
protected:
    /// Notes the text at each member `key` of the items of the list `models` as a file.
    void NoteModels(std::string_view key) {
        // Looks only at the top level of the list, so files under `children` have to be noted
        // separately.
        for (JsonNode model : JsonNode(tape_).Require("models").Items(10)) {
            if (const auto file = model.Find(key)) places_.Note(file->Text(), file->Where());
        }
    }

    // One path occurs twice, at different depths, and another is the beginning of a longer one, so
    // a plain search for the text would find too much.
    const JsonTape tape_{R"({"models": [
        {"file": "/p/a.obj"},
        {"children": [{"file": "/p/b.obj"}, {"file": "/p/a.obj"}]},
        {"file": "/p/b.obj.bak"}]})"};
    FilePlaces places_;
};

TEST_F(FilePlacesTest, FindsEachPlaceThatNamesAFile) {
    NoteModels("file");
    const JsonNode nested = JsonNode(tape_).Require("models").Items(10)[1].Require("children");
    for (JsonNode model : nested.Items(10)) {
        const JsonNode file = model.Require("file");
        places_.Note(file.Text(), file.Where());
    }
    places_.FindIn(tape_);
    EXPECT_THAT(places_.PlacesIn("No model can be read from /p/a.obj: it cannot be found."),
                ElementsAre("models[0].file", "models[1].children[1].file"));
    EXPECT_THAT(places_.PlacesIn("Texture /p/b.obj left out: it cannot be found."),
                ElementsAre("models[1].children[0].file"));
}

// A file is named only by its whole path, wherever the line gives it.
TEST_F(FilePlacesTest, KnowsAPathOnlyAsAWordOfItsOwn) {
    // The nested mention of /p/a.obj is not noted here, so models[0].file is the only place
    // expected for it.
    NoteModels("file");
    places_.FindIn(tape_);
    // A closing bracket, a colon, a space or a full stop at the end may follow the path, but the
    // dot of .bak continues it. Text directly in front, as in /q/p/a.obj, makes it another path.
    const struct {
        const char* line;
        bool namesA;
    } cases[] = {
        {"Image layer 1 (/p/a.obj) is left out: it is a folder.", true},
        {"The export names /p/a.obj.", true},
        {"/p/a.obj has nothing to draw: it holds 1 object hidden from rendering.", true},
        {"No model can be read from /p/a.obj.bak: it cannot be found.", false},
        {"No model can be read from /q/p/a.obj: it cannot be found.", false},
        {"Texture x/p/a.obj left out.", false},
    };
    for (const auto& [line, namesA] : cases) {
        EXPECT_EQ(places_.PlacesIn(line),
                  namesA ? std::vector<std::string>{"models[0].file"} : std::vector<std::string>())
            << line;
    }
    EXPECT_THAT(places_.PlacesIn("Group 2 is left out."), IsEmpty());
    EXPECT_EQ(WithPlaces("Texture /p/a.png left out.", {"a", "b"}),
              "a, b: Texture /p/a.png left out.");
    EXPECT_EQ(WithPlaces("Group 2 is left out.", {}), "Group 2 is left out.");
}

}  // namespace
}  // namespace voxtrel::standalone
