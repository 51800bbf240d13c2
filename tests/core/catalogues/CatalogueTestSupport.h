#pragma once
// A throwaway data folder and a settings store filled by just the loads a test names (the
// battle tests use them too).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/settings/LocalSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Tarvik::testing {

using Json = nlohmann::json;

// Points the resources at a fresh folder for its lifetime, then restores the previous one.
class TempDataDir {
public:
    TempDataDir() : m_previous(engine::Resources::DataDir()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("quogs-") + (info ? std::string(info->test_suite_name()) + "-" + info->name() : "data") +
                           "-" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        m_dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        engine::Resources::SetDataDir(m_dir);
        engine::Resources::ClearCache();
    }
    ~TempDataDir() {
        engine::Resources::SetDataDir(m_previous);
        engine::Resources::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    // Writes the asset at a resource path ("Settings/Quogs/Origin").
    void Write(const std::string& path, const Json& json) const {
        const auto file = m_dir / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json.dump(2);
        engine::Resources::ClearCache();
    }
    void WriteText(const std::string& path, const std::string& text) const {
        const auto file = m_dir / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        engine::Resources::ClearCache();
    }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_dir;
};

// A fresh store whose creation runs `loads`; the next store access triggers it.
inline void UseStoreLoadedBy(std::function<void()> loads) {
    LocalSettings::SetLoader([loads = std::move(loads)](LocalSettings&) { loads(); });
    LocalSettings::ResetForTests();
}

inline void ForgetStore() {
    LocalSettings::SetLoader(nullptr);
    LocalSettings::ResetForTests();
}

// The asset as the game ships it.
inline std::string ShippedText(const std::string& path) {
    std::ifstream in(std::filesystem::path(QUOGS_SOURCE_DATA_DIR) / (path + ".json"));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline Json ShippedAsset(const std::string& path) { return Json::parse(ShippedText(path)); }

// Error lines that name both the asset and the field (an empty field: the asset alone).
inline int LinesNaming(const engine::LogCapture& log, std::string_view asset, std::string_view field) {
    int n = 0;
    for (const auto& line : log.Lines())
        n += line.level == engine::LogLevel::Error && line.text.find(asset) != std::string::npos &&
             line.text.find(field) != std::string::npos;
    return n;
}

inline int ErrorCount(const engine::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.level == engine::LogLevel::Error;
    return n;
}

} // namespace Tarvik::testing
