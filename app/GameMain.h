#pragma once
#include "app/CommandLine.h"

namespace Tarvik {

// Sets the process up from the command line, runs frames until a limit or a quit, and
// answers the exit code (CommandLine::kRefusedStatus for a data folder that is not the game's).
int RunGame(const CommandLine& options);

// The inline icons of rich text (<sprite=N>) from "Settings/TextIcons"; start-up calls it, and
// so may anything that draws the game's texts without it (benchmarks).
void RegisterTextIcons();

// Every subsystem's settings loads and catalogue rules, then the full load as the store's fill
// step: the settings the game runs on. Start-up calls it, and so does anything that fills the
// store as the game does (tests, benchmarks).
void InstallGameSettings();

// The physics layers, every object template, the meta-game's hooks and the scene table: what
// the game's scenes are built from. Start-up calls it, and so do tests that run the whole game.
void InstallGameContent();

} // namespace Tarvik
