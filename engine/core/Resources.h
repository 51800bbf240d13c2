#pragma once
// Resources by path: data assets are JSON files under the data folder ("Settings/Game" reads
// data/Settings/Game.json); object templates are builders registered under a path.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

class Resources {
public:
    static void SetDataDir(std::filesystem::path dir);
    static const std::filesystem::path& DataDir();

    // Parsed once and kept for the run. A missing or malformed file logs an error naming it
    // and answers nothing.
    static const nlohmann::json* LoadJson(std::string_view path);
    static bool Exists(std::string_view path);
    static void ClearCache();

    using TemplateBuilder = std::function<GameObject*()>;
    static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    static bool HasTemplate(std::string_view path);
    // A new object from the template; null (with an error line) for an unknown path.
    static GameObject* Instantiate(std::string_view path);
};

} // namespace engine
