/*
 * Turns the bytes of a descriptor into numbered, filtered lines. Next asks Read for one line at a
 * time, and Read takes single bytes from the buffer, which underflow refills in blocks. A failed
 * read travels up as an exception until Read turns it into Failed and a message.
 */
#include "cli/InputLines.h"

#include <unistd.h>

#include <cerrno>
#include <new>
#include <string_view>
#include <system_error>

namespace kaldex {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Nothing but blanks, or a comment: skipped, as bc and gp skip them.
bool Skipped(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos || text[first] == '#';
}

}  // namespace

bool InputLines::SkipRestOfLine() {
    for (;;) {
        const int c = buffer_->sbumpc();
        if (c == std::streambuf::traits_type::eof()) return false;
        if (c == '\n') return true;
    }
}

InputLines::Got InputLines::Read(std::string& text) {
    text.clear();
    try {
        if (skipping_) {
            skipping_ = false;
            if (!SkipRestOfLine()) return Got::End;
        }
        bool any = false;
        for (;;) {
            const int c = buffer_->sbumpc();
            if (c == std::streambuf::traits_type::eof()) {
                // A last line without a line end still counts, while input that ends in a line end
                // gives no extra empty line.
                if (!any) return Got::End;
                break;
            }
            any = true;
            if (c == '\n') break;
            // Tested before the byte is added: 65536 bytes and then a line end pass, a 65537th
            // byte refuses the line.
            if (text.size() == kLineLimit) {
                skipping_ = true;
                return Got::TooLong;
            }
            text.push_back(static_cast<char>(c));
        }
    } catch (const std::bad_alloc&) {
        // A line end leaves the loop before push_back, so the byte that found no memory was not
        // one and the rest of this line is still to come.
        skipping_ = true;
        return Got::OutOfMemory;
    } catch (const std::system_error& error) {
        failure_ = error.code().message();
        return Got::Failed;
    } catch (const std::exception& error) {
        failure_ = error.what();
        return Got::Failed;
    }
    if (!text.empty() && text.back() == '\r') text.pop_back();  // the export writes CR LF
    if (first_ && text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    return Got::Line;
}

bool InputLines::Next(InputLine& line) {
    for (;;) {
        const Got got = Read(line.text);
        first_ = false;
        if (got == Got::End || got == Got::Failed) return false;
        line.number = ++number_;
        if (got == Got::Line && Skipped(line.text)) continue;
        line.kind = got == Got::TooLong       ? InputLine::Kind::TooLong
                    : got == Got::OutOfMemory ? InputLine::Kind::OutOfMemory
                                              : InputLine::Kind::Text;
        return true;
    }
}

DescriptorInput::int_type DescriptorInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    ssize_t got = 0;
    // A read interrupted by a signal has taken nothing and is tried again.
    do {
        got = ::read(descriptor_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw std::system_error(errno, std::generic_category());
    if (got == 0) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(*gptr());
}

}  // namespace kaldex
