#include "headless/Session.h"

#include "headless/TextEscape.h"

namespace mornelle::headless {

Session::Session(Folders folders, PerUserStore store) : game(services, std::move(folders))
{
    services.UseStore(std::move(store));
    if (!game.StartProgram())
        services.problems.push_back("the default settings could not be written to " + game.SettingsPath().string());
    game.Load();
}

void ReportMessages(Session& session, std::ostream& err)
{
    for (const std::string& message : session.services.messages) err << "message: " << EscapeControls(message) << '\n';
    for (const std::string& problem : session.services.problems) err << "warning: " << EscapeControls(problem) << '\n';
    session.services.messages.clear();
    session.services.problems.clear();
}

} // namespace mornelle::headless
