#include "game/Game.h"
#include "settings/SettingsFile.h"
#include "shell/AtomicFile.h"

namespace mornelle {

std::filesystem::path Game::SettingsPath() const { return folders.data / SettingsFileName; }

bool Game::SetDefaultSettings()
{
    const std::string folder = folders.program.string();
    for (int n = 0; n < SoundEventCount; ++n) {
        settings.SoundFile[n] = folder + std::string(SoundEvents[n].defaultFile);
        settings.SoundOn[n] = true;
    }
    settings.LanguageBase = 100;
    settings.BackgroundColor = 32768; // dark green
    settings.DeckPath = folder + "/Standards.bmp";
    return SaveSettings();
}

bool Game::SaveSettings()
{
    // Written whole through a temporary file: a folder that cannot be
    // written leaves the old file as it was.
    return WriteFileWhole(SettingsPath(), FormatSettingsText(settings));
}

void Game::ReadSettingsText(const std::filesystem::path& path)
{
    SettingsText.clear();
    // A missing, unreadable or oversized file reads as no text at all.
    if (const auto bytes = ReadFileWhole(path, SettingsFileLimit)) SettingsText = SettingsTextFromBytes(*bytes);
}

std::string Game::LookupSetting(const std::string& section, const std::string& key) const
{
    return LookupIn(SettingsText, section, key).value_or(std::string());
}

void Game::LoadSettings()
{
    ReadSettingsText(SettingsPath());
    LoadSettingsFromText(SettingsText, settings);
}

} // namespace mornelle
