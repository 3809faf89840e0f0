// throng: the game. With --headless (or without a display) a bot plays at a fixed frame time.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/headless.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            std::cout << app::Usage();
            return 0;
        }
    app::AppOptions options;
    if (auto error = app::ParseOptions(args, options)) {
        std::cerr << "throng: " << *error << "\n" << app::Usage();
        return 2;
    }
    return app::RunHeadless(options);
}
