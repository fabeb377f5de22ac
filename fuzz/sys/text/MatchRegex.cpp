// Regular expressions: the first line of the input is the expression, compiled as a search window or a script
// compiles it; the rest is the text that it searches, forward and backward, and that a match is substituted in.

#include "Targets.h"

#include "sys/melder/Error.h"
#include "sys/text/RegularExpression.h"

void Fuzz_matchRegularExpression(std::string_view bytes) {
    const size_t endOfLine = bytes.find('\n');
    const std::string_view expression = bytes.substr(0, endOfLine);
    const std::string_view text =
        endOfLine == std::string_view::npos ? std::string_view() : bytes.substr(endOfLine + 1);
    for (const bool caseInsensitive : {false, true}) {
        std::string errorText;
        std::unique_ptr<RegularExpression> compiled = CompileRE(expression, errorText, caseInsensitive);
        if (!compiled) {
            Fuzz_check(errorText.empty() ? Melder_error("No reason given.") : Melder_error("{}", errorText), "compile");
            return;
        }
        for (const bool reverse : {false, true}) {
            if (!ExecRE(*compiled, text, reverse, '\n', '\0', ".,;"))
                continue;
            std::string substituted;
            SubstituteRE(*compiled, "<&>\\1\\u\\2\\L\\3\\n", substituted);
            for (int group = 0; group <= compiled->numberOfGroups(); group++)
                (void)compiled->group(group);
        }
    }
    Fuzz_check(true, "match");
}
