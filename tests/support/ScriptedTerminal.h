#pragma once
// A terminal for tests: it hands out a fixed list of keys and throws ScriptExhausted when the
// list runs out, so a test can run any routine up to the point where it waits for the next key
// and then read the screen. It records shell-outs and the end of the program.

#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/Terminal.h"

namespace kaldex::test {

struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

// Each element is one key; Typed("12\r") gives one key per character.
std::vector<KeyCode> Typed(std::string_view text);

class ScriptedTerminal : public Terminal {
  public:
    ScriptedTerminal() = default;

    void Feed(const KeyCode& key) { keys_.push_back(key); }
    void Feed(std::initializer_list<KeyCode> keys);
    void Feed(const std::vector<KeyCode>& keys);
    void Type(std::string_view text) { Feed(Typed(text)); }
    // A change of the window to `rows` rows, reported as keys::kWindowResized.
    void FeedResize(int rows) {
        keys_.push_back(keys::kWindowResized);
        resizes_.push_back(rows);
    }
    std::size_t KeysLeft() const { return keys_.size(); }
    int KeysRead() const { return keysRead_; }

    KeyCode ReadKey(const Screen& screen) override;
    std::string ShellOut(const Screen& screen, std::string_view announcement) override;
    void End(const Screen& screen, std::string_view text) override;
    int WindowRows() const override { return windowRows; }
    bool KeyWasWaiting() const override { return keysWaiting; }

    // The window's rows that the program is told.
    int windowRows = 50;
    // Whether each key is told to have been typed ahead of the question.
    bool keysWaiting = false;
    // Called as each key is handed out.
    std::function<void()> onReadKey;
    // What the terminal saw.
    int shellOuts = 0;
    std::string lastAnnouncement;
    bool ended = false;
    std::string endText;
    // Called at a shell-out, to let a test act as the shell would (or throw).
    std::function<void()> onShellOut;
    // What a shell-out says when the shell could not be started (nothing: it ran).
    std::string shellFailure;

  private:
    std::deque<KeyCode> keys_;
    std::deque<int> resizes_;
    int keysRead_ = 0;
};

}  // namespace kaldex::test
