/*
 * Turns the argument list into a CommandLine, and supplies the help text and the default save
 * folder. Parse walks the arguments once, left to right, and a small lambda takes a flag's value
 * by moving the shared index forward. Rules that involve several flags wait until the walk is
 * over, so flags may come in any order. The first problem ends parsing with a message, leaving the
 * result partly filled.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/GameScenes.h"
#include "core/catalogues/QuogRaceID.h"

namespace Tarvik {
namespace {
// Succeeds only if the whole text is one number: "12x" stops at the x and fails, as do an empty
// text and a value too large for T. from_chars skips no leading spaces, takes no plus sign and
// ignores the locale. For an unsigned T it refuses a minus sign too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A moment of game time: finite, since "nan" and "inf" would never be reached.
bool ParseSeconds(const std::string& text, double& out) { return ParseNumber(text, out) && std::isfinite(out) && out >= 0; }
} // namespace

// The arguments must come without the program's name, which would be refused as unknown. A
// repeated flag overwrites its earlier value, except the two screenshot flags, which collect
// theirs. The error text is written only on failure, so read it only after a false answer.
bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    // Starts from the defaults, so nothing from an earlier use of the object survives.
    out = CommandLine{};
    std::vector<std::string> shotFiles;
    std::vector<double> shotTimes;
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound to the element, not to the index: it still names the flag in messages after the
        // index has moved to the value.
        const std::string& a = args[i];
        // The next argument, which must be neither empty nor another flag.
        auto value = [&](std::string& v) {
            // The comma expression stores the message and then yields false, so one statement both
            // reports and refuses.
            if (i + 1 >= args.size()) return error = a + " needs a value", false;
            v = args[++i];
            if (v.empty()) return error = a + " needs a value, got an empty one", false;
            // A single dash passes here, so "--frames -5" reaches the number check and is refused
            // there with its own message.
            if (v.starts_with("--") || v == "-h") return error = a + " needs a value, got the flag '" + v + "'", false;
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this flag, so a bad argument behind it is still refused.
            out.help = true;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            // Zero is accepted: the run then ends before its first counted frame.
            if (!ParseNumber(v, n) || n < 0) return error = "--frames needs a whole number, got '" + v + "'", false;
            out.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return false;
            if (!ParseSeconds(v, s)) return error = "--seconds needs a number of seconds, got '" + v + "'", false;
            out.seconds = s;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v)) return false;
            // Needs no test for negatives, unlike the signed numbers, since the unsigned parse
            // already refuses "-1".
            if (!ParseNumber(v, s)) return error = "--seed needs a whole number, got '" + v + "'", false;
            out.seed = s;
        } else if (a == "--save-dir") {
            if (!value(out.saveDir)) return false;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--match") {
            out.match = true;
        } else if (a == "--ai-all") {
            out.aiAll = true;
        } else if (a == "--quog") {
            if (!value(out.quog)) return false;
            // Only checks that the name parses; the text itself is what gets stored.
            if (!engine::EnumParse<QuogRaceID>(out.quog))
                return error = "--quog needs a creature type name such as Origin, got '" + out.quog + "'", false;
        } else if (a == "--world") {
            int w = 0;
            if (!value(v)) return false;
            // Only the lower bound is checked here; the parser does not look at how many worlds
            // there are.
            if (!ParseNumber(v, w) || w < 0) return error = "--world needs a world position (0, 1, ...), got '" + v + "'", false;
            out.world = w;
        } else if (a == "--level") {
            int l = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, l) || l < 0) return error = "--level needs a level (0, 1, ...), got '" + v + "'", false;
            out.level = l;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
            // The name list is fixed data, so it can be consulted before any scene has been
            // registered.
            const auto& scenes = GameSceneNames();
            if (std::find(scenes.begin(), scenes.end(), out.scene) == scenes.end())
                return error = "--scene needs a scene name such as SandboxScene, got '" + out.scene + "'", false;
        } else if (a == "--remote-config") {
            if (!value(out.remoteConfig)) return false;
        } else if (a == "--notification-data") {
            if (!value(out.notificationData)) return false;
        } else if (a == "--attribution") {
            if (!value(out.attribution)) return false;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            // Files and times go into separate lists, so a file and its moment need not stand next
            // to each other.
            shotFiles.push_back(v);
        } else if (a == "--screenshot-at") {
            double s = 0;
            if (!value(v)) return false;
            if (!ParseSeconds(v, s)) return error = "--screenshot-at needs a number of seconds, got '" + v + "'", false;
            shotTimes.push_back(s);
        } else {
            error = "unknown argument '" + a + "'";
            return false;
        }
    }
    // Equal counts are also what keeps the pairing loop below within both lists.
    if (shotFiles.size() != shotTimes.size()) {
        error = "every --screenshot needs its --screenshot-at (got " + std::to_string(shotFiles.size()) + " files and " +
                std::to_string(shotTimes.size()) + " times)";
        return false;
    }
    // These shape the one match of a --match run; without it they would be ignored.
    if (!out.match) {
        // Tests whether a value was given, not what it is, so "--world 0" without --match is
        // refused as well.
        if (out.world) return error = "--world needs --match", false;
        if (!out.quog.empty()) return error = "--quog needs --match", false;
        if (out.aiAll) return error = "--ai-all needs --match", false;
        if (out.level) return error = "--level needs --match", false;
    } else if (!out.scene.empty()) {
        return error = "--scene and --match both choose the first scene; give one", false;
    }
    // Pairs by position: files a.png and b.png with times 5 and 2 give a.png at 5 and b.png at 2.
    // Sorting by time is left to the run.
    for (size_t i = 0; i < shotFiles.size(); ++i) out.screenshots.push_back({shotFiles[i], shotTimes[i]});
    return true;
}

// This text is kept by hand and Parse does not read it, so a new or changed flag has to be edited
// in both places.
std::string CommandLine::Usage() {
    return "Usage: quogs [options]\n"
           "  --headless          run without a window (fixed frame time of 1/60 s)\n"
           "  --frames N          stop after N frames, counted from the first scene after loading\n"
           "  --seconds S         stop after S seconds of game time, counted the same way\n"
           "  --seed N            seed of the shared random generator\n"
           "  --save-dir DIR      where saved progress lives (default $XDG_DATA_HOME/quogs/)\n"
           "  --data-dir DIR      the game's data assets (default: the source data/ folder)\n"
           "  --match             skip the menus and play one match from the current save\n"
           "  --ai-all            a computer player on the human's side too\n"
           "  --quog NAME         the creature type to play in that match (Origin, Virus, ...)\n"
           "  --world N           the world (catalogue position) of that match\n"
           "  --level N           the played type's level in that match (up to its last)\n"
           "                      (--ai-all, --quog, --world and --level need --match; the\n"
           "                      saved selection and progress stay as they are)\n"
           "  --scene NAME        open that scene in place of the boot scene (SandboxScene, ...)\n"
           "  --remote-config SRC remote tuning from a JSON file or http:// URL\n"
           "                      (default: $QUOGS_REMOTE_CONFIG, else none)\n"
           "  --notification-data TEXT  the data of the notification that opened the game\n"
           "  --attribution JSON  the install's attribution data (default: attribution.json in\n"
           "                      the save folder, if there is one)\n"
           "  --screenshot FILE   write a PNG of the frame at the matching --screenshot-at (repeatable)\n"
           "  --screenshot-at S   the moment of the matching --screenshot, counted as --seconds\n"
           "  --help              this text\n";
}

std::string CommandLine::DefaultSaveDir() {
    // A variable that is set but empty counts as unset; otherwise the path would become "/quogs"
    // at the file system's root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quogs";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quogs";
    // With neither variable the folder is relative, so it depends on the directory the game is
    // started from.
    return "quogs-save";
}

} // namespace Tarvik
