#include "headless/Session.h"

#include "headless/TextEscape.h"

#include <system_error>

namespace mornelle::headless {

Session::Session(Folders folders, PerUserStore store) : game(services, std::move(folders))
{
    // The game kept for the next session lies beside the store file; a store
    // that lives in memory keeps none.
    std::error_code ec;
    if (!store.file.empty())
        game.SetUserFolder(std::filesystem::absolute(store.file, ec).lexically_normal().parent_path());
    services.UseStore(std::move(store));
    if (!game.StartProgram())
        services.problems.push_back("the default settings could not be written to " + game.SettingsPath().string());
    game.Load();
}

void EndSession(Session& session, std::ostream& err)
{
    // The end of the input closes the program, as the window's close does:
    // a game in progress is kept for the next session when the option is
    // on, and counts as given up otherwise.
    session.game.CloseProgram();
    ReportMessages(session, err);
}

void ReportMessages(Session& session, std::ostream& err)
{
    for (const std::string& message : session.services.messages) err << "message: " << EscapeControls(message) << '\n';
    for (const std::string& problem : session.services.problems) err << "warning: " << EscapeControls(problem) << '\n';
    session.services.messages.clear();
    session.services.problems.clear();
}

} // namespace mornelle::headless
