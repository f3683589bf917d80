#pragma once
// Timing and target checks shared by the benchmarks.
#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Milliseconds one run of f takes.
inline double millis(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// The machine is shared: the fastest of several interleaved rounds is the figure least disturbed by others.
inline double best(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

// NUVIK_BENCH_TARGET_SCALE multiplies every target and ceiling (default 1): 0.5 asks twice as much of the
// program, 0 makes every target unreachable, which shows that a missed target fails the benchmark.
inline double targetScale() {
    bool ok = false;
    const double scale = qEnvironmentVariable("NUVIK_BENCH_TARGET_SCALE").toDouble(&ok);
    return ok && scale >= 0 ? scale : 1.0;
}

// One line of a benchmark's report: our time, the raw time of the same work measured in the same run
// (0: none), the ratio allowed (0: the ratio is only reported) and a ceiling for ours in its own unit
// (0: none).
struct Figure {
    const char* name;
    double ours, raw, target;
    double ceiling = 0;
};

// Prints the figures as a table; returns whether every target and ceiling was met. A ratio target without
// a raw time to divide by counts as missed: a zero baseline proves nothing.
inline bool reportFigures(const std::vector<Figure>& figures, const char* oursCaption = "ours (ms)",
                          const char* rawCaption = "raw (ms)") {
    const double scale = targetScale();
    if (scale != 1.0)
        std::printf("\nevery target and ceiling scaled by %.2f (NUVIK_BENCH_TARGET_SCALE)\n", scale);
    std::printf("\n%-48s %12s %12s %8s %8s %10s\n", "figure", oursCaption, rawCaption, "ratio", "target",
                "ceiling");
    bool met = true;
    for (const Figure& f : figures) {
        char raw[32] = "-", ratio[32] = "-", target[32] = "-", ceiling[32] = "-";
        if (f.raw > 0) {
            std::snprintf(raw, sizeof raw, "%.2f", f.raw);
            std::snprintf(ratio, sizeof ratio, "%.2fx", f.ours / f.raw);
        }
        if (f.target > 0)
            std::snprintf(target, sizeof target, "%.2fx", f.target * scale);
        if (f.ceiling > 0)
            std::snprintf(ceiling, sizeof ceiling, "%.2f", f.ceiling * scale);
        const bool checked = f.target > 0 || f.ceiling > 0;
        const bool ok = (f.target == 0 || (f.raw > 0 && f.ours / f.raw <= f.target * scale)) &&
                        (f.ceiling == 0 || f.ours <= f.ceiling * scale);
        met = met && ok;
        std::printf("%-48s %12.2f %12s %8s %8s %10s %s\n", f.name, f.ours, raw, ratio, target, ceiling,
                    !checked ? ""
                    : ok     ? "ok"
                             : "MISSED");
    }
    std::printf("%s\n", met ? "every target met" : "a target was MISSED");
    std::fflush(stdout);
    return met;
}
