// A game left by closing the window waits for the next start. It is written
// whole into the per-user folder, and the store keeps its fingerprint: the
// file is used once, only as it was written, and a copy put back later is
// refused, so the kept game can neither undo a loss nor show a card.
#include "base/AtomicFile.h"
#include "game/Game.h"
#include "game/Hint.h"
#include "game/SavedGame.h"
#include "scores/UserStore.h"

#include <system_error>

namespace mornelle {

namespace {
constexpr const char* SavedGameFile = "SavedGame.txt";
} // namespace

std::filesystem::path Game::SavedGamePath() const
{
    return userFolder_.empty() ? std::filesystem::path() : userFolder_ / SavedGameFile;
}

bool Game::SuspendGameForResume()
{
    if (!resumeGame_ || !board_.GameInProgress || dealing_ || Reentered() || userFolder_.empty() ||
        !services.StoreProblem().empty())
        return false;
    SavedGame kept;
    kept.board = board_;
    // The clock goes on at the next start if the game had started: a pause,
    // the preferences or the scale panel open at the close stop it only
    // while they last, and they do not outlast the close. A deal left
    // untouched waits for its first stock card, whatever sized the window.
    kept.timerOn = board_.ElapsedSeconds > 0 || !board_.InStock[1] || !board_.InStock[2] || !board_.InStock[3] ||
                   !board_.InStock[4];
    kept.hintShown = board_.hint.Shown();
    if (dayDeal_) {
        kept.daily = true;
        kept.day = dayDeal_->day;
        kept.dayForTheRecord = dayDeal_->forTheRecord;
    }
    kept.placed = placedThisGame_;
    kept.refused = refusedThisGame_;

    // One game waits at a time: with two windows open, the first closed
    // keeps its game, and the other's counts as given up.
    bool slotFree = false;
    services.UpdateStore([&](StoreValues& values) { slotFree = ReadSavedGameMark(values).empty(); });
    if (!slotFree) return false;

    const std::string text = EncodeSavedGame(kept);
    std::error_code ec;
    std::filesystem::create_directories(userFolder_, ec);
    std::string error;
    if (!WriteFileWhole(SavedGamePath(), text, &error)) {
        std::string message = Text(TextId::SavedGameNotWritten);
        if (const std::size_t at = message.find("%1"); at != std::string::npos) message.replace(at, 2, error);
        services.ShowMessage(Text(TextId::Title), message, MessageIcon::Exclamation);
        return false;
    }
    // One write marks the game as kept and moves its note to where the next
    // start looks for it: killed before it, the file has no mark and is
    // refused, and the note left under this copy's id counts the game.
    const std::string ownNote = OpenGameKey(CopyId());
    const std::string keptNote = OpenGameKey(KeptGameId);
    const FinishedGame reached = GameSoFar();
    bool keptNow = false;
    const bool written = services.UpdateStore([&](StoreValues& values) {
        keptNow = ReadSavedGameMark(values).empty();
        if (!keptNow) return;
        WriteSavedGameMark(values, SavedGameMark(text));
        values.erase(ownNote);
        values[keptNote] = FormatOpenGame(reached);
    });
    if (!written || !keptNow) {
        std::filesystem::remove(SavedGamePath(), ec);
        return false;
    }
    return true;
}

SavedGameOutcome Game::ResumeSavedGame()
{
    const std::filesystem::path path = SavedGamePath();
    // Without a store to check its fingerprint against, a kept game can
    // neither be trusted nor taken: it waits, untouched, for a start that
    // has one.
    if (path.empty() || !services.StoreProblem().empty()) return SavedGameOutcome::None;
    // A close killed in the middle of its write may have left its temporary.
    RemoveLeftoverTemporaries(path);
    // As the store was read at this start; the take below reads it again
    // under its lock, in case another copy took the game meanwhile.
    const std::string mark = ReadSavedGameMark(services);
    std::error_code ec;
    const bool present = std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
    if (mark.empty() && !present) return SavedGameOutcome::None;

    const std::optional<std::string> bytes = present ? ReadFileWhole(path, SavedGameLimit) : std::nullopt;
    // Kept by a copy of the game whose option was on; with it off here the
    // game counts as given up, as any game left open.
    const std::optional<SavedGame> kept = resumeGame_ && bytes ? DecodeSavedGame(*bytes) : std::nullopt;
    const bool usable = kept && !mark.empty() && SavedGameMark(*bytes) == mark;
    // Taken once, in one write: the mark is cleared and the kept game's note
    // becomes this copy's before the file goes, so a start killed in between
    // finds a file without its mark and refuses it, and the note still
    // counts the game once. Another copy starting at the same moment finds
    // the mark gone.
    const std::string keptNote = OpenGameKey(KeptGameId);
    const std::string ownNote = OpenGameKey(CopyId());
    bool taken = false;
    const bool written = services.UpdateStore([&](StoreValues& values) {
        taken = false;
        if (ReadSavedGameMark(values) != mark) return;
        WriteSavedGameMark(values, "");
        const auto note = values.find(keptNote);
        if (!usable || note == values.end()) return;
        values[ownNote] = note->second;
        values.erase(note);
        statistics_ = ReadStatistics(values);
        days_ = ReadDayStatistics(values);
        taken = true;
    });
    std::filesystem::remove(path, ec);
    if (!resumeGame_) return SavedGameOutcome::None;
    if (!written || !taken) {
        services.ShowMessage(Text(TextId::Title), Text(TextId::SavedGameRefused), MessageIcon::Exclamation);
        return SavedGameOutcome::Refused;
    }

    const Board& k = kept->board;
    static_cast<Play&>(board_) = k;
    board_.Score = k.Score;
    board_.Bonus = k.Bonus;
    board_.ClockMinutes = k.ClockMinutes;
    board_.ClockSeconds = k.ClockSeconds;
    board_.ElapsedSeconds = k.ElapsedSeconds;
    board_.GameInProgress = true;
    board_.DealNumber = k.DealNumber;
    board_.BonusPaid = false;
    board_.menus.InGame(k.UndoArmed);
    ShowRulesState(board_);
    board_.PicScoreVisible = false;
    board_.TimerOn = kept->timerOn;
    clockHeld_ = !kept->timerOn;
    board_.hint = kept->hintShown ? HintFor(board_) : HintShown{};
    ++deals_;

    // The deal keeps the fixed-suit mode it was dealt in; one chosen since
    // waits for the next deal, as it would have during the game.
    const bool dealtFixed = board_.record.fixedSuits;
    if (settings_.PulzzeMode != dealtFixed) {
        pulzzeNextDeal_ = settings_.PulzzeMode;
        settings_.PulzzeMode = dealtFixed;
    }
    dayDeal_.reset();
    if (kept->daily) dayDeal_ = DayDeal{kept->day, kept->dayForTheRecord};

    // The game goes on: it is neither finished nor given up, and the note
    // of the open game stays in the store for its end.
    placedThisGame_ = kept->placed;
    refusedThisGame_ = kept->refused;
    services.NoteRunningMark(CopyId(), FormatOpenGame(GameSoFar()));
    return SavedGameOutcome::Resumed;
}

} // namespace mornelle
