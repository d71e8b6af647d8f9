// Start-up time and memory of Ravendo2 ("1", embedded database, to the first paint of the wizard
// window) against two yardsticks: a window that shows one text label (it pays for the fonts, as every
// real window does) and a bare Qt window. All three are measured as processes started afresh in the
// same run: the time from starting the process to its first paint, and its peak memory. Prints the
// medians and the ratios; the budget is against the label window: at most 1.5x its time and 1.3x its
// peak memory.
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
    const QByteArray label = (folder + "/label_window_probe").toLocal8Bit();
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
    const Run bareWindow = Median(bare.constData(), runs);
    const Run labelWindow = Median(label.constData(), runs);
    const Run wizard = Median(startup.constData(), runs);
    const auto print = [](const char* what, const Run& run) {
        std::printf("%-34s %7.1f ms %7.1f MiB\n", what, run.milliseconds, run.peakMiB);
    };
    const auto ratio = [&wizard](const char* what, const Run& yardstick) {
        std::printf("%-34s %7.2fx   %7.2fx\n", what, wizard.milliseconds / yardstick.milliseconds,
                    wizard.peakMiB / yardstick.peakMiB);
    };
    print("bare Qt window, first paint", bareWindow);
    print("one-label window, first paint", labelWindow);
    print("Ravendo2 1, wizard's first paint", wizard);
    ratio("ratio to the bare window", bareWindow);
    ratio("ratio to the label window", labelWindow);
    const double timeRatio = wizard.milliseconds / labelWindow.milliseconds;
    const double memoryRatio = wizard.peakMiB / labelWindow.peakMiB;
    std::printf("budget against the label window: 1.50x time, 1.30x memory: %s\n",
                timeRatio <= 1.5 && memoryRatio <= 1.3 ? "within budget" : "OVER BUDGET");
    return 0;
}
