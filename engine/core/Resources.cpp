/*
 * Loads JSON assets by path through a cache and builds objects from registered builders, all held
 * in one shared state. LoadJson looks in the cache first and reads the disk only on a miss. The
 * cache owns the documents, so the pointers it hands out last until ClearCache or SetDataDir.
 * Templates are kept apart and survive both.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <map>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct State {
    std::filesystem::path dataDir = QUOGS_SOURCE_DATA_DIR;
    // The transparent std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> json;
    std::map<std::string, Resources::TemplateBuilder, std::less<>> templates;
};
State& Get() {
    static State s;
    return s;
}
} // namespace

void Resources::SetDataDir(std::filesystem::path dir) {
    Get().dataDir = std::move(dir);
    // Documents cached from the old folder would otherwise keep answering for the new one.
    ClearCache();
}

const std::filesystem::path& Resources::DataDir() { return Get().dataDir; }

// Asks the disk, not the cache, and does not tell whether the file parses.
bool Resources::Exists(std::string_view path) {
    return std::filesystem::exists(Get().dataDir / (std::string(path) + ".json"));
}

const nlohmann::json* Resources::LoadJson(std::string_view path) {
    State& s = Get();
    if (auto it = s.json.find(path); it != s.json.end()) return it->second.get();
    const auto file = s.dataDir / (std::string(path) + ".json");
    std::ifstream in(file);
    if (!in) {
        Log::Error("Data asset not found: " + file.string());
        return nullptr;
    }
    // No callback, no exceptions, comments allowed: malformed text yields a discarded value
    // instead of a throw.
    auto parsed = nlohmann::json::parse(in, nullptr, false, true);
    if (parsed.is_discarded()) {
        Log::Error("Data asset is not valid JSON: " + file.string());
        return nullptr;
    }
    // Only successes are stored, so a failed path is read again, and logged again, on the next
    // call.
    auto& slot = s.json[std::string(path)];
    slot = std::make_unique<nlohmann::json>(std::move(parsed));
    return slot.get();
}

void Resources::ClearCache() { Get().json.clear(); }

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    Get().templates[path] = std::move(builder);
}

bool Resources::HasTemplate(std::string_view path) { return Get().templates.count(path) > 0; }

GameObject* Resources::Instantiate(std::string_view path) {
    auto& templates = Get().templates;
    auto it = templates.find(path);
    // An empty builder is treated like an unknown path, since calling it would throw.
    if (it == templates.end() || !it->second) {
        Log::Error("Object template not found: " + std::string(path));
        return nullptr;
    }
    return it->second();
}

} // namespace engine
