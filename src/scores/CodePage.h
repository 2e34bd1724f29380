// The single-byte code pages names and times are stored in.
#pragma once

namespace mornelle {

// Windows-1250 for Central European languages, Windows-1252 otherwise.
enum class CodePage { Windows1252, Windows1250 };

} // namespace mornelle
