#pragma once
// The opponent-search scene, "MatchMakingScene": the human's card at the top, the opponents'
// slots below, each with a spinner and its "Searching." text until its card comes in.
namespace Tarvik {

class MatchMakingScreen;

class MatchMakingScene {
public:
    static constexpr const char* kName = "MatchMakingScene";
    static constexpr int kOpponentSlots = 4;

    // Registers "MatchMakingScene" with its builder.
    static void Register();
    // What the scene's builder does.
    static MatchMakingScreen* Build();
};

} // namespace Tarvik
