#pragma once

namespace Tarvik {

// What the debug tools need from above them: the debug menu's forgetting of every manager
// start-up builds (so clearing all saved data builds them anew as on a first launch), and
// the battle's frame-rate overlay, which reads the platform services' sampler.
void InstallDebugBuildHooks();

} // namespace Tarvik
