#pragma once
// The switch and set-up of everything the battle draws: sorting layers, body materials,
// effect templates, unit art, arena scenery and the scene's effect pools. With visuals off
// (fast headless runs) units and arenas are built without their drawn parts; the match plays
// exactly the same either way.
namespace Tarvik {

class BattleVisuals {
public:
    static constexpr const char* kMaterialsPath = "Battle/Visuals/BodyMaterials";

    static bool Enabled();
    static void SetEnabled(bool enabled);

    // Sorting layers, body materials and effect templates; safe to call again.
    static void RegisterResources();
    // The body materials of the data asset, by name:
    //   {"materials": {"QuogBodyFrozen": {"_ColoringStrength": 0.3, "_ColoringColor": "#CFF2FF"}}}
    // Number fields become floats, colour texts colours.
    static void RegisterMaterials();
    // The birth and death effect pools and their locator, in the scene being built. Nothing
    // with visuals off.
    static void BuildScene();
};

} // namespace Tarvik
