#pragma once
// `kaldex [--json] COMMAND OPERAND...`: the operands read, the command run, its lines written.
// An operand "-" stands for the lines of standard input: each line is that operand once, paired
// with the others, and run in order; the lines may be worked on by several threads, the
// results still come out in the order of the lines.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace kaldex {

struct CommandStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// `words` are the command and its operands. Returns the exit status: 0 when every result was
// produced, 1 when the mathematics refused one, 2 for a usage mistake; over the lines of
// standard input, the worst of theirs. `workers` is how many lines may be worked on at once.
int RunCommand(const std::vector<std::string>& words, bool json, const CommandStreams& streams,
               const std::filesystem::path& directory, int workers);

// The processors this process may run on.
int AvailableProcessors();

// The commands as the usage lists them, one line each.
std::string CommandsUsage();

}  // namespace kaldex
