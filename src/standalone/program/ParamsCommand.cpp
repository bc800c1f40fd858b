/*
 * Loads the effect into a host, walks its parameters once and prints a row for each that takes a
 * value and matches the filter. The walk keeps the open topics as a stack, whose joined names
 * serve both as the heading and as text to search. Each row ends with what the parameter accepts
 * and its default, worked out from its type.
 */
#include "standalone/program/ParamsCommand.h"

#include <fmt/format.h>

#include <ostream>

#include "foundation/text/Text.h"
#include "standalone/host/Host.h"
#include "standalone/host/ParamValues.h"

namespace voxtrel::standalone {
namespace {

using namespace hostapi;

std::string DescribeChoices(const PopupParam& popup) {
    std::vector<std::string> choices;
    for (const std::string_view choice : ChoicesOf(popup)) {
        choices.push_back(fmt::format("{} \"{}\"", choices.size() + 1, choice));
    }
    return fmt::format("{}; default {}", fmt::join(choices, ", "), popup.defaultValue);
}

/// What the parameter takes, and its default.
std::string Describe(const ParamDef& param) {
    // On a layer of 100 by 100 a point's default in pixels is also its percentage: the middle
    // comes out as 50, 50.
    const Numbers initial = DefaultNumbers(param, {100, 100});
    if (const auto* slider = param.As<FloatSliderParam>()) {
        return fmt::format("{} to {}{}; default {}", slider->validMin, slider->validMax,
                           slider->percent ? " %" : "", slider->defaultValue);
    }
    if (const auto* popup = param.As<PopupParam>()) return DescribeChoices(*popup);
    if (param.As<AngleParam>()) return fmt::format("degrees; default {}", initial[0]);
    if (param.As<CheckboxParam>()) return fmt::format("true or false; default {}", initial[0] != 0);
    if (param.As<ColorParam>()) {
        return fmt::format("red,green,blue; default {},{},{}", initial[0], initial[1], initial[2]);
    }
    if (param.As<PointParam>()) {
        return fmt::format("x,y in pixels; default {} %, {} % of the layer", initial[0],
                           initial[1]);
    }
    // Whatever is left is taken for a layer, so a new kind of parameter that takes a value needs a
    // branch above.
    return "a layer's name; default none";
}

}  // namespace

void RunParams(std::string_view filter, const Surroundings& surroundings) {
    const Host host(surroundings.loadEffect(), {.pluginPath = surroundings.pluginPath});
    const std::string wanted = ToLower(filter);

    std::vector<std::string_view> topics;
    std::string lastHeading;
    bool found = false;
    for (const ParamDef& param : host.Params().subspan(1)) {
        if (param.As<TopicStartParam>()) topics.emplace_back(param.name);
        if (param.As<TopicEndParam>() && !topics.empty()) topics.pop_back();
        if (NumberCount(param) == 0) continue;

        const std::string heading = fmt::to_string(fmt::join(topics, " > "));
        const std::string fullName = ToLower(fmt::format("{} > {}", heading, param.name));
        // An id has to match whole, a name in part: "12" finds the id 12 but not the id 112, and
        // also finds names with 12 in them. An empty filter matches everything.
        if (wanted != fmt::to_string(param.id) && fullName.find(wanted) == std::string::npos)
            continue;

        // The comparison is with the last row printed, so a topic without matches gets no heading.
        if (heading != lastHeading) surroundings.out << heading << '\n';
        surroundings.out << fmt::format("{:>7}  {:<30}  {}\n", param.id, param.name,
                                        Describe(param));
        lastHeading = heading;
        found = true;
    }
    if (!found) throw HostError(fmt::format("no parameter matches \"{}\"", filter));
}

}  // namespace voxtrel::standalone
