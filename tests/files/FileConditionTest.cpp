/*
 * Passes error numbers to RecordFileCondition and checks that 53 and 58 are stored in
 * LastFileError and reported as recorded, while the others are turned down.
 */
#include "files/FileCondition.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/ScreenText.h"
#include "support/TestKaldex.h"

namespace kaldex::test {
namespace {

TEST(RecordFileCondition, RecordsOnlyFileNotFoundAndFileAlreadyExists) {
    const struct {
        std::int16_t number;
        bool recorded;
        std::int16_t lastFileError;
    } cases[] = {{53, true, 53}, {58, true, 58}, {62, false, -1}, {6, false, -1}, {52, false, -1}};
    for (const auto& c : cases) {
        TestKaldex t;
        // Preset to a value outside the table, so an untouched field can be told from a stored
        // number.
        t.kaldex.LastFileError = -1;
        EXPECT_EQ(RecordFileCondition(t.kaldex, c.number), c.recorded) << c.number;
        EXPECT_EQ(t.kaldex.LastFileError, c.lastFileError) << c.number;
        EXPECT_TRUE(RowsAre(t.screen(), 1, {"", "", ""})) << "nothing is written";
    }
}

}  // namespace
}  // namespace kaldex::test
