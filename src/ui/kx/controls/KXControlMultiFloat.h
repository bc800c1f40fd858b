#pragma once

#include <vector>

#include "ui/kx/controls/KXControlFloat.h"

namespace voxtrel {

/// The number fields of a vector side by side, optionally with a link that scales them together.
/// It reports its fields' phases as its own.
class KXControlMultiFloat : public KXPanelControl, public KXControlFloatParent {
public:
    /// `values` points at `count` floats in a row, or is null.
    KXControlMultiFloat(KXObject* parent, KXPoint position, int count, float* values,
                        const KXNumberFormat& format = {}, bool withLink = false);

    /// Also shows the values anew.
    void Bind(float* values, bool* link = nullptr);
    /// For when somebody else has changed the values.
    void Refresh();
    /// Takes the present values as the proportions to keep, if the link is on.
    void SnapshotLinkedValues();
    const std::vector<KXControlFloat*>& GetComponents() const { return components_; }
    void SetAutoWidth(bool on);
    /// As wide as it gets while one of its fields is typed in.
    int GetWidthWhileTyping() const;

    void SetBackgroundColor(KXColor color) override;
    void AddToTabOrder(KXTabHandler* handler) override;
    void LayoutComponents() override;

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;

private:
    bool IsLinked() const { return link_ && *link_; }
    void OnComponentNotify(size_t sender, KXPhase phase);

    float* values_;
    std::vector<KXControlFloat*> components_;
    std::vector<float> saved_;
    const bool hasLink_;
    bool* link_ = nullptr;
    int linkX_ = 0;
};

}  // namespace voxtrel
