#pragma once
// Timing shared by the benchmarks.
#include <QElapsedTimer>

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

// One line of a benchmark's report: our time, the raw SQLite time of the same work measured in the same run,
// the ratio allowed (0: the figure is only reported) and a ceiling in ms for ours (0: none).
struct Figure {
    const char* name;
    double ours, raw, target;
    double ceiling = 0;
};

// Prints the figures as a table; returns whether every target was met.
inline bool reportFigures(const std::vector<Figure>& figures, const char* oursCaption = "ours (ms)",
                          const char* rawCaption = "raw (ms)") {
    std::printf("\n%-48s %12s %12s %8s %8s\n", "figure", oursCaption, rawCaption, "ratio", "target");
    bool met = true;
    for (const Figure& f : figures) {
        const double ratio = f.raw > 0 ? f.ours / f.raw : 0;
        if (f.target > 0) {
            const bool ok = ratio <= f.target && (f.ceiling == 0 || f.ours <= f.ceiling);
            met = met && ok;
            std::printf("%-48s %12.2f %12.2f %7.2fx %7.1fx %s\n", f.name, f.ours, f.raw, ratio, f.target,
                        ok ? "ok" : "MISSED");
        } else {
            std::printf("%-48s %12.2f %12.2f %7.2fx %8s\n", f.name, f.ours, f.raw, ratio, "-");
        }
    }
    return met;
}
