#pragma once
// The graphing screen behind main menu item 2: the location of the polynomial by one key, the x
// range and then the y range by two typed answers each (empty for automatic; a refused pair is
// explained and asked again), then the graph in the whole text window until Esc or Enter. Left
// and Right pan, "+" and "-" zoom, a typed y range staying as it is; "a" goes back to the
// automatic ranges. The function keys are served while the graph waits, and the graph is drawn
// again after them.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/Console.h"
#include "graph/GraphRange.h"
#include "graph/GraphSamples.h"

namespace kaldex {

struct Kaldex;

inline constexpr int kLargestGraphedDegree = 50;

// What a redraw needs, kept while the graph is shown.
struct GraphedPolynomial {
    std::span<const double> coefficients;  // from power 0 up to the real degree

    std::vector<double> realRoots;
    std::string subtitle;  // ": f(x) = " and the polynomial, shortened to fit the title line
    std::span<const mpq_class> kept = {};  // the values kept as typed, as many, or none
};

struct GraphView {
    GraphRange x;
    GraphRange y;
    // The values sampled over x when y is the automatic range chosen from them.
    std::optional<SampledValues> values = std::nullopt;
};

// The view of x with the automatic y range, and the values it was chosen from.
GraphView AutomaticView(std::span<const double> coefficients, const GraphRange& x,
                        std::span<const mpq_class> kept = {});

void ShowGraphingMenu(Kaldex& kaldex);

// The subtitle that follows the title: ": f(x) = " and the polynomial text, cut after the last
// whole term that fits on the title line with " ..." when the whole text does not.
std::string GraphSubtitle(std::string_view title, std::string_view polynomialText);

// The title with the subtitle, the graph filling the text window at the current height (on a
// lower terminal window, the rows it shows above the last), and the status line naming the
// graph's keys; the cursor hidden at the top of the window.
void ShowGraph(Console& console, const GraphedPolynomial& graphed, const GraphView& view);

}  // namespace kaldex
