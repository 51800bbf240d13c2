#pragma once
// The quogs command line. Unknown flags and bad numbers are reported, never guessed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tarvik {

struct CommandLine {
    // The exit status of a refused command line or data folder.
    static constexpr int kRefusedStatus = 2;

    // A PNG of the frame at a moment of game time.
    struct Screenshot {
        std::string path;
        double atSeconds = 0;
        friend bool operator==(const Screenshot&, const Screenshot&) = default;
    };

    bool headless = false;
    bool help = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<uint64_t> seed;
    std::string saveDir; // empty: the user's data folder
    std::string dataDir; // empty: the data folder next to the build
    bool match = false; // skip the menus and play one match
    bool aiAll = false; // a computer player on the human's side too
    std::string quog;   // a QuogRaceID member name for this match
    std::optional<int> world; // a world's catalogue position for this match
    std::optional<int> level; // the played type's level in this match
    std::string scene;        // a registered scene to open in place of the boot scene
    std::string remoteConfig; // a JSON file or http:// URL; empty: QUOGS_REMOTE_CONFIG
    std::string notificationData; // the data of the notification that opened the game
    std::string attribution;  // the attribution data; empty: the save folder's file, if any
    // --screenshot FILE and --screenshot-at S pair up in the order given.
    std::vector<Screenshot> screenshots;

    // Fills `out`; on a bad argument answers false and sets `error`.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static std::string Usage();
    // $XDG_DATA_HOME/quogs, else ~/.local/share/quogs.
    static std::string DefaultSaveDir();
};

} // namespace Tarvik
