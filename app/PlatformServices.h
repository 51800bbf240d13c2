#pragma once
// The platform services' side of start-up: where the analytics and attribution stand-ins keep
// their files, and the hooks through which the lower layers report to analytics.
#include <string>

#include "app/CommandLine.h"

namespace Tarvik {

// The analytics file and installation id in the save folder; the attribution data from the
// command line, else the save folder's file.
void ConfigurePlatformServices(const std::string& saveDir, const CommandLine& options);

// Connects the currency bank, the progress owner, the remote settings, the application root,
// the battle and the menus' generic event hook to the analytics facade, and the match to the
// frame-rate sampler. Part of InstallGameContent.
void InstallPlatformServiceHooks();

} // namespace Tarvik
