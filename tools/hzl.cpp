// Packs a file into a command-file container ("!HZL", length, LZHUF stream) and unpacks one, so that
// support staff can look into a KestroCmd file and tests can make and read containers.
//
//   hzl pack <file> <container>
//   hzl unpack <container> <file>      ("-" as <file> writes to standard output)
//
// Exit status: 0 done, 1 the input could not be read or is not a valid container, or the output
// could not be written, 2 wrong use.
#include "register/HzlContainer.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Dosya açılamadı: " + path);
    try {
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.bad())
            return bytes;
    } catch (const std::ios_base::failure&) { // a folder, for one
    }
    throw std::runtime_error("Dosya okunamadı: " + path);
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    if (path == "-") {
        std::cout.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        if (!std::cout)
            throw std::runtime_error("Standart çıktıya yazılamadı.");
        return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::remove(path.c_str());
        throw std::runtime_error("Dosya yazılamadı: " + path);
    }
}

int Usage()
{
    std::cerr << "Kullanım:\n"
                 "  hzl pack <dosya> <kapsayıcı>     dosyayı sıkıştırıp !HZL kapsayıcısına koyar\n"
                 "  hzl unpack <kapsayıcı> <dosya>   kapsayıcıyı açar (\"-\": standart çıktıya yazar)\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4)
        return Usage();
    const std::string command = argv[1];
    if (command != "pack" && command != "unpack")
        return Usage();
    try {
        const std::vector<std::uint8_t> input = ReadFile(argv[2]);
        // The whole result is made before the output is opened, so a bad container leaves no file.
        WriteFile(argv[3], command == "pack" ? hzl::Pack(input) : hzl::Unpack(input));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "hzl: " << error.what() << '\n';
        return 1;
    }
}
