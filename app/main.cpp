/*
 * Parses the arguments after the program name and hands the options to RunGame, whose result is
 * the exit status; a refused line prints error and usage to stderr, a help request prints usage to
 * stdout.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameMain.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Tarvik::CommandLine options;
    std::string error;
    if (!Tarvik::CommandLine::Parse(args, options, error)) {
        std::fprintf(stderr, "quogs: %s\n\n%s", error.c_str(), Tarvik::CommandLine::Usage().c_str());
        return Tarvik::CommandLine::kRefusedStatus;
    }
    if (options.help) {
        std::fputs(Tarvik::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    return Tarvik::RunGame(options);
}
