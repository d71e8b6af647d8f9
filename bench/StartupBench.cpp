// Start-up time and memory of Ravendo2 ("1", embedded database, to the first paint of the wizard
// window) against a bare Qt window that shows and paints once, both measured as processes started
// afresh in the same run: the time from starting the process to its first paint, and its peak memory. Prints the
// medians and the ratios with the budget: at most 2x the time and 1.5x the peak memory.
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
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double milliseconds;
    double peakMiB;
};

// Runs a probe once: the time from starting it to its first paint (which it reports), and its peak
// memory.
Run RunOnce(const char* program)
{
    int output[2];
    if (pipe(output) != 0)
        std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);

    const long long spawned =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    qputenv("RAVENDO_BENCH_SPAWN_NS", QByteArray::number(spawned));
    pid_t pid = 0;
    char* const argv[] = {const_cast<char*>(program), nullptr};
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", program);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    QByteArray report;
    char buffer[256];
    for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    close(output[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const QList<QByteArray> fields = report.trimmed().split(' ');
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || fields.value(0) != "first-paint-ns") {
        std::fprintf(stderr, "%s ended with status %d and reported \"%s\"\n", program, status, report.constData());
        std::exit(1);
    }
    return {fields.value(1).toLongLong() / 1e6, usage.ru_maxrss / 1024.0};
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
    std::printf("bare Qt window, first paint      %7.1f ms %7.1f MiB\n", window.milliseconds, window.peakMiB);
    std::printf("Ravendo2 1, wizard's first paint %7.1f ms %7.1f MiB\n", wizard.milliseconds, wizard.peakMiB);
    std::printf("ratio                            %7.2fx   %7.2fx   (budget 2.00x time, 1.50x memory)\n", timeRatio,
                memoryRatio);
    const bool within = timeRatio <= 2.0 && memoryRatio <= 1.5;
    std::printf("%s\n", within ? "within budget" : "OVER BUDGET");
    return 0;
}
