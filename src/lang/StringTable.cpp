#include "lang/StringTable.h"

#include <algorithm>
#include <string>

namespace mornelle {

namespace {
struct Entry {
    int offset;
    std::string_view text;
};

// French, the default language. The other blocks follow the same offsets.
constexpr Entry French[] = {
    {0, "Mornelle"}, {1, "Quitter"}, {2, "Jeu"}, {3, "Nouvelle partie"}, {4, "Terminer la partie"},
    {7, "Pause"}, {8, "Voir les As"}, {9, "Voir le jeu rangé"}, {10, "Préférences"},
    {11, "Personnaliser"}, {12, "Effacer les scores"}, {13, "Activer le son"}, {14, "Aide"},
    {17, "Barème des scores"}, {19, "Confirmez-vous l'effacement des scores ?"},
    {20, "Effets sonores"}, {21, "Distribution des cartes"}, {22, "Distribution de la pêche"},
    {23, "Prendre à la pêche"}, {24, "Placement d'une carte"}, {25, "Erreur de Placement"},
    {26, "Annuler un déplacement"}, {27, "Retourner un As"}, {28, "Avoir un score"},
    {29, "Perdre la mornelle"}, {30, "Jouer"}, {31, "Défaut"}, {32, "Annuler"}, {33, "Enregistrer"},
    {34, "Motif des cartes"}, {36, "Image"}, {37, "Langages"}, {38, "Table des scores..."},
    {39, "Bravo ! Votre Score est de "}, {40, "inscrivez votre prénom :"},
    {44, "Nombre de Partie effectué :"}, {46, "Chaque seconde écoulée"},
    {48, "Si la mornelle est faite, un bonus est ajouté :"}, {49, "En moins d'1 minute"},
    {50, "Entre 1.00 et 1.10 minutes"}, {51, "Entre 1.10 et 1.20 minutes"},
    {52, "Entre 1.20 et 1.30 minutes"}, {53, "Entre 1.30 et 1.40 minutes"},
    {54, "Entre 1.40 et 1.50 minutes"}, {55, "Déplacement sur une carte"}, {56, "Divers"},
    {57, "Couleur de l'arrière plan"}, {59, "Imprimer les scores"}, {82, "Jeu complet"},
};

template <std::size_t N>
std::string_view Find(const Entry (&block)[N], int offset)
{
    for (const Entry& e : block)
        if (e.offset == offset) return e.text;
    return {};
}
} // namespace

bool IsLanguageBase(int base)
{
    return std::find(LanguageBases.begin(), LanguageBases.end(), base) != LanguageBases.end();
}

std::string_view LookUpText(int languageBase, int offset)
{
    (void)languageBase;
    return Find(French, offset);
}

std::string ToCapitals(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace mornelle
