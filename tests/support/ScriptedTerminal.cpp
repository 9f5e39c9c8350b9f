/*
 * Keys are queued at the back and read from the front, with the window's height kept in step with
 * the resize keys among them.
 */
#include "support/ScriptedTerminal.h"

namespace kaldex::test {

std::vector<KeyCode> Typed(std::string_view text) {
    std::vector<KeyCode> keys;
    for (char c : text) keys.emplace_back(1, c);
    return keys;
}

void ScriptedTerminal::Feed(std::initializer_list<KeyCode> keys) {
    for (const KeyCode& k : keys) keys_.push_back(k);
}

void ScriptedTerminal::Feed(const std::vector<KeyCode>& keys) {
    for (const KeyCode& k : keys) keys_.push_back(k);
}

KeyCode ScriptedTerminal::ReadKey(const Screen&) {
    if (keys_.empty()) throw ScriptExhausted();
    KeyCode key = keys_.front();
    keys_.pop_front();
    ++keysRead_;
    // The height changes only when its key is read; a resize key fed without a height leaves
    // windowRows alone.
    if (key == keys::kWindowResized && !resizes_.empty()) {
        windowRows = resizes_.front();
        resizes_.pop_front();
    }
    // Runs last, so the hook already sees the new height and count.
    if (onReadKey) onReadKey();
    return key;
}

std::string ScriptedTerminal::ShellOut(const Screen&, std::string_view announcement) {
    ++shellOuts;
    lastAnnouncement = std::string(announcement);
    if (onShellOut) onShellOut();
    return shellFailure;
}

void ScriptedTerminal::End(const Screen&, std::string_view text) {
    ended = true;
    endText = std::string(text);
}

}  // namespace kaldex::test
