#pragma once

#include <optional>

#include "foundation/scene/TextureChannel.h"
#include "ui/kx/controls/KXControl.h"

namespace voxtrel {

/// A track from 0 to 1 with handles below it. It reports Begin at every press, Change for every
/// step of a drag, and End after a drag. Whoever else changes its values redraws it.
class LevelControl : public KXPanelControl {
protected:
    enum class Handle { Black, Middle, White };

    LevelControl(KXObject* parent, KXPoint position, KXPoint size);

    /// Of the left edge of the handle's picture.
    virtual int GetHandleX(Handle handle) const = 0;
    virtual std::optional<Handle> FindHandle(KXPoint cursor, bool pressing) const = 0;
    virtual void MoveHandle(Handle handle, int x) = 0;

    KXRect GetTrack(int height) const;
    int ToPixel(float value) const;
    float ToValue(int x) const;
    /// The first of the handles whose `zone`, given from its left edge, holds the cursor.
    std::optional<Handle> FindFirstHit(std::initializer_list<Handle> handles, const KXRect& zone,
                                       KXPoint cursor) const;
    void PaintHandle(KXPaintContext& context, Handle handle, int y) const;

    void OnMouse(KXMouse code) override;
    void OnCaptureChanged() override;

private:
    std::optional<Handle> hovered_, held_;
    int grabOffset_ = 0;
    bool changed_ = false;
};

/// The black point, the white point, and the middle as its place between the two.
class InputLevelControl final : public LevelControl {
public:
    InputLevelControl(KXObject* parent, KXPoint position, KXPoint size, InputLevels& levels)
        : LevelControl(parent, position, size), levels_(levels) {}

private:
    int GetHandleX(Handle handle) const override;
    std::optional<Handle> FindHandle(KXPoint cursor, bool pressing) const override;
    void MoveHandle(Handle handle, int x) override;
    void OnPaint(KXPaintContext& context) override;

    InputLevels& levels_;
};

/// Its two handles may pass each other, which inverts the picture.
class OutputLevelControl final : public LevelControl {
public:
    OutputLevelControl(KXObject* parent, KXPoint position, KXPoint size, OutputLevels& levels)
        : LevelControl(parent, position, size), levels_(levels) {}

private:
    int GetHandleX(Handle handle) const override;
    std::optional<Handle> FindHandle(KXPoint cursor, bool pressing) const override;
    void MoveHandle(Handle handle, int x) override;
    void OnPaint(KXPaintContext& context) override;

    OutputLevels& levels_;
};

}  // namespace voxtrel
