/*
 * Turns the board's state into sentences for a screen reader. Glance takes a snapshot before a
 * play action, and SayChange compares it with a fresh snapshot afterwards to say what the action
 * did. The other functions build whole texts from the current state: the read-out, the hint, the
 * end of a game and a line of the score panel. Every text is made of parts joined with ". ".
 */
#include "shell/BoardSpeech.h"

#include "game/Game.h"
#include "shell/BoardAccessible.h"

#include <QStringList>

namespace mornelle {

namespace {

QString Text(const Game& game, TextId id) { return QString::fromStdString(game.Text(id)); }
QString Trimmed(const std::string& s) { return QString::fromStdString(s).trimmed(); }

// Counts the face-up Aces among set-aside positions 1 to 4.
int AcesAside(const Board& b)
{
    int n = 0;
    for (int a = 1; a <= 4; ++a) n += b.AceShows[a].kind == Picture::Face ? 1 : 0;
    return n;
}

// A gain is given a plus sign: 5 gives "+5" and -3 gives "-3". Zero gives "0", with no sign.
QString Signed(int points) { return points > 0 ? QStringLiteral("+%1").arg(points) : QString::number(points); }

QString SlotName(const Game& game, SlotIndex s)
{
    return Text(game, TextId::AccSlot).arg(RowOf(s)).arg(PositionInRow(s));
}

QString StockLeftText(const Game& game) { return Text(game, TextId::SayStockLeft).arg(StockLeft(game.board)); }

QString Sentences(const QStringList& parts) { return parts.join(QStringLiteral(". ")); }

} // namespace

// Snapshot to take before a play action and pass back to SayChange once the action is done.
BoardGlance Glance(const Game& game)
{
    const Board& b = game.board;
    return {game.DealsStarted(), b.GameInProgress, b.Score,     b.EncoursShows,
            StockLeft(b),        b.PlacedCount(),  AcesAside(b)};
}

QString SayChange(const Game& game, const BoardGlance& before, PlayAction action)
{
    const Board& b = game.board;
    const BoardGlance now = Glance(game);
    QStringList parts;
    // Only the first matching branch speaks. A new deal outranks any action. A Place made with a
    // card in hand says placed or refused with the score change: for example, a score going from
    // 100 to 110 with the placed count up says SayPlaced with "+10". A Place with an empty hand
    // says nothing is in hand. An Undo that lowered the placed count names the card returned to
    // hand.
    if (now.deal != before.deal) {
        parts << Text(game, TextId::SayNewDeal).arg(b.DealNumber);
    } else if (action == PlayAction::Place && before.hand.kind == Picture::Face) {
        const int points = now.score - before.score;
        parts << Text(game, now.placed > before.placed ? TextId::SayPlaced : TextId::SayRefused).arg(Signed(points));
    } else if (action == PlayAction::Place) {
        parts << Text(game, TextId::SayNothingInHand);
    } else if (action == PlayAction::Undo && now.placed < before.placed && now.hand.kind == Picture::Face) {
        parts << Text(game, TextId::SayUndone).arg(CardName(game, now.hand.card));
    }
    // Aces are announced only within the same deal. The new ones are read from positions before+1
    // through now.
    if (now.deal == before.deal && now.acesAside > before.acesAside)
        for (int a = before.acesAside + 1; a <= now.acesAside; ++a)
            parts << Text(game, TextId::SayAceAside).arg(CardName(game, b.AceShows[a].card));
    // A game that just ended gets its end-of-game text, and nothing about the hand or the stock
    // follows.
    if (before.inProgress && !now.inProgress) {
        parts << SayEndOfGame(game);
        return Sentences(parts);
    }
    if (!now.inProgress) return Sentences(parts);
    // After an Undo, the card in hand was already named by SayUndone, so it is not named again. An
    // empty hand asks for a stock card when the hand changed or an Ace was just set aside.
    const bool handNews = !(now.hand == before.hand) || now.deal != before.deal;
    if (now.hand.kind == Picture::Face && handNews && action != PlayAction::Undo)
        parts << Text(game, TextId::SayInHand).arg(CardName(game, now.hand.card));
    else if (now.hand.kind != Picture::Face && (handNews || now.acesAside > before.acesAside))
        parts << Text(game, TextId::SayTakeFromStock);
    // A Take says the stock count even when the count did not change.
    if (now.stockLeft != before.stockLeft || action == PlayAction::Take) parts << StockLeftText(game);
    return Sentences(parts);
}

QString SayReadout(const Game& game)
{
    const Board& b = game.board;
    QStringList aces;
    for (int a = 1; a <= 4; ++a)
        if (b.AceShows[a].kind == Picture::Face) aces << CardName(game, b.AceShows[a].card);
    // The label texts are trimmed so that padding around them is not spoken.
    QString readout = Text(game, TextId::SayReadout)
                          .arg(Trimmed(b.LbScore()), Trimmed(b.LbBonus()), Trimmed(b.Label1()), StockLeftText(game),
                               aces.isEmpty() ? Text(game, TextId::AccEmpty) : aces.join(QStringLiteral(", ")));
    // With no game running, the "no game" sentence comes first and the hand is not mentioned.
    if (!b.GameInProgress) return Sentences({Text(game, TextId::SayNoGame), readout});
    const QString hand = b.EncoursShows.kind == Picture::Face
                             ? Text(game, TextId::SayInHand).arg(CardName(game, b.EncoursShows.card))
                             : Text(game, TextId::SayNothingInHand);
    return Sentences({readout, hand});
}

QString SayHint(const Game& game)
{
    const HintShown& hint = game.board.hint;
    // A stock hint outranks framed slots. With neither, the result is empty, and SayOnBoard
    // ignores empty text.
    if (hint.stock) return Text(game, TextId::SayHint).arg(Text(game, TextId::SayTakeFromStock));
    QStringList framed;
    for (const SlotIndex s : hint.slotList) framed << SlotName(game, s);
    return framed.isEmpty() ? QString() : Text(game, TextId::SayHint).arg(framed.join(QStringLiteral("; ")));
}

// Returns the game's 1-based place in the score table, or 0 when it has none. When NewEntryRow
// gives panel row 2, the place is 3.
int PlaceInScoreTable(const Game& game)
{
    const Board& b = game.board;
    // The newest entry's panel row; the first row is never marked, so an
    // entry there is known by its score and time.
    if (const int row = game.NewEntryRow(); row >= 1) return row + 1;
    const ScoreEntry& first = game.scoreTable.rows[1];
    // The score table's entry at index 1 counts as the game's own when its points equal a positive
    // score and its trimmed time equals the clock.
    return b.Score > 0 && first.points == b.Score && Trimmed(first.time) == Trimmed(b.Label1()) ? 1 : 0;
}

QString SayEndOfGame(const Game& game)
{
    const Board& b = game.board;
    const int place = PlaceInScoreTable(game);
    return Sentences({Text(game, b.Won() ? TextId::SayGameWon : TextId::SayGameLost),
                      Text(game, TextId::SayScore).arg(b.Score),
                      place ? Text(game, TextId::SayPlaceInTable).arg(place) : Text(game, TextId::SayNotInTable)});
}

QString SayScoreLine(const Game& game, int row)
{
    // Row is 0-based, and the spoken number is row+1.
    const ScorePanelRow& line = game.scorePanel.rows[static_cast<std::size_t>(row)];
    // A line no game has filled yet shows only its number.
    if (Trimmed(line.name).isEmpty() && Trimmed(line.time).isEmpty())
        return QStringLiteral("%1. ").arg(row + 1) + Text(game, TextId::AccEmpty);
    return Text(game, TextId::SayScoreLine)
        .arg(QString::number(row + 1), Trimmed(line.name), Trimmed(line.points), Trimmed(line.time),
             Trimmed(line.date));
}

} // namespace mornelle
