#include "ui/TakeBack.h"

#include <string_view>

#include "store/ChangeHistory.h"
#include "ui/CancellableScreen.h"
#include "ui/Kaldex.h"

namespace kaldex {

namespace {

constexpr std::string_view kUnderWay = "Finish or cancel this operation first.";
constexpr std::string_view kNothingOlder = "Nothing older can be taken back.";
constexpr std::string_view kNothingToTakeBack = "There is no change to take back.";
constexpr std::string_view kNothingToDoAgain = "There is nothing taken back to do again.";

// The lines are as wide as a row but its last column, so that each covers whatever line stood in
// its place before (the menus write them on one row, again and again).
constexpr std::size_t kLineWidth = 79;

std::string Padded(std::string line) {
    if (line.size() < kLineWidth) line.resize(kLineWidth, ' ');
    return line;
}

// "Taken back: the derivative of f, which wrote location 2."; a line too long for a row gives
// the number of locations instead of their list.
std::string StepLine(std::string_view done, const ChangeStep& step) {
    const std::string start = std::string(done) + step.what;
    const std::string locations = LocationsText(step);
    if (locations.empty()) return Padded(start + ".");
    std::string line = start + ", which wrote " + locations + ".";
    if (line.size() <= kLineWidth) return Padded(line);
    return Padded(start + ", which wrote " + std::to_string(step.locations.size()) + " locations.");
}

}  // namespace

std::string TakeBackLastChange(Kaldex& kaldex) {
    if (OperationUnderWay(kaldex)) return Padded(std::string(kUnderWay));
    const ChangeStep* step = TakeBack(kaldex.changes, kaldex.store, kaldex.savedOrLoaded);
    if (step == nullptr) {
        const bool older = kaldex.changes.droppedAny || !kaldex.changes.undone.empty();
        return Padded(std::string(older ? kNothingOlder : kNothingToTakeBack));
    }
    return StepLine("Taken back: ", *step);
}

std::string DoChangeAgain(Kaldex& kaldex) {
    if (OperationUnderWay(kaldex)) return Padded(std::string(kUnderWay));
    const ChangeStep* step = DoAgain(kaldex.changes, kaldex.store, kaldex.savedOrLoaded);
    if (step == nullptr) return Padded(std::string(kNothingToDoAgain));
    return StepLine("Done again: ", *step);
}

}  // namespace kaldex
