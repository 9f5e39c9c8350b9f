// One redraw of the graph at degree 50 after a key has moved the view: the y range sampled
// again, the title, the graph and the status line drawn into the screen, and the painter's
// difference for the terminal, at 25 and at 50 rows, and of two polynomials whose values only
// ball arithmetic gets right. And the work of the graph's location key
// at degree 50: the real roots and the automatic x range with the turning points.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../tests/support/Chebyshev.h"
#include "../tests/support/ProductOfRoots.h"
#include "console/Console.h"
#include "console/ScreenPainter.h"
#include "graph/GraphRange.h"
#include "graph/GraphScreen.h"
#include "support/AnsiPainterStrings.h"

namespace kaldex {
namespace {

class NoTerminal : public Terminal {
  public:
    KeyCode ReadKey(const Screen&) override { return keys::kEsc; }
    std::string ShellOut(const Screen&, std::string_view) override { return {}; }
    void End(const Screen&, std::string_view) override {}
    int WindowRows() const override { return 50; }
};

// An xterm of 16 colours, as far as the painter needs to know it.
PainterSetup XtermSetup(int lines) {
    PainterSetup setup;
    setup.lines = lines;
    for (int colour = 0; colour < 256; ++colour) {
        setup.pens[static_cast<std::size_t>(colour)] =
            Pen{0, static_cast<std::int8_t>(colour & 0x0F),
                static_cast<std::int8_t>((colour >> 4) & 0x07)};
        setup.glyphs[static_cast<std::size_t>(colour)] =
            colour >= 0x20 && colour < 0x7F ? std::string(1, static_cast<char>(colour))
                                            : std::string("\xE2\x96\x88");
    }
    UseAnsiStrings(setup);
    return setup;
}

// The polynomials of degree 50 a graph is drawn of: 0, small integer coefficients over
// [-1.2, 1.2]; 1, (x - 1)^50 over [0, 2]; 2, the product of x - k for k = 1 to 50 over [0, 51].
// The last two are where Horner's rule in doubles is noise and most values need ball
// arithmetic.
std::vector<double> Degree50(int kind, GraphRange& x) {
    if (kind == 1) {
        x = {0, 2};
        return test::ProductOfRoots(std::vector<double>(50, 1.0));
    }
    if (kind == 2) {
        x = {0, 51};
        std::vector<double> roots;
        for (int k = 1; k <= 50; ++k) roots.push_back(k);
        return test::ProductOfRoots(roots);
    }
    x = {-1.2, 1.2};
    std::vector<double> coefficients(51);
    for (std::size_t k = 0; k <= 50; ++k)
        coefficients[k] = static_cast<double>(k % 7) - 3 + static_cast<double>(k) / 8;
    return coefficients;
}

void BM_GraphRedrawDegree50(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    NoTerminal terminal;
    Console console(terminal);
    console.screen.SetRows(rows);
    console.screen.SetScreenMode();
    console.CurrentTitle = "Graphing a Polynomial Menu";
    GraphRange x;
    const std::vector<double> coefficients = Degree50(static_cast<int>(state.range(1)), x);
    const GraphedPolynomial graphed{coefficients, {-1.0, 0.5}, ": f(x) = ..."};
    ScreenPainter painter(XtermSetup(rows));
    std::string out;
    int quarters = 1;
    for (auto _ : state) {
        // Right, then Left, so the view keeps moving between two places.
        x = PannedRange(x, quarters);
        quarters = -quarters;
        ShowGraph(console, graphed, AutomaticView(coefficients, x));
        out.clear();
        painter.Paint(console.screen.AllCells(), rows, 0, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_GraphRedrawDegree50)
    ->Args({25, 0})
    ->Args({50, 0})
    ->Args({25, 1})
    ->Args({25, 2})
    ->Unit(benchmark::kMicrosecond);

// Argument 0: the product of (x - k) for k = 1 to 50; 1: T_50; 2: (x - 1)^50.
void BM_GraphLocationKeyDegree50(benchmark::State& state) {
    std::vector<double> coefficients;
    if (state.range(0) == 0) {
        std::vector<double> roots;
        for (int k = 1; k <= 50; ++k) roots.push_back(k);
        coefficients = test::ProductOfRoots(roots);
    } else if (state.range(0) == 1) {
        coefficients = test::Chebyshev(50);
    } else {
        coefficients = test::ProductOfRoots(std::vector<double>(50, 1.0));
    }
    for (auto _ : state) {
        const GraphedRoots roots = FindGraphedRoots(coefficients);
        benchmark::DoNotOptimize(roots.automaticX.low);
    }
}
BENCHMARK(BM_GraphLocationKeyDegree50)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kaldex
