/*
 * Expands compact row tables into the ordered list of parameter definitions and finds a
 * parameter's position by its id. The leading rows come first, then one block of rows per group,
 * then the global rows; a row may in turn expand into channel blocks or a numbered run. Appending
 * a definition records its position under its id, so the list and the lookup stay in step. The
 * list is built once, on first use, and setup hands copies of its entries to the host in list
 * order, which is what makes the recorded positions valid as host indices.
 */
#include "host/params/ParamTable.h"

#include <fmt/format.h>

#include <deque>
#include <string>
#include <vector>

#include "foundation/records/AuxChannel.h"
#include "host/params/ParamRow.h"

namespace voxtrel {
namespace {

using namespace hostapi;
using paramrows::Row;

constexpr Row kLeadingRows[] = {
    paramrows::Buttons(ParamId::SceneInterface, "Scene Interface", 106),
    {ParamId::SceneSettings, "Scene Settings",
     ArbitraryParam{.id = static_cast<int32_t>(ParamId::SceneSettings), .reference = 1},
     kParamCannotTimeVary, kParamUiHidden},
};

/// One use of a table: a group, a channel of a group, or the global parameters.
struct Block {
    int32_t idBase = 0;
    int index = 0;
    std::string prefix;
};

class ParamList {
public:
    ParamList() {
        params_.emplace_back();  // The input layer.
        AddBlock(kLeadingRows, {});
        for (int group = 0; group < kGroupCount; ++group) {
            AddBlock(paramrows::GroupRows(),
                     {ParamGroupBase(group), group, fmt::format("{}. ", group + 1)});
        }
        AddBlock(paramrows::GlobalRows(), {});
    }

    std::span<const ParamDef> Params() const { return params_; }

    int32_t IndexOf(ParamId id) const {
        const auto entry = static_cast<size_t>(id);
        return entry < paramIndexById_.size() ? paramIndexById_[entry] : kInputLayerIndex;
    }

private:
    void AddBlock(std::span<const Row> rows, const Block& block) {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].role == Row::Role::AuxChannels) AddAuxChannels(block);
            if (rows[i].role != Row::Role::Param) continue;

            // A run and the row after it interleave: with a run of 3 they come out as A0 B0 A1 B1
            // A2 B2. The partner is not a Param row, so the loop passes over it on its own turn.
            const bool paired = i + 1 < rows.size() && rows[i + 1].role == Row::Role::AlongsideRun;
            for (int n = 0; n < rows[i].runLength; ++n) {
                // Within a run the step gives the number, for a single row the block does: group
                // index 2 with a first number of 1 gives 3.
                const int number = rows[i].runLength > 1 ? n : block.index;
                Add(rows[i], block, n, number);
                if (paired) Add(rows[i + 1], block, n, number);
            }
        }
    }

    void AddAuxChannels(const Block& group) {
        for (int channel = 0; channel < kAuxChannelCount; ++channel) {
            AddBlock(paramrows::AuxChannelRows(),
                     {AuxChannelBase(group.index, channel), channel,
                      fmt::format("{}CH{}. ", group.prefix, channel + 1)});
        }
    }

    void Add(const Row& row, const Block& block, int idOffset, int number) {
        ParamDef param{.id = block.idBase + row.id.value + idOffset,
                       .flags = row.flags,
                       .uiFlags = row.uiFlags,
                       .uiSize = row.uiSize,
                       .data = row.data};
        std::string name = row.name;
        if (row.naming == Row::Naming::Prefixed) name.insert(0, block.prefix);
        if (row.naming == Row::Naming::Numbered) {
            name += fmt::to_string(row.firstNumber + number);
            // A box that repeats its name as its label repeats the number too.
            if (auto* box = param.As<CheckboxParam>(); box && box->label == row.name) {
                box->label = numberedLabels_.emplace_back(name).c_str();
            }
        }
        // `copy` adds no terminator, so one character is kept free and the zeroed rest of
        // `param.name` ends the string. Longer names are cut.
        name.copy(param.name, kParamNameSize - 1);

        const auto entry = static_cast<size_t>(param.id);
        if (paramIndexById_.size() <= entry) paramIndexById_.resize(entry + 1);
        // Taken before the push, so the size is the new entry's position.
        paramIndexById_[entry] = static_cast<int32_t>(params_.size());
        params_.push_back(param);
    }

    std::vector<ParamDef> params_;
    // Ids that no row uses leave gaps of 0, the input layer's index.
    std::vector<int32_t> paramIndexById_;
    std::deque<std::string> numberedLabels_;  ///< Stay in place while the list grows.
};

const ParamList& TheParamList() {
    static const ParamList list;
    return list;
}

}  // namespace

std::span<const ParamDef> AllParams() {
    return TheParamList().Params();
}

int32_t HostIndexOf(ParamId id) {
    return TheParamList().IndexOf(id);
}

void ParamsSetup(CommandContext& context, Handle defaultScene) {
    // Works on copies, because the shared table must not take on this call's scene handle.
    for (ParamDef param : AllParams().subspan(1)) {
        if (auto* scene = param.As<ArbitraryParam>()) scene->defaultValue = defaultScene;
        context.Host().AddParam(param);
        ++context.out.paramCount;
        if (param.uiFlags & kParamUiCustomControl) {
            context.Host().RegisterCustomUi(kEventsInEffectControls);
        }
    }
}

}  // namespace voxtrel
