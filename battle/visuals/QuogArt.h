#pragma once
// The drawn parts of a unit template: the layered sprites under an "Art" child that carries
// the clip player, and the named effects (made on the unit's first use of each). Numbers come
// from the data asset "Battle/Visuals/QuogArt" (pale-colour factors, highlight size, accents per creature type:
//   {"accents": {"Spike": [{"sprite": "Sprites/Quog/Accents/Spikes", "place": "behind"}]}}
// where "place" is "behind" or "over" the body and "tinted": false keeps an accent's own
// colours); the clips are the data asset "Animations/Quog".
#include <memory>
#include <string>
#include <vector>

#include "core/catalogues/QuogRaceID.h"

namespace engine {
class AnimatorController;
class GameObject;
} // namespace engine

namespace Tarvik {

class QuogVisual;

class QuogArt {
public:
    static constexpr const char* kArtName = "Art";
    static constexpr const char* kDataPath = "Battle/Visuals/QuogArt";
    static constexpr const char* kClipsPath = "Animations/Quog";
    static constexpr const char* kStillState = "still";
    // The body fills 88 of the 128 pixels of the unit canvas.
    static constexpr float kCanvasPerBody = 128.0f / 88.0f;

    // Adds the art to a unit object and hands the parts to its visual. The body is drawn as
    // wide as the unit's collider.
    static void Build(engine::GameObject& unit, QuogRaceID race, QuogVisual& visual);
    struct Accent {
        std::string sprite;
        bool behind = true;
        bool tinted = true;
    };
    // The creature type's accents from the data asset, in authored order; the menu models
    // draw the same ones.
    static std::vector<Accent> Accents(QuogRaceID race);
    // The data asset's pale-colour factors (saturation, brightness); 1 when unset.
    static float SaturationMultiplier();
    static float BrightnessMultiplier();

    // The shared clip set with its return-to-default transitions; built once per run.
    static std::shared_ptr<const engine::AnimatorController> Controller();
};

} // namespace Tarvik
