#pragma once
// Timing shared by the benchmarks.
#include <QElapsedTimer>

#include <algorithm>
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
