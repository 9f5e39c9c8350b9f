#pragma once
// The strings of an ANSI terminal of 16 colours (xterm's), as far as the painter needs them:
// what the painter's tests feed to libvterm and what the graph benchmark paints with.

#include <string>

#include "console/ScreenPainter.h"

namespace kaldex {

// Fills in clearing, erasing, attributes, the 16 colours and the cursor moves; `shortMoves`
// false leaves the cursor address as the only move.
inline void UseAnsiStrings(PainterSetup& setup, bool shortMoves = true) {
    setup.clearScreen = "\x1b[H\x1b[2J";
    setup.clearToLineEnd = "\x1b[K";
    setup.eraseCharacters = [](int count) { return "\x1b[" + std::to_string(count) + "X"; };
    setup.normalAttributes = "\x1b[m";
    setup.bold = "\x1b[1m";
    setup.reverse = "\x1b[7m";
    for (int colour = 0; colour < 16; ++colour) {
        const auto index = static_cast<std::size_t>(colour);
        setup.foregrounds[index] = "\x1b[38;5;" + std::to_string(colour) + "m";
        setup.backgrounds[index] = "\x1b[48;5;" + std::to_string(colour) + "m";
    }
    setup.moves = {};
    setup.moves.to = [](int line, int column) {
        return "\x1b[" + std::to_string(line + 1) + ";" + std::to_string(column + 1) + "H";
    };
    if (!shortMoves) return;
    const auto sequence = [](char final, int offset) {
        return [final, offset](int number) {
            return "\x1b[" + std::to_string(number + offset) + final;
        };
    };
    setup.moves.toColumn = sequence('G', 1);
    setup.moves.toLine = sequence('d', 1);
    setup.moves.right = sequence('C', 0);
    setup.moves.left = sequence('D', 0);
    setup.moves.up = sequence('A', 0);
    setup.moves.down = sequence('B', 0);
    setup.moves.stepLeft = "\b";
    setup.moves.stepUp = "\x1bM";
    setup.moves.stepDown = "\n";
    setup.moves.lineStart = "\r";
}

}  // namespace kaldex
