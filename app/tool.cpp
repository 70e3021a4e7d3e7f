// Authoring tools. `kelvo-tool defines` writes the build's define symbols to Assets/csc.rsp
// under the current folder, from the configurator template of the resources folder.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/composition.h"
#include "framework/core/configurator.h"

namespace {

int Defines(const std::vector<std::string>& args) {
    auto options = Kelvo::ParseOptions(args);
    options.headless = true;
    auto world = Kelvo::MakeWorld(options);
    Vorn::Configurator::Setup()->SetupDefines();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help") {
        std::fprintf(stderr, "usage: kelvo-tool defines [--resources DIR] [--data-dir DIR]\n");
        return args.empty() ? 2 : 0;
    }
    try {
        auto command = args[0];
        args.erase(args.begin());
        if (command == "defines") return Defines(args);
        std::fprintf(stderr, "kelvo-tool: unknown command '%s'\n", command.c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvo-tool: %s\n", e.what());
        return 1;
    }
}
