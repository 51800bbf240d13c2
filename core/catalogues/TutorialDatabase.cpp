/*
 * Builds the ordered list of tutorial steps. TutorialDatabase::Load reads the step paths, loads
 * each step asset and parses it with TutorialSettings::FromJson, which in turn loads the match
 * settings that a step names.
 */
#include "core/catalogues/TutorialDatabase.h"

#include "core/catalogues/AssetLists.h"

namespace Tarvik {

TutorialSettings TutorialSettings::FromJson(const AssetJson::Json& json, std::string_view asset) {
    TutorialSettings step;
    step.tutorialProcessor = AssetJson::ReadTemplate(json, "tutorialProcessor", asset);
    step.arena = AssetJson::ReadTemplate(json, "arena", asset);
    const std::string matchSettings = AssetJson::ReadString(json, "matchSettings", "", asset);
    // With an empty path nothing is loaded and the pointer stays null.
    if (!matchSettings.empty()) step.matchSettings = MatchSettings::Load(matchSettings);
    step.processorType = AssetJson::ReadEnum(json, "processorType", step.processorType, asset);
    step.ignoreResultScreen = AssetJson::ReadBool(json, "ignoreResultScreen", false, asset);
    step.forcedTrophiesWon = AssetJson::ReadInt(json, "forcedTrophiesWon", 0, asset);
    step.forcedSoftCurrencyWon = AssetJson::ReadInt(json, "forcedSoftCurrencyWon", 0, asset);
    return step;
}

TutorialDatabase TutorialDatabase::Load(std::string_view path) {
    TutorialDatabase database;
    const AssetJson::Json* json = AssetJson::LoadAsset(path);
    if (!json) return database;
    // A step left out closes the gap, so an index in the result can differ from the position in
    // the asset: if the second of three is missing, the third lands at index 1.
    for (const std::string& stepPath : AssetJson::ReadPathList(*json, "tutorials", path).value_or(std::vector<std::string>{}))
        if (const AssetJson::Json* step = AssetJson::LoadAsset(stepPath))
            database.tutorials.push_back(std::make_shared<const TutorialSettings>(TutorialSettings::FromJson(*step, stepPath)));
    return database;
}

} // namespace Tarvik
