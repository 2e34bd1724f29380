// A small JSON writer: enough for one line of state per command.
#pragma once

#include "headless/TextEscape.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mornelle::headless {

// Builds one JSON text. Commas between members and elements are placed by
// the writer; the caller only opens, names and closes.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The name of the next member of the open object.
    JsonWriter& Key(std::string_view name);
    JsonWriter& String(std::string_view text);
    JsonWriter& Number(std::int64_t value);
    // Counts that may exceed the signed range (the games played).
    JsonWriter& Unsigned(std::uint64_t value);
    // A fraction such as a chance, in the shortest form that reads back exactly.
    JsonWriter& Real(double value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    const std::string& Text() const { return text_; }

private:
    void BeforeValue();

    std::string text_;
    bool needComma_ = false;
};

// `text` as a JSON string literal, quotes included.
inline std::string QuoteJson(std::string_view text) { return QuoteText(text, EscapeStyle::Json); }

} // namespace mornelle::headless
