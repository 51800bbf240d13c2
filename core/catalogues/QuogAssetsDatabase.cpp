/*
 * Provides the single asset database of the run and builds arenas from the world settings.
 * Instance creates the database on first use from a template that is registered in code, and
 * building that template's object also loads the catalogues. Instance and Awake can both register
 * the object, and they share m_instance to agree on one. Arena creation uses none of the loaded
 * catalogues, but looks up template paths in LocalSettings.
 */
#include "core/catalogues/QuogAssetsDatabase.h"

#include "battle/arena/Arena.h"
#include "core/catalogues/WorldSettings.h"
#include "core/settings/LocalSettings.h"
#include "core/util/U.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

namespace Tarvik {

// Only stores a builder; the catalogues are loaded when the lambda runs, not at registration.
void QuogAssetsDatabase::RegisterTemplate() {
    engine::Resources::RegisterTemplate(std::string(kTemplatePath), [] {
        engine::GameObject* object = engine::GameObject::Create("AssetDatabase");
        QuogAssetsDatabase* database = object->AddComponent<QuogAssetsDatabase>();
        database->LoadCatalogues(kAssetPath);
        return object;
    });
}

QuogAssetsDatabase* QuogAssetsDatabase::Instance() {
    if (QuogAssetsDatabase* registered = m_instance.Get()) return registered;
    if (!engine::Resources::HasTemplate(kTemplatePath)) RegisterTemplate();
    engine::GameObject* object = engine::Resources::Instantiate(kTemplatePath);
    QuogAssetsDatabase* database = object ? object->GetComponent<QuogAssetsDatabase>() : nullptr;
    if (!database) {
        U::LogError("The object template " + std::string(kTemplatePath) + " has no asset database");
        return nullptr;
    }
    // Awake registers it, but waits while its object is inactive; register it here then.
    if (!m_instance) {
        m_instance = database;
        engine::DontDestroyOnLoad(object);
    }
    return m_instance.Get();
}

void QuogAssetsDatabase::Awake() {
    // Comparing with this matters when Instance has registered the object before a delayed Awake:
    // the same object then passes and is not removed as a duplicate.
    if (m_instance && m_instance.Get() != this) {
        // The registered database already serves the run; a second one would only split it.
        U::LogError("A second asset database was created; it is removed and the registered one kept");
        engine::Destroy(this);
        return;
    }
    m_instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

// Reads three asset paths and loads a catalogue for each one that is named. If one is absent, a
// single error is logged, the others still load, and the member for the absent one is left as it
// was.
void QuogAssetsDatabase::LoadCatalogues(std::string_view assetPath) {
    const AssetJson::Json* json = AssetJson::LoadAsset(assetPath);
    if (!json) return;
    const std::string tutorials = AssetJson::ReadString(*json, "tutorialDatabase", "", assetPath);
    const std::string currencies = AssetJson::ReadString(*json, "CurrencyDB", "", assetPath);
    const std::string rewards = AssetJson::ReadString(*json, "rewardInventory", "", assetPath);
    if (tutorials.empty() || currencies.empty() || rewards.empty())
        U::LogError("Data asset " + std::string(assetPath) + " does not name all of tutorialDatabase, CurrencyDB and rewardInventory");
    if (!tutorials.empty()) tutorialDatabase = TutorialDatabase::Load(tutorials);
    if (!currencies.empty()) CurrencyDB = CurrencyDatabase::Load(currencies);
    if (!rewards.empty()) rewardInventory = RewardInventory::Load(rewards);
}

Arena* QuogAssetsDatabase::CreateRandomArena(int worldIndex) const {
    const int count = WorldSettings::GetArenasCount(WorldSettings::GetWorldIdByIndex(worldIndex));
    // The world at position 0 always gets its last arena, index 3 of 4, and the other worlds draw
    // one at random. A count of 0 gives -1 at position 0, which CreateArena changes to 0.
    const int arenaIndex = worldIndex == 0 ? count - 1 : engine::Random::Range(0, count);
    return CreateArena(worldIndex, arenaIndex);
}

Arena* QuogAssetsDatabase::CreateArena(int worldIndex, int arenaIndex) const {
    const WorldID world = WorldSettings::GetWorldIdByIndex(worldIndex);
    // An index outside the list falls back to the first arena, so 5 in a world of 3 builds arena
    // 0. The messages below then report 0 and not the index asked for.
    if (arenaIndex < 0 || arenaIndex >= WorldSettings::GetArenasCount(world)) arenaIndex = 0;
    const auto arenaTemplate = LocalSettings::GetObjectTemplate(WorldSettings::GetArenasArenaKey(world, arenaIndex));
    if (!arenaTemplate) {
        U::LogError("World " + U::Text(world) + " at position " + std::to_string(worldIndex) + " has no arena " +
                    std::to_string(arenaIndex));
        return nullptr;
    }
    // The caller gets the Arena component, while the new GameObject that holds it is reachable
    // through that component.
    engine::GameObject* object = engine::Resources::Instantiate(arenaTemplate->path);
    if (!object) return nullptr;
    Arena* arena = object->GetComponent<Arena>();
    if (!arena) U::LogError("The arena template " + arenaTemplate->path + " builds no arena");
    return arena;
}

} // namespace Tarvik
