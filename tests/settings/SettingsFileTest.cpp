// Reading and writing "Mornelle.ini": the exact text written, the values read
// back, and the substring-search quirks of the reader.
#include "settings/SettingsFile.h"
#include "base/AtomicFile.h"
#include "game/Game.h"
#include "support/FakeServices.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace mornelle;
using mornelle::testing::FakeServices;
using mornelle::testing::FreshTestFolder;

namespace {

// Ends every line, the last one included, with CR LF, as SettingsTextFromBytes leaves a text, so
// Lines({"a", "b"}) gives "a\r\nb\r\n".
std::string Lines(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (auto line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Values that differ from every default, so a value that was not read shows.
Settings Previous()
{
    Settings s;
    for (int n = 0; n < SoundEventCount; ++n) {
        s.SoundFile[n] = "old" + std::to_string(n);
        // Even-numbered events on, odd ones off, so a switch read as either value shows as a
        // change.
        s.SoundOn[n] = n % 2 == 0;
    }
    s.BackgroundColor = 123;
    s.BackPatternPath = "oldBack";
    s.DeckPath = "oldDeck";
    s.LanguageBase = 300;
    return s;
}

struct GameInFolder {
    // The program folder is where the default sound and deck paths start; the data folder is where
    // Mornelle.ini goes.
    explicit GameInFolder(const std::filesystem::path& data, const std::filesystem::path& program = "/opt/JEU")
        : game(services, Folders{program, data})
    {}
    // Declared before the game, so it is built first and the game is handed a constructed object.
    FakeServices services;
    Game game;
};

} // namespace

TEST(SettingsFile, DefaultsWriteTheNineteenLinesWithCrLf)
{
    const auto folder = FreshTestFolder();
    GameInFolder g(folder);
    // Writes the nineteen default lines to the data folder and reports whether the write
    // succeeded.
    ASSERT_TRUE(g.game.SetDefaultSettings());

    // Sound paths and CARTES are built from the program folder, VERSO stays empty, and each
    // section after the first is preceded by a blank line.
    const std::string expected = "[SONORITE]\r\n"
                                 "SON 0=/opt/JEU/Sounds/Shuffle1.wav,True\r\n"
                                 "SON 1=/opt/JEU/Sounds/Pick.wav,True\r\n"
                                 "SON 2=/opt/JEU/Sounds/Pop.wav,True\r\n"
                                 "SON 3=/opt/JEU/Sounds/Slurp.wav,True\r\n"
                                 "SON 4=/opt/JEU/Sounds/inp.wav,True\r\n"
                                 "SON 5=/opt/JEU/Sounds/Zoum1.wav,True\r\n"
                                 "SON 6=/opt/JEU/Sounds/Ricochet.wav,True\r\n"
                                 "SON 7=/opt/JEU/Sounds/Tyrol.wav,True\r\n"
                                 "SON 8=/opt/JEU/Sounds/Tambour2.wav,True\r\n"
                                 "SON 9=/opt/JEU/Sounds/Clip.wav,True\r\n"
                                 "\r\n"
                                 "[VISUEL]\r\n"
                                 "COULEUR FOND=32768\r\n"
                                 "VERSO=\r\n"
                                 "CARTES=/opt/JEU/Standards.bmp\r\n"
                                 "\r\n"
                                 "[LANGUE]\r\n"
                                 "LANGUAGE=100\r\n";
    EXPECT_EQ(g.game.SettingsPath(), folder / "Mornelle.ini");
    EXPECT_EQ(ReadFileWhole(folder / "Mornelle.ini"), expected);
    EXPECT_TRUE(g.game.settings.BackPatternPath.empty());
    EXPECT_FALSE(g.game.settings.PulzzeMode);
}

TEST(SettingsFile, WhatIsSavedLoadsBackTheSame)
{
    const auto folder = FreshTestFolder();
    GameInFolder writer(folder);
    Settings& s = writer.game.EditSettings();
    s = Previous();
    // Spaces, a multi-byte letter and an empty path must all come back unchanged.
    s.SoundFile[4] = "/home/zoë/Mes sons/buzz 2.wav"; // spaces and a non-ASCII letter
    s.SoundFile[7] = "";
    // A negative colour must survive both the writer and the signed 32-bit reader.
    s.BackgroundColor = -16777216;
    s.BackPatternPath = " /with/leading space.bmr";
    s.DeckPath = "/decks/a,b.bmp"; // a comma only cuts sound paths
    s.LanguageBase = 700;
    ASSERT_TRUE(writer.game.SaveSettings());

    GameInFolder reader(folder);
    // Every switch starts on in the reader, so each switch written as off must really be read.
    reader.game.EditSettings().SoundOn.fill(true);
    reader.game.LoadSettings();
    // Compares every field, so any value that is not read back, or is read back altered, fails
    // here.
    EXPECT_EQ(reader.game.settings, s);
}

TEST(SettingsFile, LookupFindsTheValueUpToTheCarriageReturn)
{
    // Every line ends with CR LF, which closes the value; the leading and trailing spaces of VERSO
    // stay part of it.
    const std::string text = Lines({"[VISUEL]", "VERSO= spaced value ", "CARTES=x", "[LANGUE]", "LANGUAGE=200"});
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"VISUEL", "VERSO", " spaced value "}, // spaces belong to the value
        {"VISUEL", "CARTES", "x"},
        {"LANGUE", "LANGUAGE", "200"},
        {"VISUEL", "LANGUAGE", "200"},         // past the section, to the end of the text
        {"LANGUE", "CARTES", ""},              // before the header: not found
        {"LANGUE", "language", ""},            // case matters
        {"visuel", "VERSO", " spaced value "}, // no such header: searched from near the start
        {"VISUEL", "VERS", ""},                // the "=" belongs to the key
    };
    // LookupIn returns nullopt when the search fails and an empty string when the key is simply
    // absent.
    for (const auto& c : cases) EXPECT_EQ(LookupIn(text, c.section, c.key), c.value) << c.section << " / " << c.key;
}

TEST(SettingsFile, LookupFailsOnlyBeyondPosition32767)
{
    // 33000 characters push whatever follows them past position 32767.
    const std::string far(33000, 'x');
    const std::string accents(20000, 'a');
    std::string twoByteLetters; // 20000 characters in 40000 bytes
    for (int i = 0; i < 20000; ++i) twoByteLetters += "é";

    // Header, key and end of value beyond the limit each make the lookup fail rather than come
    // back empty.
    EXPECT_EQ(LookupIn(far + Lines({"[LANGUE]", "LANGUAGE=200"}), "LANGUE", "LANGUAGE"), std::nullopt);
    EXPECT_EQ(LookupIn(Lines({"[VISUEL]", far, "CARTES=c"}), "VISUEL", "CARTES"), std::nullopt);
    EXPECT_EQ(LookupIn(Lines({"[VISUEL]", "CARTES=" + far}), "VISUEL", "CARTES"), std::nullopt);
    // The whole text is searched without finding the key, which is not a failure.
    EXPECT_EQ(LookupIn(Lines({"[VISUEL]", far}), "VISUEL", "CARTES"), "") << "a key that is absent is not an error";
    EXPECT_EQ(LookupIn(accents + Lines({"[LANGUE]", "LANGUAGE=200"}), "LANGUE", "LANGUAGE"), "200");
    // 20000 two-byte letters take 40000 bytes but count as 20000 positions, which stays under
    // 32767.
    EXPECT_EQ(LookupIn(twoByteLetters + Lines({"[LANGUE]", "LANGUAGE=200"}), "LANGUE", "LANGUAGE"), "200")
        << "positions count characters, not bytes";
}

// A Boolean is True or False in any letter case with spaces trimmed, or any whole number, with
// zero false and every other value true, even one beyond 32 bits; decimals, other words, a
// trailing comma or a lone sign give nullopt.
TEST(SettingsFile, ConversionsAcceptWholeNumbersAndTheTwoWords)
{
    struct BoolCase {
        const char* text;
        std::optional<bool> value;
    } bools[] = {{"True", true},
                 {"false", false},
                 {"TRUE", true},
                 {" False ", false},
                 {"0", false},
                 {"-0", false},
                 {"1", true},
                 {"-2", true},
                 {"99999999999999", true},
                 {"", std::nullopt},
                 {"Vrai", std::nullopt},
                 {"1.5", std::nullopt},
                 {"True,", std::nullopt},
                 {"+", std::nullopt}};
    for (const auto& c : bools) EXPECT_EQ(ParseBoolean(c.text), c.value) << '"' << c.text << '"';

    // Integers may carry spaces and one sign but nothing else; "&H8000" and anything outside the
    // 32-bit range are rejected.
    struct IntCase {
        const char* text;
        std::optional<std::int32_t> value;
    } ints[] = {{"32768", 32768},
                {" 42\t", 42},
                {"-1", -1},
                {"+7", 7},
                {"2147483647", INT32_MAX},
                {"-2147483648", INT32_MIN},
                {"2147483648", std::nullopt},
                {"-2147483649", std::nullopt},
                {"99999999999999999999", std::nullopt},
                {"", std::nullopt},
                {"12abc", std::nullopt},
                {"&H8000", std::nullopt},
                {"1 2", std::nullopt},
                {"-", std::nullopt}};
    for (const auto& c : ints) EXPECT_EQ(ParseInt32(c.text), c.value) << '"' << c.text << '"';

    // ParseInt16 keeps the 16-bit range, so 32768 overflows while -32768 fits.
    EXPECT_EQ(ParseInt16("32767"), 32767);
    EXPECT_EQ(ParseInt16("32768"), std::nullopt);
    EXPECT_EQ(ParseInt16("-32768"), -32768);
}

// Each case: a file, and what reading it changes in Previous(); everything
// else must keep its value.
TEST(SettingsFile, EachValueThatCannotBeReadKeepsItsValue)
{
    // A common tail that sets the colour to 5 and the two paths to "b" and "d", so each case also
    // shows that the lines after its own are still read.
    const std::string visuel = Lines({"[VISUEL]", "COULEUR FOND=5", "VERSO=b", "CARTES=d"});
    struct Case {
        const char* name;
        std::string text;
        std::function<void(Settings&)> change;
    } cases[] = {
        {"sections in another order",
         Lines({"[LANGUE]", "LANGUAGE=200", "[VISUEL]", "COULEUR FOND=5", "VERSO=b", "CARTES=d", "[SONORITE]",
                "SON 0=s0,False"}),
         [](Settings& s) {
             // The comma operator chains the assignments, so each lambda sets exactly the fields
             // its case reads.
             s.LanguageBase = 200, s.BackgroundColor = 5, s.BackPatternPath = "b", s.DeckPath = "d";
             s.SoundFile[0] = "s0", s.SoundOn[0] = false;
         }},
        {"key in another section after the header",
         Lines({"[LANGUE]", "[VISUEL]", "LANGUAGE=600", "VERSO=b", "CARTES=d"}),
         [](Settings& s) { s.LanguageBase = 600, s.BackPatternPath = "b", s.DeckPath = "d"; }},
        {"key before its header", Lines({"LANGUAGE=200", "[LANGUE]"}) + visuel,
         [](Settings& s) { s.BackgroundColor = 5, s.BackPatternPath = "b", s.DeckPath = "d"; }},
        {"no header, keys after the first characters", Lines({"something", "COULEUR FOND=77", "VERSO=b", "CARTES=d"}),
         [](Settings& s) { s.BackgroundColor = 77, s.BackPatternPath = "b", s.DeckPath = "d"; }},
        {"no header, key in the first characters", Lines({"COULEUR FOND=77", "VERSO=b", "CARTES=d"}),
         [](Settings& s) { s.BackPatternPath = "b", s.DeckPath = "d"; }},
        {"key in another letter case", Lines({"[LANGUE]", "language=200"}) + visuel,
         [](Settings& s) { s.BackgroundColor = 5, s.BackPatternPath = "b", s.DeckPath = "d"; }},
        {"SON 10 does not disturb SON 1", Lines({"[SONORITE]", "SON 10=ten,False", "SON 1=one,False"}) + visuel,
         [](Settings& s) {
             s.SoundFile[1] = "one", s.SoundOn[1] = false;
             s.BackgroundColor = 5, s.BackPatternPath = "b", s.DeckPath = "d";
         }},
        {"a comma in a sound path", Lines({"[SONORITE]", "SON 2=/a,b/c.wav,False"}) + visuel,
         [](Settings& s) {
             s.SoundFile[2] = "/a,b/c.wav", s.SoundOn[2] = false; // cut at the last comma
             s.BackgroundColor = 5, s.BackPatternPath = "b", s.DeckPath = "d";
         }},
        {"a comma in a sound path without a switch", Lines({"[SONORITE]", "SON 2=/a,b/c.wav"}) + visuel,
         [](Settings& s) { s.SoundFile[2] = "/a", s.BackgroundColor = 5, s.BackPatternPath = "b", s.DeckPath = "d"; }},
        {"a switch that is no Boolean", Lines({"[SONORITE]", "SON 3=/p.wav,Maybe"}) + visuel,
         [](Settings& s) {
             s.SoundFile[3] = "/p.wav", s.BackgroundColor = 5, s.BackPatternPath = "b", s.DeckPath = "d";
         }},
        {"a sound line without a comma", Lines({"[SONORITE]", "SON 4=False"}) + visuel,
         [](Settings& s) { s.SoundOn[4] = false, s.BackgroundColor = 5, s.BackPatternPath = "b", s.DeckPath = "d"; }},
        {"an empty sound path", Lines({"[SONORITE]", "SON 5=,True"}) + visuel,
         [](Settings& s) {
             s.SoundFile[5] = "", s.SoundOn[5] = true;
             s.BackgroundColor = 5, s.BackPatternPath = "b", s.DeckPath = "d";
         }},
        {"no COULEUR FOND", Lines({"[VISUEL]", "VERSO=b", "CARTES=d"}),
         [](Settings& s) { s.BackPatternPath = "b", s.DeckPath = "d"; }},
        {"a colour that overflows", Lines({"[VISUEL]", "COULEUR FOND=4294967295", "VERSO=", "CARTES=d"}),
         [](Settings& s) { s.BackPatternPath = "", s.DeckPath = "d"; }},
        {"a language that is not one of the seven", Lines({"[LANGUE]", "LANGUAGE=250"}) + visuel,
         [](Settings& s) { s.LanguageBase = 100, s.BackgroundColor = 5, s.BackPatternPath = "b", s.DeckPath = "d"; }},
        {"a language that is no number", Lines({"[LANGUE]", "LANGUAGE=deux cents"}) + visuel,
         [](Settings& s) { s.BackgroundColor = 5, s.BackPatternPath = "b", s.DeckPath = "d"; }},
        {"a position beyond 32767",
         Lines({"[VISUEL]", "COULEUR FOND=5", std::string(33000, ' '), "VERSO=b", "CARTES=d", "[LANGUE]",
                "LANGUAGE=200"}),
         [](Settings& s) { s.BackgroundColor = 5; }}, // the two paths keep theirs: failed, not missing
        {"lines ending with LF only", "[LANGUE]\nLANGUAGE=500\n[VISUEL]\nCARTES=d\n",
         [](Settings& s) { s.LanguageBase = 500, s.BackPatternPath = "", s.DeckPath = "d"; }},
    };
    // Each case starts from Previous(), so any field the lambda leaves alone must keep its old
    // value, for example LanguageBase 300 or BackgroundColor 123.
    for (const auto& c : cases) {
        Settings read = Previous();
        // The raw text has its line ends normalised to CR LF first, which is why the LF-only case
        // is still read.
        LoadSettingsFromText(SettingsTextFromBytes(c.text), read);
        Settings expected = Previous();
        c.change(expected);
        EXPECT_EQ(read, expected) << c.name;
    }
}

TEST(SettingsFile, ReaderEndsEveryLineWithCrLf)
{
    // An empty input stays empty; any of LF, CR or CR LF ends a line, a last line without an end
    // gets CR LF, and an empty line survives.
    EXPECT_EQ(SettingsTextFromBytes(""), "");
    EXPECT_EQ(SettingsTextFromBytes("a\r\nb"), "a\r\nb\r\n");
    EXPECT_EQ(SettingsTextFromBytes("a\nb\rc\r\n\r\nd\n"), "a\r\nb\r\nc\r\n\r\nd\r\n");
}

// With no file, the absent VERSO and CARTES read as empty strings and are stored; every other key
// keeps its value.
TEST(SettingsFile, MissingFileEmptiesOnlyTheTwoPaths)
{
    const auto folder = FreshTestFolder();
    GameInFolder g(folder);
    g.game.EditSettings() = Previous();
    // Text left over from an earlier load must be replaced by the empty text of a missing file.
    g.game.SetSettingsText("left over");
    g.game.LoadSettings();

    Settings expected = Previous();
    expected.BackPatternPath.clear();
    expected.DeckPath.clear();
    EXPECT_EQ(g.game.settings, expected);
    EXPECT_EQ(g.game.SettingsText(), "");
}

// Only CARTES is present, so a fresh game keeps LanguageBase 100 and BackgroundColor 0, and
// LookupSetting searches the text just loaded.
TEST(SettingsFile, MissingLanguageAtStartUpMeansFrench)
{
    const auto folder = FreshTestFolder();
    ASSERT_TRUE(WriteFileWhole(folder / "Mornelle.ini", Lines({"[VISUEL]", "CARTES=d"})));
    GameInFolder g(folder);
    g.game.LoadSettings();
    EXPECT_EQ(g.game.settings.LanguageBase, 100);
    EXPECT_EQ(g.game.settings.BackgroundColor, 0) << "no COULEUR FOND leaves black";
    EXPECT_EQ(g.game.LookupSetting("VISUEL", "CARTES"), "d");
}

TEST(SettingsFile, FolderThatCannotBeWrittenLeavesTheGameGoing)
{
    const auto folder = FreshTestFolder();
    // A folder under a regular file can never be created or written.
    ASSERT_TRUE(WriteFileWhole(folder / "plain", "x"));
    GameInFolder g(folder / "plain" / "sub");
    // The save fails, yet it still returns normally and the defaults are kept in memory.
    EXPECT_FALSE(g.game.SetDefaultSettings());
    EXPECT_EQ(g.game.settings.LanguageBase, 100) << "the defaults stay in memory";
    // Nothing was written, so loading finds no file and the in-memory colour 32768 is kept.
    g.game.LoadSettings();
    EXPECT_EQ(g.game.settings.BackgroundColor, 32768);

    // "Mornelle.ini" taken by a folder: the save fails and the folder stays.
    const auto taken = FreshTestFolder() / "taken";
    // A non-empty folder named Mornelle.ini cannot be replaced by a file, and the save must not
    // delete it.
    std::filesystem::create_directories(taken / "Mornelle.ini" / "inside");
    GameInFolder h(taken);
    EXPECT_FALSE(h.game.SaveSettings());
    EXPECT_TRUE(std::filesystem::is_directory(taken / "Mornelle.ini" / "inside"));
}

TEST(SettingsFile, FailedWriteKeepsTheOldFileWhole)
{
    const auto folder = FreshTestFolder();
    GameInFolder g(folder);
    ASSERT_TRUE(g.game.SetDefaultSettings());
    const auto before = ReadFileWhole(g.game.SettingsPath());

    // A file size limit makes the write fail half-way, as a full disk would
    // (it holds for root too).
    rlimit old{};
    // The old limit is kept so it can be restored before any expectation is checked.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Once SIGXFSZ is ignored, a write past the limit returns an error instead of killing the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // 100 bytes is less than the default file, whose first two sound lines alone exceed it, so the
    // save stops part-way through.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    g.game.EditSettings().LanguageBase = 200;
    const bool saved = g.game.SaveSettings();
    // Restored at once, so later tests and the reads below are not limited.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    // The old file must be byte for byte the same, and LanguageBase 200 must not reach it.
    EXPECT_EQ(ReadFileWhole(g.game.SettingsPath()), before);
    g.game.LoadSettings();
    EXPECT_EQ(g.game.settings.LanguageBase, 100);
    // Whatever the save wrote while failing has been removed, so the folder holds only the
    // settings file.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), "Mornelle.ini") << "no temporary file is left behind";
}

TEST(SettingsFile, AFileOverOneMebibyteKeepsTheValuesAtItsTop)
{
    const auto folder = FreshTestFolder();
    // Every value sits in the first few lines, ahead of the padding.
    std::string text = Lines({"[SONORITE]", "SON 3=/s/three.wav,False", "[VISUEL]", "COULEUR FOND=255", "VERSO=/v.bmr",
                              "CARTES=/c.bmp", "[LANGUE]", "LANGUAGE=700"});
    while (text.size() < 2u * 1024u * 1024u) text += std::string(99, 'x') + "\r\n";
    // Each pad line is 101 bytes with its CR LF, added until the text reaches 2 MiB.
    ASSERT_TRUE(WriteFileWhole(folder / "Mornelle.ini", text));
    GameInFolder g(folder);
    g.game.EditSettings() = Previous();
    g.game.LoadSettings();

    Settings expected = Previous();
    expected.SoundFile[3] = "/s/three.wav";
    expected.SoundOn[3] = false;
    expected.BackgroundColor = 255;
    expected.BackPatternPath = "/v.bmr";
    expected.DeckPath = "/c.bmp";
    expected.LanguageBase = 700;
    EXPECT_EQ(g.game.settings, expected);
    // The file holds more than twice the limit, but only about the limit is kept in memory.
    EXPECT_LE(g.game.SettingsText().size(), SettingsFileLimit + SettingsFileLimit / 8) << "read within a bound";
}

// A game unpacked in a folder with a comma in its name keeps its sounds,
// at the first start and at every start after it.
TEST(SettingsFile, ACommaInTheProgramFolderKeepsTheSoundPaths)
{
    const auto folder = FreshTestFolder();
    // The comma and the space end up inside every default sound path.
    const std::string program = "/home/p/Jeux, cartes";
    GameInFolder g(folder, program);
    // The first start writes the default file, with each sound line of the form "path,True".
    ASSERT_TRUE(g.game.StartProgram());
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        // The path is cut at its last comma, so "/home/p/Jeux, cartes/…,True" keeps its whole
        // path; the second round checks that a rewritten file reads back the same.
        g.game.LoadSettings();
        for (int n = 0; n < SoundEventCount; ++n) {
            // Each default file name is appended directly to the program folder.
            EXPECT_EQ(g.game.settings.SoundFile[n], program + std::string(SoundEvents[n].defaultFile)) << n;
            EXPECT_TRUE(g.game.settings.SoundOn[n]) << n;
        }
        ASSERT_TRUE(g.game.SaveSettings());
    }
}

// A save that fails is said, in the chosen language; the values stay in
// memory and the next save that succeeds writes them.
TEST(SettingsFile, AFailedSaveIsSaidAndTheNextSaveWritesTheValues)
{
    {
        // First start in a folder that cannot be written.
        const auto folder = FreshTestFolder();
        ASSERT_TRUE(WriteFileWhole(folder / "plain", "x"));
        GameInFolder g(folder / "plain" / "sub");
        // The save fails at the first start, and exactly one message box says so.
        EXPECT_FALSE(g.game.StartProgram());
        ASSERT_EQ(g.services.messages.size(), 1u);
        EXPECT_EQ(g.services.messages[0].title, "Mornelle");
        // rfind at position 0 checks that the text begins with the French (100) message.
        EXPECT_EQ(g.services.messages[0].text.rfind(LookUpText(100, TextId::SettingsNotSaved), 0), 0u);
        EXPECT_EQ(g.services.messages[0].icon, MessageIcon::Exclamation);
    }
    const auto folder = FreshTestFolder();
    GameInFolder g(folder);
    ASSERT_TRUE(g.game.StartProgram());
    // The file is replaced by a non-empty folder, so this save fails without removing anything.
    std::filesystem::remove(g.game.SettingsPath());
    std::filesystem::create_directories(g.game.SettingsPath() / "inside"); // the save cannot replace it
    g.game.EditSettings().LanguageBase = 700;
    g.game.EditSettings().BackgroundColor = 255;
    EXPECT_FALSE(g.game.SaveSettings());
    ASSERT_EQ(g.services.messages.size(), 1u);
    // The message uses the language just chosen, 700, although it was never saved.
    EXPECT_EQ(g.services.messages[0].text.rfind(LookUpText(700, TextId::SettingsNotSaved), 0), 0u);
    EXPECT_EQ(g.game.settings.LanguageBase, 700);

    std::filesystem::remove_all(g.game.SettingsPath());
    ASSERT_TRUE(g.game.SaveSettings());
    // Previous() is loaded over the values first, so 700 and 255 can only come from the file just
    // saved.
    g.game.EditSettings() = Previous();
    g.game.LoadSettings();
    EXPECT_EQ(g.game.settings.LanguageBase, 700);
    EXPECT_EQ(g.game.settings.BackgroundColor, 255);
}
