// A game left by closing the window waits for a later start. It is written
// whole into the per-user folder, one file per closing copy, and the store
// keeps its fingerprint: the file is used once, only as it was written, and
// a copy put back later is refused, so the kept game can neither undo a loss
// nor show a card. Keeping and resuming are each one step under the store's
// lock (the file, the mark and the note together), so copies that close or
// start at the same moment never both take a game, nor remove one another
// keeps.
#include "base/AtomicFile.h"
#include "base/RunningMarks.h"
#include "game/Game.h"
#include "game/SavedGame.h"
#include "rules/Hint.h"
#include "scores/UserStore.h"

#include <system_error>

namespace mornelle {

namespace {
// "SavedGame-<id>.txt"; the one game of older versions, with the empty id,
// "SavedGame.txt".
constexpr std::string_view KeptFileStart = "SavedGame";
constexpr std::string_view KeptFileEnd = ".txt";

std::string KeptFileName(const std::string& id)
{
    return std::string(KeptFileStart) + (id.empty() ? "" : "-" + id) + std::string(KeptFileEnd);
}

// The keeper's id a file's name holds; nullopt for any other name.
std::optional<std::string> KeptIdOfFile(std::string_view name)
{
    const std::size_t start = KeptFileStart.size() + 1, end = KeptFileEnd.size();
    if (name.size() <= start + end || name.substr(0, start - 1) != KeptFileStart || name[start - 1] != '-' ||
        name.substr(name.size() - end) != KeptFileEnd)
        return std::nullopt;
    const std::string_view id = name.substr(start, name.size() - start - end);
    if (!PlainName(id)) return std::nullopt;
    return std::string(id);
}
} // namespace

std::filesystem::path Game::KeptGamePath(const std::string& id) const
{
    return userFolder_.empty() ? std::filesystem::path() : userFolder_ / KeptFileName(id);
}

std::filesystem::path Game::SavedGamePath() const { return KeptGamePath(CopyId()); }

// What closes killed in the middle of their file's write left; a write under
// way (of another copy's close) holds its temporary and it stays.
void Game::RemoveKeptGameTemporaries()
{
    constexpr std::string_view temporary = ".txt.tmp";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(userFolder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t at = name.find(temporary);
        if (at != std::string::npos && name.compare(0, KeptFileStart.size(), KeptFileStart) == 0)
            RemoveLeftoverTemporaries(userFolder_ / name.substr(0, at + KeptFileEnd.size()));
    }
}

// A close killed between its file's write and the store's write that marks
// it leaves a whole file (written whole, then renamed) and its note under
// the keeper's own id, which no running copy holds. Under the store's lock
// no close is halfway, so such a pair is that close's game, complete: it is
// marked as kept and resumed like any other, counted once by its note. A
// file without its note was not left by a close (a copy put back after its
// game was taken, say) and is refused.
void Game::AdoptHalfKeptGames(StoreValues& values, std::vector<std::filesystem::path>& strays)
{
    if (userFolder_.empty()) return;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(userFolder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::optional<std::string> id = KeptIdOfFile(it->path().filename().string());
        // A keeper still running is one whose keep failed: it removes its file.
        if (!id || IsKeptGame(values, *id) || *id == CopyId() || services.RunningMarkHeld(*id)) continue;
        const auto note = values.find(OpenGameKey(*id));
        const std::optional<std::string> bytes = ReadFileWhole(it->path(), SavedGameLimit);
        if (note == values.end() || !bytes) {
            strays.push_back(it->path());
            continue;
        }
        values[OpenGameKey(KeptNoteId(*id))] = note->second;
        values.erase(note);
        WriteKeptGame(values, *id, SavedGameMark(*bytes));
    }
    // An older version's one file has its note under an id no file tells.
    const std::filesystem::path older = KeptGamePath(std::string());
    if (!IsKeptGame(values, std::string()) &&
        std::filesystem::symlink_status(older, ec).type() != std::filesystem::file_type::not_found)
        strays.push_back(older);
}

bool Game::SuspendGameForResume()
{
    if (!Option(UserOption::ResumeGame) || !board_.GameInProgress || dealing_ || Reentered() || userFolder_.empty() ||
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

    const std::string text = EncodeSavedGame(kept);
    std::error_code ec;
    std::filesystem::create_directories(userFolder_, ec);
    const std::string id = CopyId();
    const std::filesystem::path path = SavedGamePath();
    const std::string ownNote = OpenGameKey(id);
    const std::string keptNote = OpenGameKey(KeptNoteId(id));
    const FinishedGame reached = GameSoFar();
    // The file, then in the store's one write the mark and the note moved to
    // where a later start looks for it, all under the store's lock. Killed
    // in between, the file is whole and the note still this copy's: the
    // next start takes them as kept (AdoptHalfKeptGames).
    std::string error;
    bool fileWritten = false;
    const bool written = services.UpdateStore([&](StoreValues& values) {
        fileWritten = WriteFileWhole(path, text, &error);
        if (!fileWritten) return;
        WriteKeptGame(values, id, SavedGameMark(text));
        values.erase(ownNote);
        values[keptNote] = FormatOpenGame(reached);
    });
    if (!fileWritten) {
        std::string message = Text(TextId::SavedGameNotWritten);
        if (const std::size_t at = message.find("%1"); at != std::string::npos) message.replace(at, 2, error);
        services.ShowMessage(Text(TextId::Title), message, MessageIcon::Exclamation);
        return false;
    }
    if (!written) {
        // Not marked in the store: the game ends here instead, and a later
        // write of the store must not mark it either.
        services.UpdateStore([&](StoreValues& values) {
            EraseKeptGame(values, id);
            values.erase(keptNote);
        });
        std::filesystem::remove(path, ec);
        return false;
    }
    return true;
}

SavedGameOutcome Game::ResumeSavedGame()
{
    // Without a store to check their fingerprints against, kept games can
    // neither be trusted nor taken: they wait, untouched, for a start that
    // has one.
    if (userFolder_.empty() || !services.StoreProblem().empty()) return SavedGameOutcome::None;
    std::optional<SavedGame> kept;
    bool refused = false, missing = false;
    const std::string ownNote = OpenGameKey(CopyId());
    services.UpdateStore([&](StoreValues& values) {
        kept.reset();
        refused = missing = false;
        std::vector<std::filesystem::path> strays;
        std::error_code ec;
        RemoveKeptGameTemporaries();
        AdoptHalfKeptGames(values, strays);
        for (const KeptGameMark& mark : ReadKeptGames(values)) {
            const std::filesystem::path path = KeptGamePath(mark.id);
            const bool present =
                std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
            const std::optional<std::string> bytes = present ? ReadFileWhole(path, SavedGameLimit) : std::nullopt;
            // Kept by a copy of the game whose option was on; with it off
            // here the game counts as given up, as any game left open.
            std::optional<SavedGame> game =
                Option(UserOption::ResumeGame) && bytes ? DecodeSavedGame(*bytes) : std::nullopt;
            const std::string keptNote = OpenGameKey(KeptNoteId(mark.id));
            const auto note = values.find(keptNote);
            const bool usable = game && note != values.end() && SavedGameMark(*bytes) == mark.fingerprint;
            // The file goes before the write that takes the game: killed in
            // between, the mark names no file and the note counts the game
            // once; the file can never be taken twice.
            std::filesystem::remove(path, ec);
            EraseKeptGame(values, mark.id);
            if (!Option(UserOption::ResumeGame)) continue;
            if (!usable) {
                (present ? refused : missing) = true;
                continue;
            }
            // Its note becomes this copy's: the game goes on here.
            values[ownNote] = note->second;
            values.erase(note);
            kept = std::move(game);
            break;
        }
        for (const std::filesystem::path& stray : strays) {
            std::filesystem::remove(stray, ec);
            refused = Option(UserOption::ResumeGame);
        }
        statistics_ = ReadStatistics(values);
        days_ = ReadDayStatistics(values);
    });
    if (!Option(UserOption::ResumeGame)) return SavedGameOutcome::None;
    if (refused || missing)
        services.ShowMessage(Text(TextId::Title), Text(refused ? TextId::SavedGameRefused : TextId::SavedGameMissing),
                             MessageIcon::Exclamation);
    if (!kept) return refused || missing ? SavedGameOutcome::Refused : SavedGameOutcome::None;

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
