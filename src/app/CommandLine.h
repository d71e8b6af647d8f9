#pragma once

#include <string>
#include <vector>

// What the command line asks for. `arguments` are the command-line arguments without the program
// name. The first argument decides; only the answer-file commands look at the ones after it.
struct Command {
    enum class Kind {
        Wizard,        // the wizard; the first argument "1" skips its login (SkipsLogin)
        ShowText,      // --version or --help (also -h and /?), or the usage after a wrong use
        RunAnswers,    // --answers FILE: the set-up from an answer file, without windows
        CheckAnswers,  // --answers FILE --check: the answer file checked, nothing changed
        RecordAnswers, // --record-answers FILE: the wizard, whose choices are written to FILE at its end
    };
    Kind kind = Kind::Wizard;
    std::string text; // ShowText: UTF-8 with "\n" line ends
    int exitCode = 0; // ShowText: 0, or 2 after a wrong use
};

Command ParseCommandLine(const std::vector<std::string>& arguments);

// The position of the answer file among the arguments of the answer-file commands.
inline constexpr int AnswerFileArgument = 1;

// "Ravendo2 <version>" and a line break.
std::string VersionText();

// How to start the program, in Turkish like the rest of it.
std::string UsageText();
