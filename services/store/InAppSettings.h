#pragma once
// The in-app packs the shop leaves out: a JSON array of pack names, held as the text setting
// "inApps.exclusionJSON".
#include <string>
#include <string_view>

#include "core/settings/KeyInfo.h"

namespace Tarvik {

class InAppSettings {
public:
    static constexpr std::string_view rootSettingsId = "inApps"; // NOLINT(readability-identifier-naming): an established name

    std::string exclusionJSON = "[]";

    static KeyInfo GetInAppsExclusionJSONKey();
    static void Load(std::string_view path);
    void ApplyToLocalSettings() const;

    // Whether the list names the pack, compared in lower case. An empty list, or one that is
    // not a JSON array, excludes nothing (the bad text is logged once).
    static bool IsInAppExcluded(const std::string& name);
};

// Gives the settings loader the loads of the services' assets.
void RegisterServiceCatalogues();

} // namespace Tarvik
