// The text of the message shown for an error raised while the main window
// loads. These texts are French in every language.
#pragma once

#include <string>

namespace mornelle {

constexpr int ErrFileNotFound = 53;
constexpr int ErrDeviceUnavailable = 65;
constexpr int ErrPathNotFound = 76;
constexpr int ErrInvalidPicture = 481;
constexpr int ErrDialogCancelled = 32755;

// The message for an error, or an empty text when none is shown.
std::string ReportErrorText(int number, const std::string& source, const std::string& description);

} // namespace mornelle
