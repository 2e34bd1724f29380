/*
 * Maps an error number to its French message: the missing-file and missing-path errors add the
 * source and description on lines split by carriage returns, and a cancelled dialog shows nothing.
 */
#include "base/ErrorReport.h"

namespace mornelle {

std::string ReportErrorText(int number, const std::string& source, const std::string& description)
{
    switch (number) {
    case ErrFileNotFound:
    case ErrDeviceUnavailable: return "L'unité ne contient pas le fichier voulu.\r" + source + "\r" + description;
    case ErrPathNotFound: return "Impossible de trouver le chemin.\r" + source + "\r" + description;
    case ErrDialogCancelled: return {};
    default: return "l'erreur n° " + std::to_string(number) + " est survenue";
    }
}

} // namespace mornelle
