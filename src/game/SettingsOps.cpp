#include "game/Game.h"
#include "settings/SettingsFile.h"
#include "base/AtomicFile.h"

namespace mornelle {

std::filesystem::path Game::SettingsPath() const { return folders.data / SettingsFileName; }

bool Game::SetDefaultSettings()
{
    const std::string folder = folders.program.string();
    for (int n = 0; n < SoundEventCount; ++n) {
        settings_.SoundFile[n] = folder + std::string(SoundEvents[n].defaultFile);
        settings_.SoundOn[n] = true;
    }
    settings_.LanguageBase = 100;
    settings_.BackgroundColor = DefaultBackgroundColor;
    settings_.DeckPath = folder + "/Standards.bmp";
    return SaveSettings();
}

bool Game::SaveSettings()
{
    // Written whole through a temporary file: a folder that cannot be
    // written leaves the old file as it was.
    return WriteFileWhole(SettingsPath(), FormatSettingsText(settings_));
}

void Game::ReadSettingsText(const std::filesystem::path& path)
{
    settingsText_.clear();
    // A missing, unreadable or oversized file reads as no text at all.
    if (const auto bytes = ReadFileWhole(path, SettingsFileLimit)) settingsText_ = SettingsTextFromBytes(*bytes);
}

std::string Game::LookupSetting(const std::string& section, const std::string& key) const
{
    return LookupIn(settingsText_, section, key).value_or(std::string());
}

void Game::LoadSettings()
{
    ReadSettingsText(SettingsPath());
    LoadSettingsFromText(settingsText_, settings_);
}

} // namespace mornelle
