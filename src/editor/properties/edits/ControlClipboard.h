#pragma once

#include <memory>
#include <optional>

#include "editor/properties/pages/ControlDescriptor.h"

namespace voxtrel {

/// What "Copy" took from a row or a section of the property editor. It holds settings only, and
/// outlives the Scene Setup window. UI thread only.
class ControlClipboard {
public:
    /// The one that all openings of the editor share.
    static ControlClipboard& Get();

    void Clear() { content_.reset(); }
    bool IsValid() const { return content_ != nullptr; }

    /// "Copy Special" also gives the item's pivot, in the world.
    void Copy(const ControlDescriptor& row, const BoundRecords& records,
              std::optional<Float3> pivot = {});
    /// For texture rows. They get the channel as it is when pasted; once it is gone, as it is now.
    void CopyEnvironment(const std::shared_ptr<const TextureChannel>& environment);

    bool IsCompatible(const ControlDescriptor& row, const BoundRecords& records) const;
    std::optional<Float3> GetPivot() const { return content_ ? content_->pivot : std::nullopt; }

    /// `rows` are one compatible row, or a compatible header with its section.
    void Paste(ControlSpan rows, const BoundRecords& target) const;

private:
    struct Content {
        BoundRecords GetRecords() { return {&model, &bevel, &mesh, &material}; }

        ControlDescriptor row;
        SceneModel model{SourceType::LibraryFile};
        BevelCopy bevel;
        SceneMesh mesh{&model};
        SceneMaterial material;
        std::optional<Float3> pivot;
        std::weak_ptr<const TextureChannel> environment;
    };

    std::unique_ptr<Content> content_;
};

/// Gives the rows the values of new records.
void ResetRows(ControlSpan rows, const BoundRecords& target);

}  // namespace voxtrel
