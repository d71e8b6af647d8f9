// Stands in for a program that the wizard starts or stops. When PROCESS_HELPER_RECORD names a file, it
// writes its process id, its current folder and its arguments there, one per line (complete or not at
// all), then stays alive until it is killed, at most a minute.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

int main(int argc, char** argv)
{
    if (const char* record = std::getenv("PROCESS_HELPER_RECORD"); record && *record) {
        const std::string partial = std::string(record) + ".part";
        {
            std::ofstream out(partial, std::ios::binary);
            out << getpid() << '\n' << std::filesystem::current_path().string() << '\n';
            for (int i = 0; i < argc; ++i)
                out << argv[i] << '\n';
        }
        std::rename(partial.c_str(), record);
    }
    std::this_thread::sleep_for(std::chrono::minutes(1));
    return 0;
}
