// throng: the game. With --headless (or without a display) a bot plays at a fixed frame time.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/headless.hpp"
#include "app/options.hpp"
#ifndef __EMSCRIPTEN__
#include "app/desktop.hpp"
#endif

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
#ifndef __EMSCRIPTEN__
    if (!options.screenshot.empty()) return app::RunScreenshot(options);
    if (!options.headless && app::HasDisplay()) return app::RunDesktop(options);
#endif
    return app::RunHeadless(options);
}
