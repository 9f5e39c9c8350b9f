#pragma once
// The lines of standard input as the command line takes them: read straight from the stream's
// buffer, so that a failure to read is told apart from the end; each line held to at most 64 KiB,
// however long it is; blank lines and comment lines (a "#" as the first character that is not
// blank) skipped but counted; a byte order mark at the start of the input and a CR before a line
// end dropped.

#include <array>
#include <cstddef>
#include <streambuf>
#include <string>

namespace kaldex {

// The longest line taken; a longer one is refused as that line, and the rest of it is skipped
// without being held.
inline constexpr std::size_t kLineLimit = 64 * 1024;

struct InputLine {
    enum class Kind {
        Text,         // text holds the line
        TooLong,      // longer than kLineLimit
        OutOfMemory,  // no memory to hold it
    };
    long number = 0;  // counted from 1, skipped lines included
    Kind kind = Kind::Text;
    std::string text;
};

class InputLines {
  public:
    explicit InputLines(std::streambuf* buffer) : buffer_(buffer) {}
    // The next line not skipped; false at the end of the input or when it could not be read (then
    // failure() says why). The line's text keeps its capacity from one call to the next.
    bool Next(InputLine& line);
    const std::string& failure() const { return failure_; }
    // Whether more of the input has been read in and waits in the buffer: a reader that answers
    // each result before it writes the next line leaves none.
    bool MoreWaiting() const { return buffer_->in_avail() > 0; }

  private:
    enum class Got { Line, TooLong, OutOfMemory, End, Failed };
    Got Read(std::string& text);
    // Past the next line end; false at the end of the input.
    bool SkipRestOfLine();

    std::streambuf* buffer_;
    long number_ = 0;
    bool first_ = true;
    bool skipping_ = false;  // the line before was cut short: its rest comes first
    std::string failure_;
};

// A stream buffer reading a file descriptor, whose failure to read is thrown as a
// std::system_error rather than taken for the end of the input (as the standard streams do).
class DescriptorInput : public std::streambuf {
  public:
    explicit DescriptorInput(int descriptor) : descriptor_(descriptor) {}

  protected:
    int_type underflow() override;

  private:
    int descriptor_;
    std::array<char, 1 << 16> buffer_{};
};

}  // namespace kaldex
