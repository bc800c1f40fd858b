#pragma once

#include <array>

#include "c4d/values/IdValueContainer.h"

namespace c4d {

/// Where the author left off: the current time, the mode, the tool and the settings of the editor.
struct EditorState {
    static constexpr int32_t kDefaultMode = 11;
    static constexpr int32_t kFirstTool = 200000088;

    using FlagGroup = std::array<bool, 4>;
    static constexpr FlagGroup kDefaultFlags = {true, true, true, false};

    RationalTime time;
    int32_t sceneMode = kDefaultMode;
    int32_t groupSelector = kFirstTool;
    std::array<FlagGroup, 4> flagGroups = {kDefaultFlags, kDefaultFlags, kDefaultFlags,
                                           kDefaultFlags};
    std::array<IdValueContainer, 6> containers;
    int32_t keyMode = 1;
    std::array<bool, 12> keyFlags = {false, false, true, false, true};

    EditorState();

    /// The values of the document's chunk, without its end. One old mode has since become a switch
    /// among the document's parameters.
    void Read(HyperFile& file, int32_t level, IdValueContainer& documentParameters);

    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const;
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value);

private:
    size_t SelectedGroup() const;
    void ReadLaterFields(HyperFile& file, int32_t level);
};

}  // namespace c4d
