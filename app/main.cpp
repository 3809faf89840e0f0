// throng: the game, on the front end this program was built with.
#include <iostream>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/platform.hpp"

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
    return app::RunFrontEnd(options);
}
