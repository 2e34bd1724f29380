#include "base/AtomicFile.h"
#include "game/Game.h"
#include "settings/SettingsFile.h"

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
    // written leaves the old file as it was. The player is told, and the
    // values stay in memory to be written by the next save that succeeds.
    std::string error;
    if (WriteFileWhole(SettingsPath(), FormatSettingsText(settings_), &error)) return true;
    services.ShowMessage(Text(TextId::Title), Text(TextId::SettingsNotSaved) + "\n" + error, MessageIcon::Exclamation);
    return false;
}

void Game::ReadSettingsText(const std::filesystem::path& path)
{
    settingsText_.clear();
    // A missing or unreadable file reads as no text at all; of a large one,
    // only the part a lookup can reach is read.
    if (const auto bytes = ReadFileStart(path, SettingsFileLimit)) settingsText_ = SettingsTextFromBytes(*bytes);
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
