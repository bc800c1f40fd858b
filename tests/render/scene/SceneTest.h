#pragma once

#include <deque>
#include <memory>
#include <string_view>

#include "foundation/scene/SceneModel.h"
#include "render/fixture/GLTest.h"
#include "render/scene/VoxtrelRenderer.h"

namespace voxtrel::test {

inline constexpr Color8 kRed{255, 0, 0};
inline constexpr Color8 kGreen{0, 255, 0};
inline constexpr Color8 kBlue{0, 0, 255};

/// A model renderer with a request like the effect's, at gamma 1 and without lights. As in a
/// composition, y points down and lengths are pixels; the camera looks along +z at the origin.
///
/// Starting OpenGL and compiling programs is slow, so all tests share the two renderers.
class SceneTest : public ::testing::Test {
protected:
    static constexpr float kCameraDistance = 1000;

    SceneTest();
    ~SceneTest() override;

    /// A shape with one matte white Standard material.
    SceneModel& Make(ParametricKind kind);
    static SceneMaterial& MaterialOf(SceneModel& model) { return *model.materialSlots[0].material; }
    /// The same with a material that shows nothing but its colour.
    SceneModel& MakeUnlit(ParametricKind kind, Color8 color);

    /// Adds an instance, scaled to the given half extents, to all of the test's renders.
    DrawItem& Place(SceneModel& model, Float3 position, Float3 halfSize);
    DrawItem& Place(SceneModel& model, Float3 position, float radius) {
        return Place(model, position, Float3(radius));
    }
    /// A wide, thin box whose top is at `y`.
    SceneModel& PlaceFloor(float y);

    SceneLight& AddLight(LightKind kind, Float3 position, Float3 color = Float3(1));
    /// Makes all lights cast shadows, with room for them as the effect would ask.
    void EnableShadows(bool rayTraced = false);
    void LookFrom(Float3 eye, Float3 target = {});
    void SetSize(int width, int height);

    void FillDrawList();
    /// Top row first, and not premultiplied.
    Picture Render();
    /// Also leaves the picture, over grey, for people to look at.
    Picture Render(std::string_view name);

    Float2 PixelOf(Float3 point) const;
    const Rgba& At(const Picture& picture, Float3 point) const;

    Renderer& renderer;
    VoxtrelRenderer& scene;
    RenderRequest request;
    std::deque<DrawItem> items;

private:
    Int2 size_;
    std::vector<std::shared_ptr<SceneModel>> models_;
    GLErrorWatch errors_;
};

}  // namespace voxtrel::test
