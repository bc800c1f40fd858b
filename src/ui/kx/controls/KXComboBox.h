#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/kx/controls/KXControl.h"

namespace voxtrel {

/// Picks an int from a list of named values, through a menu. 110 by 17 pixels.
class KXComboBox : public KXPanelControl {
public:
    struct Item {
        int value = 0;
        std::string label;

        bool operator==(const Item&) const = default;
    };

    /// "Forward|Mirror" or "0/UV|3/Box": an item without a number has its place in the list.
    static std::vector<Item> ParseItems(std::string_view text);

    /// A value that is not below the number of items is set to 0 here; `Bind` takes any. The
    /// alternate style is dark, the normal one light.
    KXComboBox(KXObject* parent, KXPoint position, std::string_view items, int* value,
               bool alternateStyle = false);

    void Bind(int* value);
    int* GetValue() const { return value_; }
    const std::vector<Item>& GetItems() const { return items_; }
    /// Of the bound value; empty when no item has it.
    std::string_view GetLabel() const;

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;

    bool IsHovered() const { return hover_; }

private:
    void Choose();

    int* value_;
    std::vector<Item> items_;
    bool alternateStyle_;
    bool hover_ = false;
};

}  // namespace voxtrel
