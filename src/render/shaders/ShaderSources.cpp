/*
 * Expands the include lines of an embedded shader file by recursion.
 */
#include "render/shaders/ShaderSources.h"

namespace voxtrel {

// Defined by voxtrel_embed.
std::string_view GetEmbeddedShaderFile(std::string_view path);

std::string GetShaderSource(std::string_view path) {
    constexpr std::string_view kInclude = "\n#include \"";

    std::string source;
    std::string_view rest = GetEmbeddedShaderFile(path);
    // The match begins with the newline before the include. The newline after the closing quote
    // stays in `rest`, so an include on the very next line is found as well.
    for (size_t at = rest.find(kInclude); at != rest.npos; at = rest.find(kInclude)) {
        source.append(rest.substr(0, at + 1));
        rest.remove_prefix(at + kInclude.size());
        const size_t quote = rest.find('"');
        source += GetShaderSource(rest.substr(0, quote));
        rest.remove_prefix(quote + 1);
    }
    return source.append(rest);
}

}  // namespace voxtrel
