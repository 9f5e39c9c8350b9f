// Prompted input of a number: the answer must be written in the number syntax the conversion to
// double reads, with nothing after the number.

#include <string>

#include "text/NumberSyntax.h"
#include "text/NumberText.h"
#include "ui/Interaction.h"

namespace kaldex {

double PromptedNumber(Console& console, std::string_view prompt) {
    for (;;) {
        const std::string answer = PromptedInput(console, prompt);
        // An empty answer counts as 0.
        if (answer.empty() || IsTypedNumber(answer)) {
            const ParsedNumber parsed = ParseNumber(answer);
            if (!parsed.overflow) return parsed.value;
        }
        console.screen.WriteLine("");
        console.screen.WriteLine("Redo from start");
    }
}

}  // namespace kaldex
