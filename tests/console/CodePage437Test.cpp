#include "console/CodePage437.h"

#include <gtest/gtest.h>

#include <string>

namespace kaldex {
namespace {

// Every byte a key can type comes back from the character drawn for it: printable ASCII
// everywhere, and bytes 128 to 255 where the locale is UTF-8.
TEST(CodePage437, TypedGlyphGivesItsByteBack) {
    for (const bool utf8 : {true, false}) {
        for (int byte = 0x20; byte < 0x100; ++byte) {
            if (byte == 0x7F || (!utf8 && byte >= 0x80)) continue;
            const auto cell = static_cast<unsigned char>(byte);
            EXPECT_EQ(CodePageByte(Glyph(cell, utf8), utf8), byte)
                << "byte " << byte << " utf8 " << utf8;
        }
    }
}

TEST(CodePage437, TypedCharacters) {
    struct Case {
        char32_t typed;
        bool utf8;
        int byte;
    };
    const Case cases[] = {
        {U'A', true, 0x41},      {U'A', false, 0x41},     {U'\u00E9', true, 0x82},
        {U'\u00E9', false, -1},  {U'\u2502', true, 0xB3}, {U'\u00A0', true, 0xFF},
        {U'\u00C7', true, 0x80}, {U'\u263A', true, -1},   {U'\u20AC', true, -1},
        {U'\u2302', true, -1},   {U'\t', false, 0x09},    {U'\U0001F600', true, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePageByte(c.typed, c.utf8), c.byte)
            << "U+" << std::hex << static_cast<unsigned>(c.typed) << " utf8 " << c.utf8;
    }
}

// The bytes written for a cell: its character in UTF-8, or outside UTF-8 printable ASCII as
// itself and '?' for what cannot be shown.
TEST(CodePage437, BytesWrittenForACell) {
    struct Case {
        unsigned char cell;
        bool utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {0x00, true, " "},
        {'A', true, "A"},
        {'~', true, "~"},
        {0x01, true, "\xE2\x98\xBA"},
        {0x7F, true, "\xE2\x8C\x82"},
        {0x82, true, "\xC3\xA9"},
        {0xB3, true, "\xE2\x94\x82"},
        {0xC9, true, "\xE2\x95\x94"},
        {0xDB, true, "\xE2\x96\x88"},
        {0xE3, true, "\xCF\x80"},
        {0xFE, true, "\xE2\x96\xA0"},
        {0xFF, true, "\xC2\xA0"},
        {0x00, false, " "},
        {'A', false, "A"},
        {0x01, false, "?"},
        {0x7F, false, "?"},
        {0xB3, false, "?"},
        {0xFF, false, "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlyphBytes(Glyph(c.cell, c.utf8), c.utf8), c.bytes)
            << "cell " << static_cast<int>(c.cell) << " utf8 " << c.utf8;
    }
}

}  // namespace
}  // namespace kaldex
