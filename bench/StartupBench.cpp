// Start-up time and memory of Ravendo2 ("1", embedded database, to the first paint of the wizard
// window) against two yardsticks: a window that shows one text label (it pays for the fonts, as every
// real window does) and a bare Qt window. All three are measured as processes started afresh in the
// same run, by turns: the time from starting the process to its first paint, and its peak memory.
// Prints the medians and the medians of the rounds' ratios; the budget is against the label window:
// at most 1.5x its time and 1.3x its peak memory.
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

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The three programs, run by turns so that a busy moment of the machine falls on all of them alike.
struct Rounds {
    std::vector<Run> bare;
    std::vector<Run> label;
    std::vector<Run> wizard;
};

Rounds RunByTurns(const char* bare, const char* label, const char* wizard, int rounds)
{
    for (const char* program : {bare, label, wizard})
        RunOnce(program); // warm the file cache
    Rounds result;
    for (int i = 0; i < rounds; ++i) {
        result.bare.push_back(RunOnce(bare));
        result.label.push_back(RunOnce(label));
        result.wizard.push_back(RunOnce(wizard));
    }
    return result;
}

Run MedianRun(const std::vector<Run>& runs)
{
    std::vector<double> times;
    std::vector<double> peaks;
    for (const Run& run : runs) {
        times.push_back(run.milliseconds);
        peaks.push_back(run.peakMiB);
    }
    return {Median(times), Median(peaks)};
}

// The median of the rounds' ratios of the wizard to a yardstick: time and peak memory.
Run MedianRatio(const std::vector<Run>& wizard, const std::vector<Run>& yardstick)
{
    std::vector<double> times;
    std::vector<double> peaks;
    for (std::size_t i = 0; i < wizard.size(); ++i) {
        times.push_back(wizard[i].milliseconds / yardstick[i].milliseconds);
        peaks.push_back(wizard[i].peakMiB / yardstick[i].peakMiB);
    }
    return {Median(times), Median(peaks)};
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
    const Rounds rounds = RunByTurns(bare.constData(), label.constData(), startup.constData(), runs);
    const auto print = [](const char* what, const Run& run) {
        std::printf("%-34s %7.1f ms %7.1f MiB\n", what, run.milliseconds, run.peakMiB);
    };
    const auto printRatio = [](const char* what, const Run& ratio) {
        std::printf("%-34s %7.2fx   %7.2fx\n", what, ratio.milliseconds, ratio.peakMiB);
    };
    print("bare Qt window, first paint", MedianRun(rounds.bare));
    print("one-label window, first paint", MedianRun(rounds.label));
    print("Ravendo2 1, wizard's first paint", MedianRun(rounds.wizard));
    const Run toBare = MedianRatio(rounds.wizard, rounds.bare);
    const Run toLabel = MedianRatio(rounds.wizard, rounds.label);
    printRatio("ratio to the bare window", toBare);
    printRatio("ratio to the label window", toLabel);
    std::printf("budget against the label window: 1.50x time, 1.30x memory: %s\n",
                toLabel.milliseconds <= 1.5 && toLabel.peakMiB <= 1.3 ? "within budget" : "OVER BUDGET");
    return 0;
}
