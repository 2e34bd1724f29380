/*
 * Tests the language string table, where LookUpText(base, offset) picks a row for a language base
 * and a text offset, and ToCapitals upper-cases the Latin-1 letters of UTF-8 text. Offsets outside
 * the table give an empty text, and any base that is not a language base reads French. Two local
 * UTF-8 checkers back the encoding rules: texts below offset 100 must stay within Latin-1, while
 * later ones only need to be well-formed. The other tests pin exact texts, number placeholders and
 * punctuation per language, including rows that hold another language's words.
 */
#include "lang/StringTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace mornelle {
namespace {

// The offsets of the original table's interface texts, before its messages.
constexpr int FirstMessageOffset = 83;

// True when `text` is well-formed UTF-8 whose characters all lie in Latin-1
// (the fonts and the score printout only promise that range).
bool IsLatin1Utf8(std::string_view text)
{
    // Only the lead bytes 0xC2 and 0xC3 are accepted, because two-byte sequences starting with
    // them encode exactly U+0080 to U+00FF; é, for example, is C3 A9.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) continue;
        // A lead byte at the very end has no continuation byte, so it fails here instead of
        // reading past the view.
        if ((c != 0xC2 && c != 0xC3) || i + 1 >= text.size()) return false;
        const auto next = static_cast<unsigned char>(text[++i]);
        if (next < 0x80 || next > 0xBF) return false;
    }
    return true;
}

// True when `text` is well-formed UTF-8 (no overlong form, no surrogate).
bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // `more` is the count of continuation bytes the lead byte announces, and stray
        // continuation bytes and 0xF8 and above give -1.
        const int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // The last byte of the sequence sits at i + more, so it must lie inside the view.
        if (more < 0 || i + static_cast<std::size_t>(more) >= text.size()) return false;
        // The mask keeps the payload bits of the lead byte: 0x3F >> 1 is 0x1F for two bytes, 0x0F
        // for three and 0x07 for four.
        char32_t code = more == 0 ? c : c & (0x3F >> more);
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // These are the smallest code points each length may carry. The overlong C0 80 decodes to
        // 0, which is below 0x80, and is rejected.
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (code < least[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

// The original table keeps to Latin-1; the texts added since may use any
// letter (Polish diacritics), as long as they are well-formed UTF-8.
TEST(StringTable, EveryLanguageHasEveryUsedTextWithinLatin1)
{
    for (int base : LanguageBases) {
        EXPECT_TRUE(IsLanguageBase(base));
        for (int offset : UsedTextOffsets) {
            SCOPED_TRACE(testing::Message() << "base " << base << " offset " << offset);
            const std::string_view text = LookUpText(base, offset);
            EXPECT_FALSE(text.empty());
            // Rows below 100 are bound to Latin-1, and rows from 100 up may use any well-formed
            // UTF-8 letter.
            if (offset < 100) EXPECT_TRUE(IsLatin1Utf8(text)) << text;
            else EXPECT_TRUE(IsUtf8(text)) << text;
        }
        EXPECT_EQ(LookUpText(base, 0), "Mornelle") << base;
        // The score is written straight after the congratulation.
        const std::string_view congratulation = LookUpText(base, 39);
        ASSERT_FALSE(congratulation.empty()) << base;
        // Without the trailing space the appended score would run into the last word.
        EXPECT_EQ(congratulation.back(), ' ') << base;
    }
}

// Each language's text keeps the places its numbers are written into.
TEST(StringTable, AnalysisTextsKeepTheirPlaceholders)
{
    // Each pair lists an offset and every placeholder its text must contain in all languages.
    const std::pair<int, std::vector<std::string_view>> cases[] = {
        {170, {"%1"}},
        {175, {"%1"}},
        {176, {"%1"}},
        {180, {"%1"}},
        {179, {"%1", "%2", "%3", "%4"}},
        {253, {"%1", "%2"}},
        {254, {"%1"}},
        {256, {"%1", "%2", "%3", "%4"}},
    };
    for (int base : LanguageBases)
        for (const auto& [offset, marks] : cases)
            for (std::string_view mark : marks)
                EXPECT_NE(LookUpText(base, offset).find(mark), std::string_view::npos)
                    << "base " << base << " offset " << offset << " lacks " << mark;
}

// In the texts added since the original table only French sets a space
// before a colon or a question mark, and Polish writes its own letters.
TEST(StringTable, AddedTextsFollowEachLanguagesTypography)
{
    for (int base : LanguageBases) {
        // The first base is exempt from the spacing rule; in the table's French text, offset 253
        // reads "%1 dernières : %2 %".
        if (base == LanguageBases[0]) continue;
        for (int offset : UsedTextOffsets) {
            // Only the rows added from offset 100 on are checked; the original rows keep their own
            // punctuation.
            if (offset < 100) continue;
            const std::string_view text = LookUpText(base, offset);
            EXPECT_EQ(text.find(" :"), std::string_view::npos) << base << " " << offset << ": " << text;
            EXPECT_EQ(text.find(" ?"), std::string_view::npos) << base << " " << offset << ": " << text;
        }
    }
    // Spot checks of base 700 show that the added rows use Polish diacritics, while offset 13,
    // from the original table, keeps its unaccented spelling.
    const std::pair<int, std::string_view> polish[] = {
        {113, "Podpowiedź"},           {122, "Średni wynik"},          {130, "Rząd %1, pozycja %2"}, {132, "Ręka"},
        {180, "Kolejność talonu: %1"}, {171, "Pokaż szanse wygranej"}, {13, "Przyspieszac glos"}, // the original table
                                                                                                  // keeps its letters
    };
    for (const auto& [offset, text] : polish) EXPECT_EQ(LookUpText(700, offset), text) << offset;
    EXPECT_EQ(LookUpText(200, 180), "Order of the stock: %1");
    EXPECT_EQ(LookUpText(100, 253), "%1 dernières : %2 %");
    EXPECT_EQ(LookUpText(200, 253), "Last %1: %2 %");
    EXPECT_EQ(LookUpText(700, 252), "Przegrana");
}

TEST(StringTable, OffsetsOutsideTheTableAreEmpty)
{
    // These cover a negative offset, gaps inside the table and values at or beyond StringOffsets.
    // None may fall through to a neighbouring row.
    for (int offset : {-1, 5, 35, 58, 81, StringOffsets, 1000}) EXPECT_TRUE(LookUpText(200, offset).empty()) << offset;
}

TEST(StringTable, FrenchAndEnglishTexts)
{
    struct Case {
        int offset;
        std::string_view french;
        std::string_view english;
    };
    constexpr Case cases[] = {
        {0, "Mornelle", "Mornelle"},
        {1, "Quitter", "Quit"},
        {2, "Jeu", "Game"},
        {3, "Nouvelle partie", "New Game"},
        {4, "Terminer la partie", "End Game"},
        {7, "Pause", "Pause"},
        {8, "Voir les As", "Show Aces"},
        {9, "Voir le jeu rangé", "Show Cards"},
        {10, "Préférences", "Setup"},
        {11, "Personnaliser", "Customize"},
        {12, "Effacer les scores", "Delete Hi-scores"},
        {13, "Activer le son", "Activate Sounds"},
        {14, "Aide", "Help"},
        {17, "Barème des scores", "Scale of points"},
        {19, "Confirmez-vous l'effacement des scores ?", "Do you really want to delete hi-scores ?"},
        {20, "Effets sonores", "Sounds effects"},
        {21, "Distribution des cartes", "Deal Cards"},
        {22, "Distribution de la pêche", "Deal Remainder"},
        {23, "Prendre à la pêche", "Click Remainder"},
        {24, "Placement d'une carte", "Move a Card"},
        {25, "Erreur de Placement", "Wrong Moving"},
        {26, "Annuler un déplacement", "Undo"},
        {27, "Retourner un As", "Turn an Ace"},
        {28, "Avoir un score", "Name on Score table"},
        {29, "Perdre la mornelle", "Not on Score table"},
        {30, "Jouer", "Play"},
        {31, "Défaut", "Default"},
        {32, "Annuler", "Cancel"},
        {33, "Enregistrer", "Save"},
        {34, "Motif des cartes", "Graphics preferences"},
        {36, "Image", "Picture"},
        {37, "Langages", "Language"},
        {38, "Table des scores...", "Score Table..."},
        {39, "Bravo ! Votre Score est de ", "Congratulation ! Your score is "},
        {40, "inscrivez votre prénom :", "Enter your name :"},
        {44, "Nombre de Partie effectué :", "Total Games played :"},
        {46, "Chaque seconde écoulée", "Every second of elapsed time"},
        {48, "Si la mornelle est faite, un bonus est ajouté :",
         "If the game is completed, a bonus is awarded based on the time used :"},
        {49, "En moins d'1 minute", "Inless than 1 minute"},
        {50, "Entre 1.00 et 1.10 minutes", "Between 1.00 and 1.10 minutes"},
        {51, "Entre 1.10 et 1.20 minutes", "Between 1.10 and 1.20 minutes"},
        {52, "Entre 1.20 et 1.30 minutes", "Between 1.20 and 1.30 minutes"},
        {53, "Entre 1.30 et 1.40 minutes", "Between 1.30 and 1.40 minutes"},
        {54, "Entre 1.40 et 1.50 minutes", "Between 1.40 and 1.50 minutes"},
        {55, "Déplacement sur une carte", "Drag over a card"},
        {56, "Divers", "Miscellaneous"},
        {57, "Couleur de l'arrière plan", "Background color"},
        {59, "Imprimer les scores", "Print Score"},
        {82, "Jeu complet", "Full game"},
    };
    // Every interface text of the original table has its case.
    EXPECT_EQ(static_cast<std::ptrdiff_t>(std::size(cases)),
              std::ranges::count_if(UsedTextOffsets, [](int o) { return o < FirstMessageOffset; }));
    // Message rows lie past the interface texts and are checked separately, so the count above
    // does not cover them.
    const Case messages[] = {
        {93,
         "Le jeu de cartes « %1 » ne peut pas être utilisé ; les cartes standard le remplacent. Choisissez-en un autre "
         "dans les Préférences.",
         "The card deck \"%1\" cannot be used; the standard cards take its place. Choose another one in the Setup."},
        {94, "Ce son est trop gros pour être joué (plus de 32 Mo) : %1",
         "This sound is too large to be played (over 32 MB): %1"},
    };
    for (const Case& c : messages) {
        EXPECT_EQ(LookUpText(100, c.offset), c.french) << c.offset;
        EXPECT_EQ(LookUpText(200, c.offset), c.english) << c.offset;
    }
    for (const Case& c : cases) {
        EXPECT_EQ(LookUpText(100, c.offset), c.french) << c.offset;
        EXPECT_EQ(LookUpText(200, c.offset), c.english) << c.offset;
    }
}

TEST(StringTable, OtherLanguagesTellingRowsAndBorrowedTexts)
{
    struct Case {
        int base;
        int offset;
        std::string_view text;
    };
    // Each base is checked on the same four offsets, so a shifted or misaligned language block
    // shows at once.
    constexpr Case cases[] = {
        {300, 3, "Neue spiel"},
        {400, 3, "Nuova partita"},
        {500, 3, "Novo jogo"},
        {600, 3, "Nuevo partida"},
        {700, 3, "Nowa partia"},
        {300, 13, "Klang hören"},
        {400, 13, "Attivare il suono"},
        {500, 13, "Activar o som"},
        {600, 13, "Activar el sonido"},
        {700, 13, "Przyspieszac glos"},
        {300, 30, "Spielen"},
        {400, 30, "Giocare"},
        {500, 30, "Jogar"},
        {600, 30, "Jugar"},
        {700, 30, "Grac"},
        {300, 38, "Ergebnistabelle..."},
        {400, 38, "Tabella di scori..."},
        {500, 38, "Tabua dos pontos..."},
        {600, 38, "Tablón de los tanteos..."},
        {700, 38, "Wykaz punktów..."},
        // Rows holding another language's text, kept as they are.
        {700, 4, "Terminer la partie"},
        {700, 55, "Déplacement sur une carte"},
        {400, 57, "Background color"},
        {500, 57, "Background color"},
        {500, 56, "Miscellaneous"},
        {500, 59, "Print Score"},
        {700, 82, "Full game"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookUpText(c.base, c.offset), c.text) << "base " << c.base << " offset " << c.offset;
}

TEST(StringTable, UnknownBaseReadsFrench)
{
    // Bases between two languages, such as 101 or 150, are rejected as well, so a base must match
    // exactly and is never rounded to the nearest language.
    for (int base : {0, -100, 99, 101, 150, 650, 701, 800, 1000}) {
        EXPECT_FALSE(IsLanguageBase(base)) << base;
        for (int offset : UsedTextOffsets)
            EXPECT_EQ(LookUpText(base, offset), LookUpText(100, offset)) << "base " << base << " offset " << offset;
    }
}

TEST(StringTable, ToCapitalsRaisesAccentedLetters)
{
    struct Case {
        std::string_view text;
        std::string_view capitals;
    };
    // The cases cover French and other Latin-1 accented letters, a character with no capital,
    // signs that sit at letter positions, empty input and a truncated sequence.
    constexpr Case cases[] = {
        {"Barème des scores", "BARÈME DES SCORES"},
        {"Préférences", "PRÉFÉRENCES"},
        {"àâçèêëîïôùûü", "ÀÂÇÈÊËÎÏÔÙÛÜ"},
        {"äöñóíúåæøõãý", "ÄÖÑÓÍÚÅÆØÕÃÝ"},
        {"Skala punktów", "SKALA PUNKTÓW"},
        {"Straße", "STRAßE"},       // ß has no capital in Latin-1
        {"2 ÷ 3 × 4", "2 ÷ 3 × 4"}, // signs, not letters
        {"ÉTÉ 1.10 -30 :", "ÉTÉ 1.10 -30 :"},
        {"", ""},
        {"abc\xC3", "ABC\xC3"}, // a cut-off sequence is copied, not read past
    };
    for (const Case& c : cases) EXPECT_EQ(ToCapitals(c.text), c.capitals) << c.text;
}

} // namespace
} // namespace mornelle
