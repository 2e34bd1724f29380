// Reads arbitrary bytes as a settings file: the values must come out without
// a crash, and a file written from what was read must read back the same.
#include "settings/SettingsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace mornelle;

namespace {

// Values that the writer puts on a line of their own and the reader finds
// again: no line end, no header or key mark inside. A sound path may hold
// commas: its switch follows the last one.
bool Plain(std::string_view value) { return value.find_first_of("\r\n[=") == std::string_view::npos; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = SettingsTextFromBytes(bytes);

    Settings settings;
    LoadSettingsFromText(text, settings);

    bool plain = Plain(settings.BackPatternPath) && Plain(settings.DeckPath);
    for (int n = 0; n < SoundEventCount; ++n) {
        // The path always stops before the line's end.
        if (settings.SoundFile[n].find('\r') != std::string::npos) std::abort();
        plain = plain && Plain(settings.SoundFile[n]);
    }
    if (settings.LanguageBase % 100 != 0 || settings.LanguageBase < 100 || settings.LanguageBase > 700) std::abort();

    const std::string written = FormatSettingsText(settings);
    if (plain && written.size() < 30000) {
        Settings again;
        LoadSettingsFromText(written, again);
        if (!(again == settings)) std::abort();
    }
    return 0;
}
