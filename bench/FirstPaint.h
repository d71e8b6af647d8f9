#pragma once
// Shared by the start-up probes: at the first paint of a window they print how long it took since
// the benchmark started the process (the steady-clock nanoseconds it passes in
// RAVENDO_BENCH_SPAWN_NS) and end the event loop.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <chrono>
#include <cstdio>

class ReportFirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_reported)
            return false;
        m_reported = true;
        const long long now =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        const long long spawned = qEnvironmentVariable("RAVENDO_BENCH_SPAWN_NS").toLongLong();
        std::printf("first-paint-ns %lld\n", now - spawned);
        std::fflush(stdout);
        // exit(), unlike quit(), leaves the windows alone.
        QCoreApplication::exit(0);
        return false;
    }

private:
    bool m_reported = false;
};
