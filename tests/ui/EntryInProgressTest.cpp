#include "ui/EntryInProgress.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "support/TestKaldex.h"

namespace kaldex::test {
namespace {

// The note in the Kaldex lasts as long as the entry: it ends with the scope, with Finish and
// with Undo (which puts the location back), and stays only when the program is ending through
// an exception, for the rescue at the top.
TEST(EntryScope, NotesTheEntryForAsLongAsItLasts) {
    TestKaldex t;
    SetPolynomial(t.store(), 5, {1, 2});
    const LocationCopy before = CopyOfLocation(t.store(), 5);
    {
        EntryScope entry(t.kaldex, 5);
        EXPECT_EQ(t.kaldex.entryInProgress, before);
        ClearLocation(t.store(), 5);
        LocationCopy typed = before;
        typed.coefficients[0] = 7;
        entry.RescueAs(typed);
        EXPECT_EQ(t.kaldex.entryInProgress, typed);
        EXPECT_EQ(entry.Before(), before);
    }
    EXPECT_EQ(t.kaldex.entryInProgress, std::nullopt);
    RestoreLocation(t.store(), before);

    {
        EntryScope entry(t.kaldex, 5);
        ClearLocation(t.store(), 5);  // as the random polynomial and an overwrite do
        entry.Undo();
        EXPECT_EQ(CopyOfLocation(t.store(), 5), before);
        EXPECT_EQ(t.kaldex.entryInProgress, std::nullopt);
        EntryScope next(t.kaldex, 6);
        next.Finish();
        EXPECT_EQ(t.kaldex.entryInProgress, std::nullopt);
    }

    try {
        EntryScope entry(t.kaldex, 5);
        throw std::runtime_error("the program ends");
    } catch (const std::runtime_error&) {
        EXPECT_EQ(t.kaldex.entryInProgress, before);
    }
    try {
        EntryScope entry(t.kaldex, 5);
        entry.Undo();  // given up, then left by an exception: nothing stays noted
        throw std::runtime_error("cancelled");
    } catch (const std::runtime_error&) {
        EXPECT_EQ(t.kaldex.entryInProgress, std::nullopt);
    }
}

}  // namespace
}  // namespace kaldex::test
