// The help exists in every interface language and says the same things:
// the same sections in the same order, the same scale of points, the keys
// and the files, and every picture and link it refers to is there.
#include "game/UserOptions.h"
#include "lang/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path HelpFolder = MORNELLE_HELP_DIR;

using mornelle::Language;

// Every language of the table has its help; the default language's is the
// help the game has always had, the one the others follow.
const std::string FrenchHelp = mornelle::HelpFileName(mornelle::DefaultLanguage);

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Matches(const std::string& text, const std::regex& pattern)
{
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) found.push_back((*it)[1]);
    return found;
}

std::vector<std::string> SectionIds(const std::string& html)
{
    return Matches(html, std::regex(R"re(<h2 id="([^"]+)">)re"));
}

class HelpFilesTest : public ::testing::TestWithParam<Language> {};

TEST_P(HelpFilesTest, SaysWhatTheFrenchHelpSaysInItsLanguage)
{
    const fs::path path = HelpFolder / mornelle::HelpFileName(GetParam());
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    const std::string html = Read(path);
    const std::string french = Read(HelpFolder / FrenchHelp);

    EXPECT_NE(html.find("<html lang=\"" + std::string(GetParam().helpCode) + "\">"), std::string::npos);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);

    const std::vector<std::string> sections = SectionIds(html);
    EXPECT_EQ(sections, SectionIds(french));
    EXPECT_EQ(sections,
              (std::vector<std::string>{"but", "plateau", "jouer", "placer", "score", "touches", "menus", "table",
                                        "preferences", "revue", "donnedujour", "reprise", "graphique", "fichiers"}));

    // The scale panel's values, in its order: the six moves, then the bonus rows.
    EXPECT_EQ(Matches(html, std::regex(R"re(<td align="right">([^<]+)</td>)re")),
              (std::vector<std::string>{"+20", "-30", "-1", "-5", "-25", "-30", "+1000", "+500", "+400", "+300", "+200",
                                        "+100"}));

    for (const char* word : {"F2", "F3", "Mornelle.ini", "Scores.DAT", "~/.local/share/Mornelle/Mornelle/",
                             "~/.config/Mornelle/Mornelle.conf", "/usr/lib/mornelle", "Standards.bmp"})
        EXPECT_NE(html.find(word), std::string::npos) << word;

    // The options added to the preferences are named as the dialog names them.
    const int base = GetParam().base;
    std::vector<mornelle::TextId> named = {mornelle::TextId::DealAnalysis, mornelle::TextId::Replay,
                                           mornelle::TextId::ReviewGame, mornelle::TextId::DealOfTheDay};
    for (const mornelle::UserOptionRow& row : mornelle::UserOptionTable) named.push_back(row.caption);
    for (const mornelle::TextId id : named)
        EXPECT_NE(html.find(std::string(mornelle::LookUpText(base, id))), std::string::npos) << static_cast<int>(id);

    for (const std::string& picture : Matches(html, std::regex(R"re(<img src="([^"]+)")re")))
        EXPECT_TRUE(fs::is_regular_file(HelpFolder / picture)) << picture;
    EXPECT_FALSE(Matches(html, std::regex(R"re(<img src="([^"]+)")re")).empty()) << "no picture of the board";

    for (const std::string& target : Matches(html, std::regex(R"re(href="#([^"]+)")re")))
        EXPECT_NE(std::find(sections.begin(), sections.end(), target), sections.end()) << "#" << target;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, HelpFilesTest, ::testing::ValuesIn(mornelle::Languages),
                         [](const auto& info) { return std::string(info.param.helpCode); });

} // namespace
