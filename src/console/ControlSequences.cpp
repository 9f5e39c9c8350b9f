#include "console/ControlSequences.h"

namespace kaldex {

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kBell = 0x07;

enum class State { Ground, Escape, EscapeIntermediate, Csi, String, StringEscape, Utf8 };

}  // namespace

std::size_t SequenceBoundaryFrom(std::string_view bytes, std::size_t at) {
    State state = State::Ground;
    int continuations = 0;  // UTF-8 bytes still to come
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i >= at && state == State::Ground) return i;
        const auto byte = static_cast<unsigned char>(bytes[i]);
        switch (state) {
            case State::Ground:
                if (byte == kEscape) {
                    state = State::Escape;
                } else if (byte >= 0xC0 && byte < 0xF8) {
                    continuations = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
                    state = State::Utf8;
                }
                break;
            case State::Utf8:
                // A byte that does not continue the character ends it and is read afresh.
                if ((byte & 0xC0) != 0x80) {
                    state = State::Ground;
                    --i;
                } else if (--continuations == 0) {
                    state = State::Ground;
                }
                break;
            case State::Escape:
                if (byte == '[') {
                    state = State::Csi;
                } else if (byte == ']' || byte == 'P' || byte == '_' || byte == '^' ||
                           byte == 'X') {
                    state = State::String;  // OSC, DCS and the like, up to BEL or ESC backslash
                } else if (byte >= 0x20 && byte <= 0x2F) {
                    state = State::EscapeIntermediate;  // ESC ( B and the like
                } else {
                    state = State::Ground;  // ESC M, ESC 7, ...
                }
                break;
            case State::EscapeIntermediate:
                if (byte < 0x20 || byte > 0x2F) state = State::Ground;
                break;
            case State::Csi:
                // Parameters and intermediates, up to a final byte.
                if (byte >= 0x40 && byte <= 0x7E) state = State::Ground;
                break;
            case State::String:
                if (byte == kBell) state = State::Ground;
                if (byte == kEscape) state = State::StringEscape;
                break;
            case State::StringEscape:
                state = byte == '\\' ? State::Ground : State::String;
                break;
        }
    }
    return bytes.size();
}

}  // namespace kaldex
