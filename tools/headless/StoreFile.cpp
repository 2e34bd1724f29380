#include "headless/StoreFile.h"

#include "headless/TextEscape.h"

#include "base/AtomicFile.h"

#include <system_error>

namespace mornelle::headless {

namespace {
constexpr std::size_t StoreFileLimit = 1024u * 1024u;
constexpr std::string_view StoreFileHeader =
    "# mornelle-headless per-user store: Name=\"value\", escapes \\\" \\\\ \\n \\r \\t \\xHH\n";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The quoted value of a line, without its quotes; nullopt when it is not one.
std::optional<std::string> Unquote(std::string_view quoted)
{
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
    const std::string_view inner = quoted.substr(1, quoted.size() - 2);
    std::string value;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        if (c == '"') return std::nullopt;
        if (c != '\\') {
            value += c;
            continue;
        }
        if (++i == inner.size()) return std::nullopt;
        if (const auto byte = ShortEscapeByte(inner[i])) {
            value += *byte;
        } else if (inner[i] == 'x') {
            const int high = i + 1 < inner.size() ? HexDigit(inner[i + 1]) : -1;
            const int low = i + 2 < inner.size() ? HexDigit(inner[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            value += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return value;
}
} // namespace

std::string FormatStoreText(const std::map<std::string, std::string>& values)
{
    std::string text(StoreFileHeader);
    for (const auto& [name, value] : values) {
        text += name;
        text += '=';
        text += QuoteText(value, EscapeStyle::StoreFile);
        text += '\n';
    }
    return text;
}

std::optional<std::map<std::string, std::string>> ParseStoreText(std::string_view text, std::string& error)
{
    std::map<std::string, std::string> values;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t equals = line.find('=');
        std::optional<std::string> value;
        if (equals != 0 && equals != std::string_view::npos) value = Unquote(line.substr(equals + 1));
        if (!value) {
            error = "line " + std::to_string(number) + " is not Name=\"value\"";
            return std::nullopt;
        }
        values[std::string(line.substr(0, equals))] = std::move(*value);
    }
    return values;
}

std::optional<PerUserStore> OpenStoreFile(const std::filesystem::path& file, std::string& error)
{
    PerUserStore store{file, {}};
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) return store;
    const auto bytes = ReadFileWhole(file, StoreFileLimit);
    if (!bytes) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    auto values = ParseStoreText(*bytes, error);
    if (!values) {
        error = file.string() + ": " + error;
        return std::nullopt;
    }
    store.values = std::move(*values);
    return store;
}

} // namespace mornelle::headless
