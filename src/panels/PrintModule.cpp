// The entry of the print module (mornelle-print.so), the only symbol it
// shows.
#include "panels/PrintModule.h"
#include "panels/ScorePrintDialog.h"

#include <QtGlobal>

#include <type_traits>

extern "C" Q_DECL_EXPORT void MornellePrintScores(mornelle::Game& game, QWidget* parent, const QString& logoPath)
{
    mornelle::PrintScores(game, parent, logoPath);
}

// The loader casts the entry to this type: a change of either is caught here.
static_assert(std::is_same_v<decltype(&MornellePrintScores), mornelle::PrintModuleFunction>);
