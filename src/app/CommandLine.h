#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asks for instead of a run: the text of `--version` or of `--help` (also
// `-h` and `/?`), as UTF-8 with "\n" line ends; nothing when the program should start as usual.
// `arguments` are the command-line arguments without the program name. Like the login switch "1",
// only the first argument counts.
std::optional<std::string> CommandLineReply(const std::vector<std::string>& arguments);

// "Ravendo2 <version>" and a line break.
std::string VersionText();

// How to start the program, in Turkish like the rest of it.
std::string UsageText();
