#include <iostream>

#include "platform/system/Process.h"
#include "standalone/host/Host.h"
#include "standalone/program/Program.h"

int main(int argc, char** argv) {
    using namespace voxtrel;
    const std::string library = platform::GetProgramFolder() + "libvoxtrel.so";
    const standalone::Surroundings surroundings{
        .out = std::cout,
        .errors = std::cerr,
        .isTerminal = platform::IsOutputATerminal(),
        .pluginPath = library,
        .loadEffect = [&] { return standalone::LoadEffect(library); },
    };
    return standalone::RunProgram({argv + 1, argv + argc}, surroundings);
}
