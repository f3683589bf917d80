#pragma once
#include <QDialog>
#include <functional>

// Every nested screen is opened through showModal(), so a test can drive the screen and close it
// instead of entering a real event loop.
using ModalInterceptor = std::function<int(QDialog&)>;

int showModal(QDialog& dialog);
// Installs an interceptor (an empty one restores exec()); returns the one it replaces.
ModalInterceptor setModalInterceptor(ModalInterceptor interceptor);
