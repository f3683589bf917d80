#pragma once

// The look of every window: the Fusion style and the Korean Nanum face at 10 points where it is installed.
// Set once at start, before the first window; sizes of windows are measured with it.
namespace ProgramLook {
void apply();
}
