#pragma once
#include <string>
#include <vector>

namespace Tarvik {

// Every scene of the game, by name.
const std::vector<std::string>& GameSceneNames();
// Registers each scene with its builder.
void RegisterGameScenes();

} // namespace Tarvik
