// Window benchmarks: painting the whole board at the load size and at
// 1920 x 1080, one drag-over event with its repaint, one move of the dragged
// card from the mouse event to the painted frame, the repaint of one slot,
// and the standard deck painted at the sizes a larger window needs. Run from
// the build tree:
//   QT_QPA_PLATFORM=offscreen build/default/bench/mornelle-bench-ui
// The "allocs" counters are the heap allocations (malloc, which new and Qt's
// containers use) per iteration.
#include "art/CardPainter.h"
#include "game/Game.h"
#include "pictures/CardPictures.h"
#include "shell/BoardWidget.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <atomic>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>

// Counts every malloc of the process; the allocator itself stays glibc's.
namespace {
std::atomic<long> allocations{0};
}
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* malloc(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

using namespace mornelle;

namespace {
// The allocations per iteration since `before`.
void CountAllocations(benchmark::State& state, long before)
{
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}

std::filesystem::path GameFolder()
{
    const char* dir = std::getenv("MORNELLE_GAME_DIR");
    return dir ? dir
               : (std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "Mornelle");
}

std::unique_ptr<MainWindow> OpenWindow()
{
    Folders f;
    f.program = GameFolder();
    f.data = std::filesystem::temp_directory_path() / "mornelle-bench";
    std::filesystem::create_directories(f.data);
    auto w = std::make_unique<MainWindow>(f, MainWindowOptions{0});
    w->StartProgram();
    w->Load();
    w->resize(801, 592);
    w->show();
    QApplication::processEvents();
    for (bool& on : w->game().EditSettings().SoundOn) on = false;
    return w;
}

void BM_PaintBoard(benchmark::State& state)
{
    auto w = OpenWindow();
    w->action("MnPulzze")->trigger(); // every slot shows a face
    BoardWidget* board = w->board();
    QImage image(board->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        board->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintBoard)->Unit(benchmark::kMicrosecond);

void BM_DragOverWithRepaint(benchmark::State& state)
{
    auto w = OpenWindow();
    w->action("MnNew")->trigger();
    BoardWidget* board = w->board();
    int slot = 1;
    for (auto _ : state) {
        w->game().DragOverSlot(slot, DragState::Enter);
        board->repaint();
        slot = slot % SlotCount + 1;
    }
}
BENCHMARK(BM_DragOverWithRepaint)->Unit(benchmark::kMicrosecond);

void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A new game with a stock card in the hand, picked up: the drag has begun.
std::unique_ptr<MainWindow> WindowWithCardPickedUp()
{
    auto w = OpenWindow();
    w->action("MnNew")->trigger();
    BoardWidget* board = w->board();
    const QPoint stock = board->stockRect(4).center() + QPoint(0, 40);
    SendMouse(board, QEvent::MouseButtonPress, stock, Qt::LeftButton);
    SendMouse(board, QEvent::MouseButtonRelease, stock, Qt::NoButton);
    SendMouse(board, QEvent::MouseButtonPress, board->encoursRect().center(), Qt::LeftButton);
    QApplication::processEvents();
    return w;
}

// One mouse move of the dragged card, from the event to the painted frame,
// back and forth between two points: over two slots (the highlight moves
// from one to the other) or within one slot (nothing changes).
void BM_DragMove(benchmark::State& state)
{
    auto w = WindowWithCardPickedUp();
    BoardWidget* board = w->board();
    if (!board->dragging()) state.SkipWithError("the drag did not begin");
    const bool acrossSlots = state.range(0) != 0;
    const QPoint a = board->slotRect(5).center();
    const QPoint b = acrossSlots ? board->slotRect(30).center() : a + QPoint(4, 6);
    QMouseEvent toA(QEvent::MouseMove, a, board->mapToGlobal(a), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent toB(QEvent::MouseMove, b, board->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(board, &toA);
    QApplication::processEvents();
    bool atA = true;
    const long before = allocations.load();
    for (auto _ : state) {
        QApplication::sendEvent(board, atA ? &toB : &toA);
        QApplication::processEvents(); // the repaint it asked for
        atA = !atA;
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_DragMove)->ArgName("acrossSlots")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The repaint of one slot's place, drawn at once.
void BM_RepaintOneSlot(benchmark::State& state)
{
    auto w = OpenWindow();
    w->action("MnPulzze")->trigger(); // every slot shows a face
    QApplication::processEvents();
    BoardWidget* board = w->board();
    const QRect slot = board->slotRect(20);
    const long before = allocations.load();
    for (auto _ : state) board->repaint(slot);
    CountAllocations(state, before);
}
BENCHMARK(BM_RepaintOneSlot)->Unit(benchmark::kMicrosecond);

// The standard deck painted at a size: the 52 faces, the back and the
// highlight, each on a card of its own, as a new window size needs them.
void BM_PaintDeck(benchmark::State& state)
{
    const double scale = static_cast<double>(state.range(0)) / 100.0;
    for (auto _ : state) {
        for (CardId a = 1; a <= CardCount; ++a) benchmark::DoNotOptimize(art::CardFace(a, scale).constBits());
        benchmark::DoNotOptimize(art::CardBack(art::BackStyle::Lattice, scale).constBits());
        benchmark::DoNotOptimize(art::HighlightPicture(art::BackStyle::Lattice, scale).constBits());
    }
    state.SetLabel("scale " + std::to_string(scale).substr(0, 4));
}
BENCHMARK(BM_PaintDeck)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

// The same through the window's pictures: every picture the board can show,
// made for a size it has not met (what the first paint after a resize costs
// at most).
void BM_PicturesAtANewSize(benchmark::State& state)
{
    const double scale = static_cast<double>(state.range(0)) / 100.0;
    CardPictures pictures;
    PictureError error;
    const QString program = QString::fromStdString(GameFolder().string());
    if (!pictures.LoadCardSheet(QString(), program, 100, &error)) {
        state.SkipWithError("no standard deck sheet");
        return;
    }
    pictures.LoadWindowPictures(program);
    (void)pictures.isStandardDeck(); // decided once per sheet, at its first use
    pictures.setDrawScale(scale, 1.0);
    for (auto _ : state) {
        pictures.forgetDrawn();
        pictures.prepare();
    }
    state.SetLabel("scale " + std::to_string(scale).substr(0, 4));
}
BENCHMARK(BM_PicturesAtANewSize)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

// Whether a loaded sheet is the standard one: once per sheet.
void BM_RecogniseStandardSheet(benchmark::State& state)
{
    const QString program = QString::fromStdString(GameFolder().string());
    for (auto _ : state) {
        CardPictures pictures;
        PictureError error;
        state.PauseTiming();
        pictures.LoadCardSheet(QString(), program, 100, &error);
        state.ResumeTiming();
        benchmark::DoNotOptimize(pictures.isStandardDeck());
    }
}
BENCHMARK(BM_RecogniseStandardSheet)->Unit(benchmark::kMillisecond);

// The whole board at 1920 x 1080 (drawn 1.82 times its load size), every slot
// showing a face, from pictures already made for that size.
void BM_PaintBoardAt1920x1080(benchmark::State& state)
{
    auto w = OpenWindow();
    w->resize(1920, 1080);
    // The pictures of a new size are made once the size has stayed a moment.
    QApplication::processEvents();
    QThread::msleep(300);
    QApplication::processEvents();
    w->action("MnPulzze")->trigger(); // every slot shows a face
    BoardWidget* board = w->board();
    QImage image(board->size(), QImage::Format_ARGB32_Premultiplied);
    board->render(&image); // makes the pictures of this size
    for (auto _ : state) {
        board->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("scale " + std::to_string(board->layout().Scale).substr(0, 4));
}
BENCHMARK(BM_PaintBoardAt1920x1080)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// One accepted placement, store included: the game's note in the per-user
// store is written at every placement. Arg: the store's size in KB (1024 is
// the largest store that is read).
void BM_PlacementWithStore(benchmark::State& state)
{
    const auto config =
        std::filesystem::temp_directory_path() / ("mornelle-bench-config-" + std::to_string(state.range(0)));
    std::filesystem::remove_all(config);
    std::filesystem::create_directories(config / "Mornelle");
    {
        std::ofstream store(config / "Mornelle" / "Mornelle.conf");
        store << "[Setting]\nWindows=02\n[Padding]\n";
        const std::string line(1000, 'x');
        for (long k = 0; k < state.range(0) - 1; ++k) store << "p" << k << "=" << line << "\n";
    }
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.string()));
    auto w = OpenWindow();
    Game& game = w->game();
    for (auto _ : state) {
        state.PauseTiming();
        SlotChoices choices = ChoicesForHand(game.board);
        if (!game.board.GameInProgress || choices.count == 0) {
            game.NewGame();
            game.TakeFromStock(1);
            choices = ChoicesForHand(game.board);
        }
        state.ResumeTiming();
        if (choices.count > 0) game.DropOnSlot(choices.slot[0]);
    }
    qunsetenv("XDG_CONFIG_HOME");
    w.reset();
    std::filesystem::remove_all(config);
}
BENCHMARK(BM_PlacementWithStore)->ArgName("storeKB")->Arg(1)->Arg(1000)->Iterations(300)->Unit(benchmark::kMicrosecond);
