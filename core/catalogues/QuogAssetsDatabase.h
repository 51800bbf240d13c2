#pragma once
// The catalogues that are not in the settings store (tutorial steps, currencies, rewards),
// and the builder of a world's arenas. One instance is registered for the run: the first
// created in a scene, or else one built from the object template "AssetDatabase".
#include <string_view>

#include "core/catalogues/ArenaBase.h"
#include "core/catalogues/CurrencyDatabase.h"
#include "core/catalogues/RewardInventory.h"
#include "core/catalogues/TutorialDatabase.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Tarvik {

class QuogAssetsDatabase : public engine::Component {
public:
    static constexpr std::string_view kTemplatePath = "AssetDatabase";
    // The data asset naming the three catalogues' resource paths.
    static constexpr std::string_view kAssetPath = "AssetDatabase";

    TutorialDatabase tutorialDatabase;
    CurrencyDatabase CurrencyDB;
    RewardInventory rewardInventory;

    // The registered database; when there is none (or it was destroyed) one is built from
    // the object template, registering the template first if nobody has.
    static QuogAssetsDatabase* Instance();
    // Registers the template "AssetDatabase": an object kept across scene loads whose
    // database reads its catalogues from the data asset "AssetDatabase".
    static void RegisterTemplate();

    // Fills the three catalogues from a data asset naming their resource paths.
    void LoadCatalogues(std::string_view assetPath);

    int NumTutorialStages() const { return static_cast<int>(tutorialDatabase.tutorials.size()); }

    // An arena of the world at that catalogue position: the first world always gets its last
    // arena, any other a random one from the shared generator. Null (logged) when the arena
    // cannot be built. The overload without an index, which asks the meta-game state for the
    // selected world, belongs with that state.
    ArenaBase* CreateRandomArena(int worldIndex) const;
    // A new root object from the world's arena template; an arena index out of range stands
    // for 0. Answers the object's arena component, or null (logged).
    ArenaBase* CreateArena(int worldIndex, int arenaIndex) const;

protected:
    void Awake() override;

private:
    static inline engine::Ref<QuogAssetsDatabase> m_instance;  // NOLINT(readability-identifier-naming): an established name
};

} // namespace Tarvik
