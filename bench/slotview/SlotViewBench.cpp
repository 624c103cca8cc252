// slotview_bench: a full paint of 64 slots, all of them in view, and keeping the last of 1,000 slots
// visible. Pictures have the sample catalogue's sizes: a controller 120 x 160, modules 40 x 160.
#include <benchmark/benchmark.h>

#include <memory>

#include "ArrModule.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/WindowManager.h"

namespace {

using namespace platform;

class Parent : public Window {};

// A view of width x 300 in a top-level window, with count slots, one module in eight undefined (their
// grey copies are made by every paint).
struct Bench {
    Bench(int width, int count) {
        parent.CreateEx(0, "SlotViewBenchParent", "", WS_VISIBLE, {0, 0, width, 300}, 0);
        view.Create(parent.GetSafeHwnd());
        view.MoveWindow({0, 0, width, 300});
        for (int i = 0; i < count; ++i) {
            auto item = std::make_unique<CModule>("VX-DI16", "VX-DI16 (16 digital inputs)", "VX-DI16");
            item->m_bUndefined = i % 8 == 7;
            const int index = view.InsertSlot(-1, std::move(item));
            view.SetSlotBitmap(index, CreateBitmapHandle(std::make_unique<Bitmap>(
                                          i == 0 ? 120 : 40, 160, 24, RGB(40 + i % 200, 90, 160))));
        }
        view.SelectSlot(3);
        WindowManager::Instance().PumpMessages();
    }
    ~Bench() { WindowManager::Instance().Reset(); }
    Parent parent;
    CArrModule view;
};

void BM_FullPaint64Slots(benchmark::State& state) {
    // 120 + 63 x 40 pixels of pictures and the 7-pixel margins: every slot is laid out and drawn.
    Bench bench(2654, 64);
    if (bench.view.GetLastVisibleSlot() != 63) state.SkipWithError("not every slot is in view");
    for (auto _ : state) {
        bench.view.Invalidate(false);
        WindowManager::Instance().UpdateWindow(bench.view.GetSafeHwnd());
    }
}
BENCHMARK(BM_FullPaint64Slots)->Unit(benchmark::kMillisecond);

void BM_EnsureSelectionVisible1000Slots(benchmark::State& state) {
    Bench bench(900, 1000);
    bench.view.m_bNotify = false;
    bench.view.SelectSlot(999);
    for (auto _ : state) {
        bench.view.m_nFirstVisible = 0;
        bench.view.EnsureSelectionVisible();
        benchmark::DoNotOptimize(bench.view.m_nFirstVisible);
    }
    if (bench.view.m_nFirstVisible != 978) state.SkipWithError("the last slot is not the last visible one");
}
BENCHMARK(BM_EnsureSelectionVisible1000Slots)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
