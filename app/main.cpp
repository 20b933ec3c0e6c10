/*
 * Parses the command line, then runs the game unless parsing already settled an exit code.
 */
#include "app/Game.hpp"
#include "app/Options.hpp"

int main(int argc, char** argv) {
    const throng::ParseResult parsed = throng::parseCommandLine(argc, argv);
    if (parsed.exitCode) {
        return *parsed.exitCode;
    }
    return throng::runGame(parsed.options);
}
