#pragma once
// A throwaway data folder per test and a fresh settings store, both put back afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/settings/LocalSettings.h"
#include "core/settings/SettingsEntry.h"
#include "core/settings/SettingsLoader.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Resources.h"

namespace Tarvik::CatalogueTests {

class SettingsDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousDir = engine::Resources::DataDir();
        m_dir = std::filesystem::temp_directory_path() /
                ("quogs-catalogues-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        engine::Resources::SetDataDir(m_dir);
        LocalSettings::SetLoader(nullptr);
        LocalSettings::ResetForTests();
    }

    void TearDown() override {
        LocalSettings::ResetForTests();
        LocalSettings::SetLoader(nullptr);
        engine::Resources::SetDataDir(m_previousDir);
        std::filesystem::remove_all(m_dir);
    }

public:
    // `path` is a resource path such as "Settings/GameSettings".
    void Write(std::string_view path, std::string_view text) {
        const auto file = m_dir / (std::string(path) + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        engine::Resources::ClearCache();
    }
    void WriteJson(std::string_view path, const nlohmann::json& json) { Write(path, json.dump()); }

    // Builds the store the way the game does: the full load over the test folder, with the
    // loads registered so far.
    static LocalSettings& LoadStore() {
        LocalSettings::ResetForTests();
        InstallSettingsLoader();
        return LocalSettings::instance();
    }

    const std::filesystem::path& Dir() const { return m_dir; }

protected:

private:
    std::filesystem::path m_dir;
    std::filesystem::path m_previousDir;
};

// "id Kind text" per leaf whose id starts with `prefix`, in store order: easy to read when a check fails.
inline std::vector<std::string> Describe(const Settings::FlatMap& flat, std::string_view prefix = "") {
    std::vector<std::string> out;
    for (const auto& [id, value] : flat)
        if (id.starts_with(prefix))
            out.push_back(id + " " + engine::EnumName(Settings::Entry::GetType(value)) + " " + Settings::ToText(value));
    return out;
}

} // namespace Tarvik::CatalogueTests
