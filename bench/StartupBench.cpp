// Start-up time and memory of Ravendo2 ("1", embedded database, to the wizard window) against a bare
// Qt window that shows and quits, both measured as whole processes in the same run. Prints the medians
// and the ratios with the budget: at most 2x the time and 1.5x the peak memory.
#include "PharmacyDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double milliseconds;
    double peakMiB;
};

Run RunOnce(const char* program)
{
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char* const argv[] = {const_cast<char*>(program), nullptr};
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", program);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s ended with status %d\n", program, status);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss / 1024.0};
}

Run Median(const char* program, int runs)
{
    RunOnce(program); // warm the file cache
    std::vector<double> times;
    std::vector<double> peaks;
    for (int i = 0; i < runs; ++i) {
        const Run run = RunOnce(program);
        times.push_back(run.milliseconds);
        peaks.push_back(run.peakMiB);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    std::nth_element(peaks.begin(), peaks.begin() + runs / 2, peaks.end());
    return {times[runs / 2], peaks[runs / 2]};
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath();
    const QByteArray bare = (folder + "/bare_window_probe").toLocal8Bit();
    const QByteArray startup = (folder + "/startup_probe").toLocal8Bit();

    // A main computer whose embedded pharmacy database is ready, as on every start after the first.
    QTemporaryDir home;
    QDir(home.path()).mkpath("config/Lorvane");
    QDir(home.path()).mkpath("runtime");
    QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CreatePharmacyDatabase(home.filePath("servers"), "ECZANE", "Lorvane");
    QFile settings(home.filePath("config/Lorvane/AppEventsControlValues.ini"));
    settings.open(QIODevice::WriteOnly);
    settings.write("[DataPath]\nTur=1\nAnaMak=ECZANE\n");
    settings.close();
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.filePath("runtime").toLocal8Bit());
    qputenv("RAVENDO_DB", ("sqlite:" + home.filePath("servers")).toLocal8Bit());
    qputenv("LORVANE_HOME", home.filePath("Lorvane").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    RunOnce(startup.constData()); // the first start creates the integration tables
    const Run window = Median(bare.constData(), runs);
    const Run wizard = Median(startup.constData(), runs);
    const double timeRatio = wizard.milliseconds / window.milliseconds;
    const double memoryRatio = wizard.peakMiB / window.peakMiB;
    std::printf("bare Qt window      %7.1f ms %7.1f MiB\n", window.milliseconds, window.peakMiB);
    std::printf("Ravendo2 1 start-up %7.1f ms %7.1f MiB\n", wizard.milliseconds, wizard.peakMiB);
    std::printf("ratio               %7.2fx   %7.2fx   (budget 2.00x time, 1.50x memory)\n", timeRatio, memoryRatio);
    const bool within = timeRatio <= 2.0 && memoryRatio <= 1.5;
    std::printf("%s\n", within ? "within budget" : "OVER BUDGET");
    return 0;
}
