#include "app/CommandLine.h"

#include "app/Version.h"

std::string VersionText()
{
    return "Ravendo2 " RAVENDO_VERSION "\n";
}

std::string UsageText()
{
    return "Kullanım: Ravendo2 [1 | --version | --help]\n"
           "\n"
           "Eczane yönetim sistemini ağdaki yazarkasalara bağlayan kurulum sihirbazını başlatır.\n"
           "\n"
           "  1               yönetici girişini atlar\n"
           "  --version       sürüm numarasını gösterir\n"
           "  --help, -h, /?  bu açıklamayı gösterir\n";
}

std::optional<std::string> CommandLineReply(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return std::nullopt;
    const std::string& first = arguments.front();
    if (first == "--version")
        return VersionText();
    if (first == "--help" || first == "-h" || first == "/?")
        return UsageText();
    return std::nullopt;
}
