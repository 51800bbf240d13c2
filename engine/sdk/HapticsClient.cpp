/*
 * Plays an impact as gamepad rumble through SDL, using the impact's number as index for both the
 * counter and the rumble table. The pad is looked up anew at each play; nothing is felt until
 * Initialize has opened controller support, though the impact is still counted.
 */
#include "engine/sdk/HapticsClient.h"

#include <SDL.h>

#include "engine/render/Display.h"

namespace engine {
namespace {
struct Rumble {
    Uint16 low;
    Uint16 high;
    Uint32 milliseconds;
};
// Indexed by the value of HapticImpact, so the order must stay Light, Medium, Heavy: Heavy is 2
// and picks the 90 ms entry.
constexpr std::array<Rumble, 3> kRumbles{{{0x2800, 0x4000, 40}, {0x6000, 0x8000, 60}, {0xC000, 0xFFFF, 90}}};

// The first connected gamepad that can rumble; null when none is.
SDL_GameController* RumblePad() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (!pad) pad = SDL_GameControllerOpen(i); // stays open for the run, as SDL keeps it
        if (pad && SDL_GameControllerHasRumble(pad)) return pad;
    }
    return nullptr;
}
} // namespace

HapticsClient& HapticsClient::Instance() {
    static HapticsClient client;
    return client;
}

void HapticsClient::Initialize() {
    m_initialized = true;
    if (m_openedControllers || !Display::IsOpen() || Display::IsHeadless()) return;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        m_openedControllers = true;
}

void HapticsClient::Play(HapticImpact impact) {
    ++m_played[static_cast<size_t>(impact)];
    if (!m_openedControllers) return;
    if (SDL_GameController* pad = RumblePad()) {
        const Rumble& rumble = kRumbles[static_cast<size_t>(impact)];
        SDL_GameControllerRumble(pad, rumble.low, rumble.high, rumble.milliseconds);
    }
}

void HapticsClient::Reset() {
    // Must come before the assignment, which clears the flag telling that there is something to
    // quit.
    if (m_openedControllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    *this = HapticsClient();
}

} // namespace engine
