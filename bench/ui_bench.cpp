// Window benchmarks: painting the whole board at the load size, and one
// drag-over event with its repaint. Run from the build tree:
//   QT_QPA_PLATFORM=offscreen build/default/bench/mornelle-bench-ui
#include "game/Game.h"
#include "shell/BoardWidget.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <filesystem>

using namespace mornelle;

namespace {
std::unique_ptr<MainWindow> OpenWindow()
{
    Folders f;
    const char* dir = std::getenv("MORNELLE_GAME_DIR");
    f.program =
        dir ? dir : (std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "Mornelle");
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
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
