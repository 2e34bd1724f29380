#include "headless/StateJson.h"

#include "headless/Json.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace mornelle::headless {

namespace {

void WriteSettings(JsonWriter& json, const Settings& settings)
{
    json.BeginObject();
    json.Key("sound_files").BeginArray();
    for (const std::string& file : settings.SoundFile) json.String(file);
    json.EndArray();
    json.Key("sound_on").BeginArray();
    for (bool on : settings.SoundOn) json.Bool(on);
    json.EndArray();
    json.Key("background_color").Number(settings.BackgroundColor);
    json.Key("back_pattern_path").String(settings.BackPatternPath);
    json.Key("deck_path").String(settings.DeckPath);
    json.Key("language_base").Number(settings.LanguageBase);
    json.Key("pulzze_mode").Bool(settings.PulzzeMode);
    json.EndObject();
}

void WriteStatistics(JsonWriter& json, const Statistics& stats)
{
    json.BeginObject();
    json.Key("played").Number(stats.played);
    json.Key("won").Number(stats.won);
    json.Key("won_percent").Number(WonPercent(stats));
    json.Key("best_score").Number(stats.bestScore);
    json.Key("best_time_seconds").Number(stats.bestTimeSeconds);
    json.Key("average_score").Number(AverageScore(stats));
    json.Key("streak").Number(stats.streak);
    json.Key("longest_streak").Number(stats.longestStreak);
    json.Key("placed").Number(stats.placed);
    json.Key("refused").Number(stats.refused);
    json.EndObject();
}

// The games kept: how many, the shares won over the last 10 and 50, and the
// newest 10 (oldest first), which keeps the line short whatever the history.
void WriteHistory(JsonWriter& json, const std::vector<PlayedGame>& history)
{
    json.BeginObject();
    json.Key("count").Number(static_cast<std::int64_t>(history.size()));
    for (const auto& [key, count] : {std::pair{"won_percent_last_10", 10}, std::pair{"won_percent_last_50", 50}}) {
        json.Key(key);
        if (const std::optional<int> percent = WonPercentOfLast(history, static_cast<std::size_t>(count)))
            json.Number(*percent);
        else json.Null();
    }
    json.Key("last").BeginArray();
    for (std::size_t i = history.size() - std::min<std::size_t>(history.size(), 10); i < history.size(); ++i) {
        const PlayedGame& g = history[i];
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", g.date.year, g.date.month, g.date.day);
        json.BeginObject();
        json.Key("date").String(date);
        json.Key("deal_number").Number(static_cast<std::int64_t>(g.deal));
        json.Key("score").Number(g.score);
        json.Key("seconds").Number(g.seconds);
        json.Key("won").Bool(g.won);
        json.Key("record");
        if (g.record.empty()) json.Null();
        else json.String(g.record);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void WriteStoredText(JsonWriter& json, const PerUserStore& store, const std::string& name)
{
    const auto it = store.values.find(name);
    if (it == store.values.end()) json.Null();
    else json.String(it->second);
}

std::string_view ColourName(RowColour colour)
{
    switch (colour) {
    case RowColour::Yellow: return "yellow";
    case RowColour::White: return "white";
    case RowColour::Cyan: return "cyan";
    }
    return "white";
}

void WritePicture(JsonWriter& json, Picture picture)
{
    switch (picture.kind) {
    case Picture::Back: json.String("B"); break;
    case Picture::Highlight: json.String("H"); break;
    case Picture::Placeholder: json.String("P"); break;
    case Picture::Face: json.Number(picture.card); break;
    case Picture::None: json.Null(); break;
    }
}

} // namespace

std::string StateJson(const Session& session, const std::vector<int>& sounds)
{
    const Board& b = session.game.board;
    JsonWriter json;
    json.BeginObject();

    json.Key("slot_shows").BeginArray();
    for (int s = 1; s <= SlotCount; ++s) WritePicture(json, b.SlotShows[s]);
    json.EndArray();
    json.Key("slot_marks").BeginArray();
    for (int s = 1; s <= SlotCount; ++s) json.String(b.SlotPlaced[s] ? "POSE" : "");
    json.EndArray();
    json.Key("hand");
    WritePicture(json, b.EncoursShows);

    json.Key("stock_visible").BeginArray();
    for (int k = 1; k <= StockCount; ++k) json.Bool(b.InStock[k]);
    json.EndArray();
    json.Key("stock_shows").BeginArray();
    for (int k = 1; k <= StockCount; ++k) WritePicture(json, b.StockShows[k]);
    json.EndArray();

    json.Key("ace_shows").BeginArray();
    for (int a = 1; a <= 4; ++a) WritePicture(json, b.AceShows[a]);
    json.EndArray();
    json.Key("ace_marks").BeginArray();
    for (int a = 1; a <= 4; ++a) json.String(b.AceMarked[a] ? "AS" : "");
    json.EndArray();

    json.Key("row_markers").BeginArray();
    for (int row = 1; row <= RowCount; ++row) json.String(SuitTag(b.RowMarkerShows[row]));
    json.EndArray();
    json.Key("suit_taken").BeginObject();
    for (Suit suit : AllSuits) json.Key(SuitTag(suit)).Bool(b.Taken(suit));
    json.EndObject();
    json.Key("direction").Number(b.direction);
    json.Key("deal_number").Unsigned(b.DealNumber);
    const auto& daily = session.game.DealOfTheDay();
    json.Key("daily_date");
    if (daily) json.String(DayText(daily->day));
    else json.Null();
    json.Key("daily_replay").Bool(daily && !daily->forTheRecord);
    for (const UserOptionRow& row : UserOptionTable)
        if (!row.stateField.empty()) json.Key(row.stateField).Bool(session.game.Option(row.option));
    json.Key("hint_slots").BeginArray();
    for (SlotIndex slot : b.hint.slotList) json.Number(slot);
    json.EndArray();
    json.Key("hint_stock").Bool(b.hint.stock);

    json.Key("score").Number(b.Score);
    json.Key("bonus").Number(b.Bonus);
    json.Key("lb_score").String(b.LbScore());
    json.Key("lb_bonus").String(b.LbBonus());
    json.Key("label1").String(b.Label1());

    json.Key("undo_armed").Bool(b.UndoArmed);
    json.Key("last_placement_slot").Number(b.LastPlacementSlot);
    json.Key("last_placement_card").Number(b.LastPlacementCard);
    json.Key("aces_turned").Number(b.AcesTurned);
    json.Key("game_in_progress").Bool(b.GameInProgress);
    json.Key("timer_on").Bool(b.TimerOn);

    const MenuStates& m = b.menus;
    json.Key("menus").BeginObject();
    for (const CommandEntry& e : CommandTable())
        if (e.inHeadlessState) json.Key(e.objectName).Bool(session.game.MenuEnabled(e.command));
    json.EndObject();
    json.Key("mn_son").Bool(m.MnSon);
    json.Key("pic_score_visible").Bool(b.PicScoreVisible);
    json.Key("window_minimized").Bool(b.WindowMinimized);

    json.Key("sounds").BeginArray();
    for (int n : sounds) json.Number(n);
    json.EndArray();

    const Game& game = session.game;
    json.Key("games_played").Unsigned(game.GamesPlayed());
    json.Key("lb_number").String(game.scorePanel.LbNumber);
    json.Key("store_windows");
    WriteStoredText(json, session.services.store, GamesPlayedKey);
    json.Key("store_last_name");
    WriteStoredText(json, session.services.store, LastNameKey);
    json.Key("score_table").BeginArray();
    for (const ScorePanelRow& row : game.scorePanel.rows) {
        json.BeginArray().String(row.name).String(row.points).String(row.time).String(row.date).EndArray();
    }
    json.EndArray();
    json.Key("new_entry_row").Number(game.NewEntryRow());
    json.Key("panel_colours").BeginArray();
    for (const ScorePanelRow& row : game.scorePanel.rows) json.String(ColourName(row.colour));
    json.EndArray();
    json.Key("prompt");
    if (const auto& prompt = session.services.prompt) {
        json.BeginObject();
        json.Key("title").String(prompt->title);
        json.Key("text").String(prompt->text);
        json.Key("default").String(prompt->defaultAnswer);
        json.EndObject();
    } else {
        json.Null();
    }
    json.Key("settings");
    WriteSettings(json, game.settings);
    json.Key("statistics");
    WriteStatistics(json, game.statistics);
    json.Key("history");
    WriteHistory(json, game.history);

    json.Key("analysis");
    if (const auto& a = session.analysis) {
        json.BeginObject();
        json.Key("best_placed").Number(a->bestPlaced);
        json.Key("winnable").Bool(a->winnable);
        json.Key("line").BeginArray();
        for (const Action& m : a->line) json.String(ActionText(m));
        json.EndArray();
        json.Key("direction").Number(a->direction);
        json.Key("rows").BeginObject();
        for (Suit suit : AllSuits) json.Key(SuitTag(suit)).Number(a->rowOfSuit[static_cast<std::size_t>(suit)]);
        json.EndObject();
        json.Key("stock_order").BeginArray();
        for (int k : a->stockOrder) json.Number(k);
        json.EndArray();
        json.Key("plans_won").Number(a->plansWon);
        json.Key("plans_tried").Number(a->plansTried);
        json.EndObject();
    } else {
        json.Null();
    }
    json.Key("record").String(EncodeRecord(game.record));
    json.Key("review");
    if (const auto& review = session.review) {
        json.BeginArray();
        for (const analysis::ReviewEntry& e : review->entries) {
            json.BeginObject();
            json.Key("action").String(ActionText(e.action));
            json.Key("chance").Real(e.chance);
            json.Key("played_chance").Real(e.playedChance);
            json.Key("best_action").String(ActionsText(e.best));
            json.Key("best_chance").Real(e.bestChance);
            json.Key("error").Real(e.error);
            json.Key("marked").Bool(e.marked);
            json.EndObject();
        }
        json.EndArray();
    } else {
        json.Null();
    }
    json.Key("review_show_aces");
    if (session.review && session.review->showAcesAtStart) {
        const analysis::LookWorth& worth = *session.review->showAcesAtStart;
        json.BeginObject();
        json.Key("without").Real(worth.without);
        json.Key("with").Real(worth.with);
        json.Key("error").Real(worth.error);
        json.EndObject();
    } else {
        json.Null();
    }
    json.Key("chances");
    if (session.chances) json.Real(session.chances->chance);
    else json.Null();
    json.Key("chance_slots").BeginArray();
    if (session.chances)
        for (const analysis::SlotChance& sc : session.chances->bySlot)
            json.BeginArray().Number(sc.slot).Real(sc.chance).EndArray();
    json.EndArray();

    json.EndObject();
    return json.Text();
}

std::string SettingsJson(const Settings& settings)
{
    JsonWriter json;
    WriteSettings(json, settings);
    return json.Text();
}

} // namespace mornelle::headless
