#include "store/ChangeHistory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "store/Locations.h"

namespace kaldex {

namespace {

// Blank as the tables are filled: all bits zero (a -0 is kept).
bool IsBlank(double value) {
    return std::bit_cast<std::uint64_t>(value) == 0;
}
bool IsBlank(const RootEntry& entry) {
    return IsBlank(entry.real) && IsBlank(entry.imaginary) && entry.multiplicity == 0;
}

template <class T, std::size_t N>
std::vector<T> WithoutBlankEnd(const std::array<T, N>& table) {
    std::size_t used = N;
    while (used > 0 && IsBlank(table[used - 1])) --used;
    return {table.begin(), table.begin() + static_cast<std::ptrdiff_t>(used)};
}

template <class T, std::size_t N>
std::array<T, N> Filled(const std::vector<T>& values) {
    std::array<T, N> table{};
    std::copy(values.begin(), values.end(), table.begin());
    return table;
}

void Swap(ChangeStep& step, PolynomialStore& store, UserLocationContents& savedOrLoaded) {
    for (KeptLocation& kept : step.locations) {
        KeptLocation now = Kept(CopyOfLocation(store, kept.location));
        RestoreLocation(store, Unkept(kept));
        kept = std::move(now);
    }
    if (step.savedOrLoaded) std::swap(*step.savedOrLoaded, savedOrLoaded);
}

void DropOldest(ChangeHistory& history) {
    history.bytes -= StepBytes(history.done.front());
    history.done.pop_front();
    history.droppedAny = true;
}

}  // namespace

KeptLocation Kept(const LocationCopy& copy) {
    return {.location = copy.location,
            .coefficients = WithoutBlankEnd(copy.coefficients),
            .degree = copy.degree,
            .tag = copy.tag,
            .rootCount = copy.rootCount,
            .roots = WithoutBlankEnd(copy.roots),
            .ownerCoefficients = WithoutBlankEnd(copy.rootListOwner.coefficients),
            .ownerDegree = copy.rootListOwner.degree,
            .ownerTag = copy.rootListOwner.tag,
            .exactValues = copy.exactValues};
}

LocationCopy Unkept(const KeptLocation& kept) {
    LocationCopy copy;
    copy.location = kept.location;
    copy.coefficients = Filled<double, kMaxDegree + 1>(kept.coefficients);
    copy.degree = kept.degree;
    copy.tag = kept.tag;
    copy.rootCount = kept.rootCount;
    copy.roots = Filled<RootEntry, kRootEntries>(kept.roots);
    copy.rootListOwner = {Filled<double, kMaxDegree + 1>(kept.ownerCoefficients), kept.ownerDegree,
                          kept.ownerTag};
    copy.exactValues = kept.exactValues;
    return copy;
}

std::optional<ChangeStep> StepBetween(const PolynomialStore& before, const PolynomialStore& after,
                                      const UserLocationContents& savedBefore,
                                      const UserLocationContents& savedAfter, std::string what) {
    ChangeStep step;
    for (int location = 0; location < kLocationCount; ++location) {
        const LocationCopy was = CopyOfLocation(before, location);
        if (was != CopyOfLocation(after, location)) step.locations.push_back(Kept(was));
    }
    if (step.locations.empty()) return std::nullopt;
    if (!(savedBefore == savedAfter)) step.savedOrLoaded = savedBefore;
    step.what = std::move(what);
    return step;
}

std::size_t StepBytes(const ChangeStep& step) {
    std::size_t bytes = sizeof(ChangeStep) + step.what.capacity() +
                        step.locations.capacity() * sizeof(KeptLocation);
    for (const KeptLocation& kept : step.locations) {
        bytes += kept.coefficients.capacity() * sizeof(double) +
                 kept.roots.capacity() * sizeof(RootEntry) +
                 kept.ownerCoefficients.capacity() * sizeof(double) + kept.tag.capacity() +
                 kept.ownerTag.capacity() + kept.exactValues.keptWith.tag.capacity() +
                 kept.exactValues.coefficients.capacity() * sizeof(mpq_class);
        for (const mpq_class& value : kept.exactValues.coefficients) {
            const auto limbs = mpz_size(value.get_num_mpz_t()) + mpz_size(value.get_den_mpz_t());
            bytes += limbs * sizeof(mp_limb_t);
        }
    }
    if (step.savedOrLoaded) {
        bytes += sizeof(UserLocationContents);
        for (const std::string& tag : step.savedOrLoaded->tags) bytes += tag.capacity();
    }
    return bytes;
}

void RecordStep(ChangeHistory& history, ChangeStep step) {
    for (const ChangeStep& undone : history.undone) history.bytes -= StepBytes(undone);
    history.undone.clear();
    history.bytes += StepBytes(step);
    history.done.push_back(std::move(step));
    while (history.done.size() > kMaxChangeSteps) DropOldest(history);
    while (history.done.size() > 1 && history.bytes > kMaxChangeBytes) DropOldest(history);
}

const ChangeStep* TakeBack(ChangeHistory& history, PolynomialStore& store,
                           UserLocationContents& savedOrLoaded) {
    if (history.done.empty()) return nullptr;
    history.undone.push_back(std::move(history.done.back()));
    history.done.pop_back();
    Swap(history.undone.back(), store, savedOrLoaded);
    return &history.undone.back();
}

const ChangeStep* DoAgain(ChangeHistory& history, PolynomialStore& store,
                          UserLocationContents& savedOrLoaded) {
    if (history.undone.empty()) return nullptr;
    history.done.push_back(std::move(history.undone.back()));
    history.undone.pop_back();
    Swap(history.done.back(), store, savedOrLoaded);
    return &history.done.back();
}

std::string LocationsText(const ChangeStep& step) {
    // Runs of consecutive user locations, each "a" or "a to b".
    std::vector<std::string> runs;
    int count = 0;
    const auto& copies = step.locations;  // in increasing order of location
    for (std::size_t i = 0; i < copies.size();) {
        const int first = copies[i].location;
        if (first >= kUserLocationCount) break;
        std::size_t j = i;
        while (j + 1 < copies.size() && copies[j + 1].location == copies[j].location + 1 &&
               copies[j + 1].location < kUserLocationCount)
            ++j;
        const int last = copies[j].location;
        count += last - first + 1;
        if (last - first >= 2) {
            runs.push_back(std::to_string(first) + " to " + std::to_string(last));
        } else {
            for (int location = first; location <= last; ++location)
                runs.push_back(std::to_string(location));
        }
        i = j + 1;
    }
    if (runs.empty()) return "";
    std::string text = count == 1 ? "location " : "locations ";
    for (std::size_t k = 0; k < runs.size(); ++k) {
        if (k > 0) text += k + 1 == runs.size() ? " and " : ", ";
        text += runs[k];
    }
    return text;
}

}  // namespace kaldex
