/*
 * Replaces the effect's report of a missing default environment with the cause held in
 * `unwritten`, and returns other lines as they came.
 */
#include "standalone/program/LeftOutLines.h"

#include <string_view>

#include "foundation/scene/Scene.h"

namespace voxtrel::standalone {

std::string ExplainLeftOut(std::string line, const Surroundings& surroundings) {
    // As the effect says it of a picture that it cannot find.
    constexpr std::string_view kMissing = " left out: it cannot be found.";
    DefaultEnvironments* defaults = surroundings.defaultEnvironments;
    if (!defaults || defaults->unwritten.empty() || !line.ends_with(kMissing)) return line;
    // `named` is a view into `line`, which must stay unchanged until the new text is built from
    // it.
    const std::string_view named = std::string_view(line).substr(0, line.size() - kMissing.size());
    if (!named.ends_with(kDefaultEnvironmentPath) && !named.ends_with(kThumbnailEnvironmentPath)) {
        return line;
    }
    defaults->told = true;
    return std::string(named) + " left out: " + defaults->unwritten + ".";
}

}  // namespace voxtrel::standalone
