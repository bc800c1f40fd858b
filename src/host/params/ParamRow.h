#pragma once

// The vocabulary of the parameter tables. A row is one parameter; the order of the rows gives the
// host indexes and, with the topics' starts and ends, the nesting.

#include <cstdint>
#include <span>
#include <string_view>

#include "host/params/ParamIds.h"
#include "hostapi/Params.h"

namespace voxtrel::paramrows {

/// An id of any of the three tables.
struct RowId {
    constexpr RowId(ParamId id) : value(static_cast<int32_t>(id)) {}
    constexpr RowId(GroupParam id) : value(static_cast<int32_t>(id)) {}
    constexpr RowId(AuxParam id) : value(static_cast<int32_t>(id)) {}

    int32_t value;
};

struct Row {
    enum class Naming { Plain, Prefixed, Numbered };
    enum class Role { Param, AlongsideRun, AuxChannels };

    RowId id;
    const char* name = "";
    hostapi::ParamData data;
    uint32_t flags = 0;
    uint32_t uiFlags = 0;
    hostapi::Size uiSize;

    Naming naming = Naming::Plain;
    int firstNumber = 1;
    Role role = Role::Param;
    int runLength = 1;
};

std::span<const Row> GroupRows();
std::span<const Row> AuxChannelRows();
std::span<const Row> GlobalRows();

inline constexpr bool kOn = true;
inline constexpr bool kOff = false;
inline constexpr int32_t kControlHeight = 24;

struct Range {
    float min, max;
};

constexpr Row OpenTopic(RowId id, const char* name) {
    return {id, name, hostapi::TopicStartParam{}};
}

constexpr Row Topic(RowId id, const char* name) {
    return {id, name, hostapi::TopicStartParam{}, hostapi::kParamStartCollapsed};
}

constexpr Row End(RowId id) {
    return {id, "", hostapi::TopicEndParam{}};
}

constexpr Row Layer(RowId id, const char* name) {
    return {id, name, hostapi::LayerParam{}};
}

/// The slider of a range that reaches below zero shrinks by the same factor at both ends.
constexpr Row Slider(RowId id, const char* name, Range valid, float sliderMax, float initial,
                     int32_t decimals, bool percent = false) {
    const float sliderMin = valid.min >= 0 ? valid.min : valid.min / valid.max * sliderMax;
    return {id, name,
            hostapi::FloatSliderParam{initial, initial, valid.min, valid.max, sliderMin, sliderMax,
                                      decimals, percent}};
}

constexpr Row Percent(RowId id, const char* name, Range valid, float sliderMax, float initial,
                      int32_t decimals) {
    return Slider(id, name, valid, sliderMax, initial, decimals, /*percent=*/true);
}

constexpr Row Point(RowId id, const char* name, int32_t percentX, int32_t percentY) {
    const hostapi::Fixed x = percentX * hostapi::kFixedOne;
    const hostapi::Fixed y = percentY * hostapi::kFixedOne;
    return {id, name, hostapi::PointParam{x, y, x, y}};
}

constexpr Row Popup(RowId id, const char* name, const char* choices, int32_t initial) {
    int32_t count = 1;
    for (const char c : std::string_view(choices)) count += c == '|';
    return {id, name, hostapi::PopupParam{initial, initial, count, choices}};
}

constexpr Row Angle(RowId id, const char* name) {
    return {id, name, hostapi::AngleParam{}, hostapi::kParamStartCollapsed};
}

constexpr Row Checkbox(RowId id, const char* name, bool initial) {
    return {id, name, hostapi::CheckboxParam{initial, initial, ""}};
}

/// Repeats its name beside the box.
constexpr Row LabelledCheckbox(RowId id, const char* name, bool initial) {
    return {id, name, hostapi::CheckboxParam{initial, initial, name}};
}

constexpr Row Color(RowId id, const char* name, uint8_t red, uint8_t green, uint8_t blue) {
    const hostapi::ParamColor color{255, red, green, blue};
    return {id, name, hostapi::ColorParam{color, color}};
}

/// A custom control, which the effect draws itself.
constexpr Row Buttons(RowId id, const char* name, int32_t width) {
    return {id,
            name,
            hostapi::NoDataParam{},
            hostapi::kParamSupervise,
            hostapi::kParamUiCustomControl,
            {width, kControlHeight}};
}

/// Where a group's ten aux channels go.
constexpr Row AuxChannels() {
    return {.id = GroupParam::AuxChannelsTopic, .role = Row::Role::AuxChannels};
}

constexpr Row Collapsed(Row row) {
    row.flags |= hostapi::kParamStartCollapsed;
    return row;
}

constexpr Row Supervised(Row row) {
    row.flags |= hostapi::kParamSupervise;
    return row;
}

/// The name starts with the group and the channel: "2. CH7. Scale".
constexpr Row Prefixed(Row row) {
    row.naming = Row::Naming::Prefixed;
    return row;
}

/// The name ends with the number of the group, the channel or the place in the run.
constexpr Row Numbered(Row row, int firstNumber = 1) {
    row.naming = Row::Naming::Numbered;
    row.firstNumber = firstNumber;
    return row;
}

/// Stands for `length` parameters with consecutive ids.
constexpr Row Run(int length, Row row) {
    row.runLength = length;
    return row;
}

/// A second run that takes turns with the one in the row above.
constexpr Row Alongside(Row row) {
    row.role = Row::Role::AlongsideRun;
    return row;
}

}  // namespace voxtrel::paramrows
