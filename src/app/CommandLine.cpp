/*
 * Turns the arguments after the program name into a Command, judged by the first argument alone.
 * --version and the three help spellings give text to show with exit code 0. The two answer-file
 * options are checked for shape by AnswerFileCommand. Anything else gives the default Wizard
 * command with no text, including no arguments, "1" and unknown words. A wrong shape gives a
 * Turkish reason before the usage text, with exit code 2. The file name is not copied into the
 * Command; callers read it at AnswerFileArgument.
 */
#include "app/CommandLine.h"

#include "app/Version.h"

namespace {

Command Text(std::string text, int exitCode = 0)
{
    return {Command::Kind::ShowText, std::move(text), exitCode};
}

Command WrongUse(const std::string& why)
{
    // Exit code 2 marks a wrong use; the reason comes first, then a blank line and the full usage.
    return Text("Ravendo2: " + why + "\n\n" + UsageText(), 2);
}

// --answers FILE [--check] and --record-answers FILE.
Command AnswerFileCommand(const std::vector<std::string>& arguments)
{
    const std::string& option = arguments.front();
    // Any non-empty second argument is taken as the file name; only a missing or empty one is
    // refused.
    if (arguments.size() < 2 || arguments[1].empty())
        return WrongUse(option + " bir cevap dosyası bekliyor.");
    if (option == "--record-answers") {
        if (arguments.size() > 2)
            return WrongUse("--record-answers dosyadan sonra başka bir şey beklemiyor.");
        return {Command::Kind::RecordAnswers, {}, 0};
    }
    if (arguments.size() == 2)
        return {Command::Kind::RunAnswers, {}, 0};
    // Example: {"--answers", "a.ini", "--check"} has three arguments and a third that is exactly
    // "--check", so it gives CheckAnswers. A different third word, or a fourth argument, falls
    // through to the wrong-use text.
    if (arguments.size() == 3 && arguments[2] == "--check")
        return {Command::Kind::CheckAnswers, {}, 0};
    return WrongUse("--answers dosyadan sonra yalnızca --check bekliyor.");
}

} // namespace

std::string VersionText()
{
    return "Ravendo2 " RAVENDO_VERSION "\n";
}

std::string UsageText()
{
    return "Kullanım: Ravendo2 [1 | --version | --help]\n"
           "          Ravendo2 --answers DOSYA [--check]\n"
           "          Ravendo2 --record-answers DOSYA\n"
           "\n"
           "Eczane yönetim sistemini ağdaki yazarkasalara bağlayan kurulum sihirbazını başlatır.\n"
           "\n"
           "  1                        yönetici girişini atlar\n"
           "  --answers DOSYA          kurulumu pencere açmadan cevap dosyasına göre yapar\n"
           "  --answers DOSYA --check  cevap dosyasını denetler, hiçbir şeyi değiştirmez\n"
           "  --record-answers DOSYA   sihirbaz başarıyla bitince seçilenleri cevap dosyasına yazar\n"
           "  --version                sürüm numarasını gösterir\n"
           "  --help, -h, /?           bu açıklamayı gösterir\n";
}

Command ParseCommandLine(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return {};
    const std::string& first = arguments.front();
    if (first == "--version")
        return Text(VersionText());
    if (first == "--help" || first == "-h" || first == "/?")
        return Text(UsageText());
    if (first == "--answers" || first == "--record-answers")
        return AnswerFileCommand(arguments);
    return {};
}
