#pragma once

// The pictures built into the program (":/app/splash.jpg", ":/app/main.jpg", ":/app/about.jpg", the icon in
// ":/app/icon/"). They live in a static library, so they are registered by hand before the first window
// that shows them.
void initAppResources();
