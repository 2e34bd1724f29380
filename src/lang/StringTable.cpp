#include "lang/StringTable.h"

#include <algorithm>
#include <string>

namespace mornelle {

namespace {
struct Entry {
    int offset;
    std::string_view text;
};

// The offsets the interface reads. Every block must fill each of them, so that
// a lookup for any of the seven languages always finds a text.
constexpr int UsedOffsets[] = {0,  1,  2,  3,  4,   7,   8,   9,   10,  11,  12,  13,  14,  17,  19,  20,  21, 22, 23,
                               24, 25, 26, 27, 28,  29,  30,  31,  32,  33,  34,  36,  37,  38,  39,  40,  44, 46, 48,
                               49, 50, 51, 52, 53,  54,  55,  56,  57,  59,  82,  83,  84,  85,  86,  87,  88, 89, 90,
                               91, 92, 93, 94, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182};

using Block = std::array<std::string_view, StringOffsets>;

// Spreads the listed texts over an array indexed by offset, so a lookup is a
// single index instead of a search through the entries.
template <std::size_t N>
constexpr Block MakeBlock(const Entry (&entries)[N])
{
    Block block{};
    for (const Entry& e : entries) block[static_cast<std::size_t>(e.offset)] = e.text;
    return block;
}

// French, the default language.
constexpr Entry FrenchEntries[] = {
    {0, "Mornelle"},
    {1, "Quitter"},
    {2, "Jeu"},
    {3, "Nouvelle partie"},
    {4, "Terminer la partie"},
    {7, "Pause"},
    {8, "Voir les As"},
    {9, "Voir le jeu rangé"},
    {10, "Préférences"},
    {11, "Personnaliser"},
    {12, "Effacer les scores"},
    {13, "Activer le son"},
    {14, "Aide"},
    {17, "Barème des scores"},
    {19, "Confirmez-vous l'effacement des scores ?"},
    {20, "Effets sonores"},
    {21, "Distribution des cartes"},
    {22, "Distribution de la pêche"},
    {23, "Prendre à la pêche"},
    {24, "Placement d'une carte"},
    {25, "Erreur de Placement"},
    {26, "Annuler un déplacement"},
    {27, "Retourner un As"},
    {28, "Avoir un score"},
    {29, "Perdre la mornelle"},
    {30, "Jouer"},
    {31, "Défaut"},
    {32, "Annuler"},
    {33, "Enregistrer"},
    {34, "Motif des cartes"},
    {36, "Image"},
    {37, "Langages"},
    {38, "Table des scores..."},
    {39, "Bravo ! Votre Score est de "},
    {40, "inscrivez votre prénom :"},
    {44, "Nombre de Partie effectué :"},
    {46, "Chaque seconde écoulée"},
    {48, "Si la mornelle est faite, un bonus est ajouté :"},
    {49, "En moins d'1 minute"},
    {50, "Entre 1.00 et 1.10 minutes"},
    {51, "Entre 1.10 et 1.20 minutes"},
    {52, "Entre 1.20 et 1.30 minutes"},
    {53, "Entre 1.30 et 1.40 minutes"},
    {54, "Entre 1.40 et 1.50 minutes"},
    {55, "Déplacement sur une carte"},
    {56, "Divers"},
    {57, "Couleur de l'arrière plan"},
    {59, "Imprimer les scores"},
    {82, "Jeu complet"},
    {83, "Les Scores n'ont pas pu être enregistrés. Le fichier des Scores reste tel qu'il était ; la table affichée "
         "garde la partie jusqu'à la fermeture du programme."},
    {84, "Les Scores n'ont pas été effacés."},
    {85, "Fichier introuvable : "},
    {86, "Chemin d'accès introuvable : "},
    {87, "Image incorrecte : "},
    {88, "Planche trop petite : "},
    {89, "Lecture impossible : "},
    {90, "Ce n'est pas un fichier : "},
    {91, "Effacement impossible : "},
    {92, "Les préférences n'ont pas pu être enregistrées. Elles restent en vigueur jusqu'à la fermeture du programme "
         "et seront enregistrées au prochain enregistrement réussi."},
    {93, "Le jeu de cartes « %1 » ne peut pas être utilisé ; les cartes standard le remplacent. Choisissez-en un autre "
         "dans les Préférences."},
    {94, "Ce son est trop gros pour être joué (plus de 32 Mo) : %1"},
    {170, "Chances : %1 %"},
    {171, "Afficher les chances de gagner"},
    {172, "Analyse de la donne"},
    {173, "Cette donne pouvait être gagnée."},
    {174, "Cette donne ne pouvait pas être gagnée."},
    {175, "Au mieux : %1 cartes placées sur 48"},
    {176, "Votre partie : %1 cartes placées sur 48"},
    {177, "Sens : croissant"},
    {178, "Sens : décroissant"},
    {179, "Rangées : Coeur %1, Pique %2, Carreau %3, Trèfle %4"},
    {180, "Ordre de la pêche : %1"},
    {181, "Revoir"},
    {182, "Fermer"},
};

constexpr Entry EnglishEntries[] = {
    {0, "Mornelle"},
    {1, "Quit"},
    {2, "Game"},
    {3, "New Game"},
    {4, "End Game"},
    {7, "Pause"},
    {8, "Show Aces"},
    {9, "Show Cards"},
    {10, "Setup"},
    {11, "Customize"},
    {12, "Delete Hi-scores"},
    {13, "Activate Sounds"},
    {14, "Help"},
    {17, "Scale of points"},
    {19, "Do you really want to delete hi-scores ?"},
    {20, "Sounds effects"},
    {21, "Deal Cards"},
    {22, "Deal Remainder"},
    {23, "Click Remainder"},
    {24, "Move a Card"},
    {25, "Wrong Moving"},
    {26, "Undo"},
    {27, "Turn an Ace"},
    {28, "Name on Score table"},
    {29, "Not on Score table"},
    {30, "Play"},
    {31, "Default"},
    {32, "Cancel"},
    {33, "Save"},
    {34, "Graphics preferences"},
    {36, "Picture"},
    {37, "Language"},
    {38, "Score Table..."},
    {39, "Congratulation ! Your score is "},
    {40, "Enter your name :"},
    {44, "Total Games played :"},
    {46, "Every second of elapsed time"},
    {48, "If the game is completed, a bonus is awarded based on the time used :"},
    {49, "Inless than 1 minute"},
    {50, "Between 1.00 and 1.10 minutes"},
    {51, "Between 1.10 and 1.20 minutes"},
    {52, "Between 1.20 and 1.30 minutes"},
    {53, "Between 1.30 and 1.40 minutes"},
    {54, "Between 1.40 and 1.50 minutes"},
    {55, "Drag over a card"},
    {56, "Miscellaneous"},
    {57, "Background color"},
    {59, "Print Score"},
    {82, "Full game"},
    {83, "The scores could not be saved. The score file stays as it was; the table shown keeps the game until the "
         "program is closed."},
    {84, "The scores were not deleted."},
    {85, "File not found: "},
    {86, "Path not found: "},
    {87, "Invalid picture: "},
    {88, "Card sheet too small: "},
    {89, "Cannot read: "},
    {90, "Not a file: "},
    {91, "Cannot delete: "},
    {92, "The preferences could not be saved. They stay in effect until the program closes and will be saved at the "
         "next successful save."},
    {93, "The card deck \"%1\" cannot be used; the standard cards take its place. Choose another one in the Setup."},
    {94, "This sound is too large to be played (over 32 MB): %1"},
    {170, "Chances: %1%"},
    {171, "Show the chance of winning"},
    {172, "Analysis of the deal"},
    {173, "This deal could have been won."},
    {174, "This deal could not have been won."},
    {175, "At best: %1 cards placed out of 48"},
    {176, "Your game: %1 cards placed out of 48"},
    {177, "Direction: ascending"},
    {178, "Direction: descending"},
    {179, "Rows: Hearts %1, Spades %2, Diamonds %3, Clubs %4"},
    {180, "Order of the remainder: %1"},
    {181, "Replay"},
    {182, "Close"},
};

constexpr Entry GermanEntries[] = {
    {0, "Mornelle"},
    {1, "Beenden"},
    {2, "Spiel"},
    {3, "Neue spiel"},
    {4, "Spiel beenden"},
    {7, "Pause"},
    {8, "Asse zeigen"},
    {9, "Geordnetes Spiel zeigen"},
    {10, "Einstellungen"},
    {11, "Anpassen"},
    {12, "Ergebnisse löschen"},
    {13, "Klang hören"},
    {14, "Hilfe"},
    {17, "Punktewertung"},
    {19, "Wollen Sie die Ergebnisse wirklich löschen ?"},
    {20, "Klangeffekte"},
    {21, "Karten austeilen"},
    {22, "Talon austeilen"},
    {23, "Vom Talon nehmen"},
    {24, "Eine Karte ablegen"},
    {25, "Falsch abgelegt"},
    {26, "Zug rückgängig machen"},
    {27, "Ein Ass aufdecken"},
    {28, "Eintrag in die Ergebnistabelle"},
    {29, "Kein Eintrag in die Ergebnistabelle"},
    {30, "Spielen"},
    {31, "Standard"},
    {32, "Abbrechen"},
    {33, "Speichern"},
    {34, "Kartenmotiv"},
    {36, "Bild"},
    {37, "Sprachen"},
    {38, "Ergebnistabelle..."},
    {39, "Bravo ! Ihr Ergebnis beträgt "},
    {40, "Geben Sie Ihren Vornamen ein :"},
    {44, "Anzahl gespielter Partien :"},
    {46, "Jede verstrichene Sekunde"},
    {48, "Wird das Spiel vollendet, gibt es einen Bonus nach der benötigten Zeit :"},
    {49, "In weniger als 1 Minute"},
    {50, "Zwischen 1.00 und 1.10 Minuten"},
    {51, "Zwischen 1.10 und 1.20 Minuten"},
    {52, "Zwischen 1.20 und 1.30 Minuten"},
    {53, "Zwischen 1.30 und 1.40 Minuten"},
    {54, "Zwischen 1.40 und 1.50 Minuten"},
    {55, "Über eine Karte ziehen"},
    {56, "Verschiedenes"},
    {57, "Hintergrundfarbe"},
    {59, "Ergebnisse drucken"},
    {82, "Vollständiges Spiel"},
    {83, "Die Ergebnisse konnten nicht gespeichert werden. Die Ergebnisdatei bleibt unverändert; die angezeigte "
         "Tabelle behält das Spiel bis zum Beenden des Programms."},
    {84, "Die Ergebnisse wurden nicht gelöscht."},
    {85, "Datei nicht gefunden: "},
    {86, "Pfad nicht gefunden: "},
    {87, "Ungültiges Bild: "},
    {88, "Kartenbild zu klein: "},
    {89, "Nicht lesbar: "},
    {90, "Keine Datei: "},
    {91, "Löschen nicht möglich: "},
    {92, "Die Einstellungen konnten nicht gespeichert werden. Sie bleiben bis zum Beenden des Programms wirksam und "
         "werden beim nächsten erfolgreichen Speichern gesichert."},
    {93, "Das Kartenspiel »%1« kann nicht verwendet werden; die Standardkarten ersetzen es. Wählen Sie in den "
         "Einstellungen ein anderes."},
    {94, "Dieser Klang ist zu groß, um abgespielt zu werden (über 32 MB): %1"},
    {170, "Gewinnchance: %1 %"},
    {171, "Gewinnchance anzeigen"},
    {172, "Analyse des Spiels"},
    {173, "Dieses Spiel war zu gewinnen."},
    {174, "Dieses Spiel war nicht zu gewinnen."},
    {175, "Bestenfalls: %1 von 48 Karten gelegt"},
    {176, "Ihr Spiel: %1 von 48 Karten gelegt"},
    {177, "Richtung: aufsteigend"},
    {178, "Richtung: absteigend"},
    {179, "Reihen: Herz %1, Pik %2, Karo %3, Kreuz %4"},
    {180, "Reihenfolge des Stapels: %1"},
    {181, "Nachspielen"},
    {182, "Schließen"},
};

// Offset 57 holds the English text in this block; it is kept as it is.
constexpr Entry ItalianEntries[] = {
    {0, "Mornelle"},
    {1, "Esci"},
    {2, "Gioco"},
    {3, "Nuova partita"},
    {4, "Termina la partita"},
    {7, "Pausa"},
    {8, "Mostra gli assi"},
    {9, "Mostra il mazzo ordinato"},
    {10, "Preferenze"},
    {11, "Personalizza"},
    {12, "Cancella i punteggi"},
    {13, "Attivare il suono"},
    {14, "Aiuto"},
    {17, "Tabella dei punteggi"},
    {19, "Vuoi davvero cancellare i punteggi ?"},
    {20, "Effetti sonori"},
    {21, "Distribuzione delle carte"},
    {22, "Distribuzione del tallone"},
    {23, "Pescare dal tallone"},
    {24, "Posare una carta"},
    {25, "Errore di posizionamento"},
    {26, "Annulla una mossa"},
    {27, "Girare un asso"},
    {28, "Entrare in classifica"},
    {29, "Restare fuori classifica"},
    {30, "Giocare"},
    {31, "Predefinito"},
    {32, "Annulla"},
    {33, "Salva"},
    {34, "Dorso delle carte"},
    {36, "Immagine"},
    {37, "Lingue"},
    {38, "Tabella di scori..."},
    {39, "Bravo ! Il tuo punteggio è "},
    {40, "scrivi il tuo nome :"},
    {44, "Numero di partite giocate :"},
    {46, "Ogni secondo trascorso"},
    {48, "Se la partita è completata, si aggiunge un bonus :"},
    {49, "In meno di 1 minuto"},
    {50, "Tra 1.00 e 1.10 minuti"},
    {51, "Tra 1.10 e 1.20 minuti"},
    {52, "Tra 1.20 e 1.30 minuti"},
    {53, "Tra 1.30 e 1.40 minuti"},
    {54, "Tra 1.40 e 1.50 minuti"},
    {55, "Trascinare su una carta"},
    {56, "Varie"},
    {57, "Background color"},
    {59, "Stampa i punteggi"},
    {82, "Mazzo completo"},
    {83, "Non è stato possibile salvare i punteggi. Il file dei punteggi resta com'era; la tabella mostrata conserva "
         "la partita fino alla chiusura del programma."},
    {84, "I punteggi non sono stati cancellati."},
    {85, "File non trovato: "},
    {86, "Percorso non trovato: "},
    {87, "Immagine non valida: "},
    {88, "Foglio delle carte troppo piccolo: "},
    {89, "Impossibile leggere: "},
    {90, "Non è un file: "},
    {91, "Impossibile cancellare: "},
    {92, "Non è stato possibile salvare le preferenze. Restano valide fino alla chiusura del programma e saranno "
         "salvate al prossimo salvataggio riuscito."},
    {93, "Il mazzo di carte «%1» non può essere usato; le carte standard lo sostituiscono. Scegline un altro nelle "
         "Preferenze."},
    {94, "Questo suono è troppo grande per essere riprodotto (oltre 32 MB): %1"},
    {170, "Probabilità: %1%"},
    {171, "Mostra la probabilità di vincere"},
    {172, "Analisi della smazzata"},
    {173, "Questa smazzata poteva essere vinta."},
    {174, "Questa smazzata non poteva essere vinta."},
    {175, "Al meglio: %1 carte posate su 48"},
    {176, "La sua partita: %1 carte posate su 48"},
    {177, "Senso: crescente"},
    {178, "Senso: decrescente"},
    {179, "File: Cuori %1, Picche %2, Quadri %3, Fiori %4"},
    {180, "Ordine del mazzo: %1"},
    {181, "Rivedi"},
    {182, "Chiudi"},
};

// Offsets 56, 57 and 59 hold the English texts in this block; they are kept
// as they are.
constexpr Entry PortugueseEntries[] = {
    {0, "Mornelle"},
    {1, "Sair"},
    {2, "Jogo"},
    {3, "Novo jogo"},
    {4, "Terminar o jogo"},
    {7, "Pausa"},
    {8, "Ver os Ases"},
    {9, "Ver o baralho ordenado"},
    {10, "Preferências"},
    {11, "Personalizar"},
    {12, "Apagar os pontos"},
    {13, "Activar o som"},
    {14, "Ajuda"},
    {17, "Tabela de pontuação"},
    {19, "Deseja mesmo apagar os pontos ?"},
    {20, "Efeitos sonoros"},
    {21, "Distribuição das cartas"},
    {22, "Distribuição do monte"},
    {23, "Tirar do monte"},
    {24, "Colocar uma carta"},
    {25, "Erro de colocação"},
    {26, "Anular uma jogada"},
    {27, "Virar um Ás"},
    {28, "Entrar na tabela"},
    {29, "Ficar fora da tabela"},
    {30, "Jogar"},
    {31, "Padrão"},
    {32, "Cancelar"},
    {33, "Gravar"},
    {34, "Desenho das cartas"},
    {36, "Imagem"},
    {37, "Idiomas"},
    {38, "Tabua dos pontos..."},
    {39, "Parabéns ! A sua pontuação é de "},
    {40, "escreva o seu nome :"},
    {44, "Número de jogos efectuados :"},
    {46, "Cada segundo decorrido"},
    {48, "Se o jogo for completado, é atribuído um bónus :"},
    {49, "Em menos de 1 minuto"},
    {50, "Entre 1.00 e 1.10 minutos"},
    {51, "Entre 1.10 e 1.20 minutos"},
    {52, "Entre 1.20 e 1.30 minutos"},
    {53, "Entre 1.30 e 1.40 minutos"},
    {54, "Entre 1.40 e 1.50 minutos"},
    {55, "Arrastar sobre uma carta"},
    {56, "Miscellaneous"},
    {57, "Background color"},
    {59, "Print Score"},
    {82, "Baralho completo"},
    {83, "Não foi possível gravar os pontos. O ficheiro dos pontos fica como estava; a tabela mostrada guarda o jogo "
         "até o programa ser fechado."},
    {84, "Os pontos não foram apagados."},
    {85, "Ficheiro não encontrado: "},
    {86, "Caminho não encontrado: "},
    {87, "Imagem inválida: "},
    {88, "Folha de cartas demasiado pequena: "},
    {89, "Impossível ler: "},
    {90, "Não é um ficheiro: "},
    {91, "Impossível apagar: "},
    {92, "Não foi possível gravar as preferências. Continuam em vigor até o programa ser fechado e serão gravadas na "
         "próxima gravação bem-sucedida."},
    {93, "O baralho «%1» não pode ser usado; as cartas padrão substituem-no. Escolha outro nas Preferências."},
    {94, "Este som é grande demais para ser tocado (mais de 32 MB): %1"},
    {170, "Chances: %1%"},
    {171, "Mostrar as chances de vencer"},
    {172, "Análise da distribuição"},
    {173, "Esta distribuição podia ser ganha."},
    {174, "Esta distribuição não podia ser ganha."},
    {175, "No melhor caso: %1 cartas colocadas de 48"},
    {176, "A sua partida: %1 cartas colocadas de 48"},
    {177, "Sentido: crescente"},
    {178, "Sentido: decrescente"},
    {179, "Filas: Copas %1, Espadas %2, Ouros %3, Paus %4"},
    {180, "Ordem do monte: %1"},
    {181, "Rever"},
    {182, "Fechar"},
};

constexpr Entry SpanishEntries[] = {
    {0, "Mornelle"},
    {1, "Salir"},
    {2, "Juego"},
    {3, "Nuevo partida"},
    {4, "Terminar la partida"},
    {7, "Pausa"},
    {8, "Ver los Ases"},
    {9, "Ver la baraja ordenada"},
    {10, "Preferencias"},
    {11, "Personalizar"},
    {12, "Borrar los tanteos"},
    {13, "Activar el sonido"},
    {14, "Ayuda"},
    {17, "Baremo de los tanteos"},
    {19, "¿Desea realmente borrar los tanteos?"},
    {20, "Efectos sonoros"},
    {21, "Reparto de las cartas"},
    {22, "Reparto del montón"},
    {23, "Robar del montón"},
    {24, "Colocar una carta"},
    {25, "Error de colocación"},
    {26, "Deshacer un movimiento"},
    {27, "Dar la vuelta a un As"},
    {28, "Entrar en la tabla"},
    {29, "Quedar fuera de la tabla"},
    {30, "Jugar"},
    {31, "Predeterminado"},
    {32, "Cancelar"},
    {33, "Guardar"},
    {34, "Dibujo de las cartas"},
    {36, "Imagen"},
    {37, "Idiomas"},
    {38, "Tablón de los tanteos..."},
    {39, "¡Enhorabuena! Su tanteo es de "},
    {40, "escriba su nombre :"},
    {44, "Número de partidas jugadas :"},
    {46, "Cada segundo transcurrido"},
    {48, "Si se completa la partida, se añade una bonificación :"},
    {49, "En menos de 1 minuto"},
    {50, "Entre 1.00 y 1.10 minutos"},
    {51, "Entre 1.10 y 1.20 minutos"},
    {52, "Entre 1.20 y 1.30 minutos"},
    {53, "Entre 1.30 y 1.40 minutos"},
    {54, "Entre 1.40 y 1.50 minutos"},
    {55, "Arrastrar sobre una carta"},
    {56, "Varios"},
    {57, "Color de fondo"},
    {59, "Imprimir los tanteos"},
    {82, "Baraja completa"},
    {83, "No se han podido guardar los tanteos. El fichero de los tanteos queda como estaba; la tabla mostrada "
         "conserva la partida hasta que se cierre el programa."},
    {84, "Los tanteos no se han borrado."},
    {85, "Fichero no encontrado: "},
    {86, "Ruta no encontrada: "},
    {87, "Imagen no válida: "},
    {88, "Lámina de cartas demasiado pequeña: "},
    {89, "No se puede leer: "},
    {90, "No es un fichero: "},
    {91, "No se puede borrar: "},
    {92, "No se han podido guardar las preferencias. Siguen vigentes hasta que se cierre el programa y se guardarán la "
         "próxima vez que se guarden correctamente."},
    {93, "La baraja «%1» no se puede usar; las cartas estándar la sustituyen. Elija otra en las Preferencias."},
    {94, "Este sonido es demasiado grande para reproducirse (más de 32 MB): %1"},
    {170, "Probabilidad: %1 %"},
    {171, "Mostrar la probabilidad de ganar"},
    {172, "Análisis del reparto"},
    {173, "Este reparto se podía ganar."},
    {174, "Este reparto no se podía ganar."},
    {175, "En el mejor caso: %1 cartas colocadas de 48"},
    {176, "Su partida: %1 cartas colocadas de 48"},
    {177, "Sentido: ascendente"},
    {178, "Sentido: descendente"},
    {179, "Filas: Corazones %1, Picas %2, Diamantes %3, Tréboles %4"},
    {180, "Orden del mazo: %1"},
    {181, "Volver a ver"},
    {182, "Cerrar"},
};

// Written within Latin-1 like every other text, so Polish letters outside it
// go without their marks. Offsets 4 and 55 hold the French texts and offset
// 82 the English one; they are kept as they are.
constexpr Entry PolishEntries[] = {
    {0, "Mornelle"},
    {1, "Wyjscie"},
    {2, "Gra"},
    {3, "Nowa partia"},
    {4, "Terminer la partie"},
    {7, "Pauza"},
    {8, "Pokaz asy"},
    {9, "Pokaz ulozona talie"},
    {10, "Ustawienia"},
    {11, "Dostosuj"},
    {12, "Usun wyniki"},
    {13, "Przyspieszac glos"},
    {14, "Pomoc"},
    {17, "Skala punktów"},
    {19, "Czy na pewno usunac wyniki ?"},
    {20, "Efekty dzwiekowe"},
    {21, "Rozdanie kart"},
    {22, "Rozdanie talonu"},
    {23, "Branie z talonu"},
    {24, "Polozenie karty"},
    {25, "Bledne polozenie"},
    {26, "Cofnij ruch"},
    {27, "Odwrócenie asa"},
    {28, "Wpis do wykazu punktów"},
    {29, "Brak wpisu do wykazu"},
    {30, "Grac"},
    {31, "Domyslne"},
    {32, "Anuluj"},
    {33, "Zapisz"},
    {34, "Wzór kart"},
    {36, "Obraz"},
    {37, "Jezyki"},
    {38, "Wykaz punktów..."},
    {39, "Brawo ! Twój wynik to "},
    {40, "wpisz swoje imie :"},
    {44, "Liczba rozegranych partii :"},
    {46, "Kazda uplywajaca sekunda"},
    {48, "Jesli partia zostanie ukonczona, dodawana jest premia :"},
    {49, "W mniej niz 1 minute"},
    {50, "Od 1.00 do 1.10 minut"},
    {51, "Od 1.10 do 1.20 minut"},
    {52, "Od 1.20 do 1.30 minut"},
    {53, "Od 1.30 do 1.40 minut"},
    {54, "Od 1.40 do 1.50 minut"},
    {55, "Déplacement sur une carte"},
    {56, "Rózne"},
    {57, "Kolor tla"},
    {59, "Drukuj wyniki"},
    {82, "Full game"},
    {83, "Nie mozna bylo zapisac wyników. Plik wyników pozostaje bez zmian; wyswietlona tabela zachowuje gre do "
         "zamkniecia programu."},
    {84, "Wyniki nie zostaly usuniete."},
    {85, "Nie znaleziono pliku: "},
    {86, "Nie znaleziono sciezki: "},
    {87, "Nieprawidlowy obraz: "},
    {88, "Arkusz kart za maly: "},
    {89, "Nie mozna odczytac: "},
    {90, "To nie jest plik: "},
    {91, "Nie mozna usunac: "},
    {92, "Nie udalo sie zapisac preferencji. Obowiazuja do zamkniecia programu i zostana zapisane przy nastepnym "
         "udanym zapisie."},
    {93, "Talii kart \"%1\" nie mozna uzyc; zastepuja ja karty standardowe. Wybierz inna w Ustawieniach."},
    {94, "Ten dzwiek jest za duzy, aby go odtworzyc (ponad 32 MB): %1"},
    {170, "Szanse: %1%"},
    {171, "Pokaz szanse wygranej"},
    {172, "Analiza rozdania"},
    {173, "To rozdanie mozna bylo wygrac."},
    {174, "Tego rozdania nie mozna bylo wygrac."},
    {175, "Najlepiej: %1 kart polozonych z 48"},
    {176, "Twoja gra: %1 kart polozonych z 48"},
    {177, "Kierunek: rosnaco"},
    {178, "Kierunek: malejaco"},
    {179, "Rzedy: Kier %1, Pik %2, Karo %3, Trefl %4"},
    {180, "Kolejnosc talonu: %1"},
    {181, "Odtworz"},
    {182, "Zamknij"},
};

// In the order of LanguageBases.
constexpr std::array<Block, LanguageCount> Blocks{
    MakeBlock(FrenchEntries),     MakeBlock(EnglishEntries), MakeBlock(GermanEntries), MakeBlock(ItalianEntries),
    MakeBlock(PortugueseEntries), MakeBlock(SpanishEntries), MakeBlock(PolishEntries),
};

constexpr bool EveryBlockFillsEveryUsedOffset()
{
    for (const Block& block : Blocks)
        for (int offset : UsedOffsets)
            if (block[static_cast<std::size_t>(offset)].empty()) return false;
    return true;
}
static_assert(EveryBlockFillsEveryUsedOffset(), "a language lacks a text the interface reads");

// The index of the block of `base`, French (0) for anything else.
constexpr std::size_t BlockIndex(int base)
{
    if (base % 100 != 0 || base < LanguageBases.front() || base > LanguageBases.back()) return 0;
    return static_cast<std::size_t>(base / 100 - 1);
}
static_assert(LanguageBases.front() == 100 && LanguageBases.back() == 700 && LanguageCount == 7,
              "BlockIndex assumes the bases 100, 200, ... 700");
} // namespace

bool IsLanguageBase(int base)
{
    return std::find(LanguageBases.begin(), LanguageBases.end(), base) != LanguageBases.end();
}

std::string_view LookUpText(int languageBase, int offset)
{
    if (offset < 0 || offset >= StringOffsets) return {};
    return Blocks[BlockIndex(languageBase)][static_cast<std::size_t>(offset)];
}

// Upper-cases ASCII and the Latin-1 small letters as they appear in UTF-8
// (U+00E0..U+00FE, two bytes C3 A0..C3 BE, whose capitals lie 0x20 lower).
// ß and ÷ have no capital in that range and stay; ÿ's capital lies outside
// Latin-1 (U+0178). Anything else, malformed bytes included, is copied as is.
std::string ToCapitals(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
            continue;
        }
        if (c == 0xC3 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) {
                out += static_cast<char>(c);
                out += static_cast<char>(next - 0x20);
                ++i;
                continue;
            }
            if (next == 0xBF) {
                out += "\xC5\xB8";
                ++i;
                continue;
            }
        }
        out += static_cast<char>(c);
    }
    return out;
}

} // namespace mornelle
