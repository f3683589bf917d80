#include "forms/Modal.h"

#include "forms/AccessibleNames.h"

namespace {
ModalInterceptor& interceptorSlot() {
    static ModalInterceptor interceptor;
    return interceptor;
}
} // namespace

int showModal(QDialog& dialog) {
    // Every control of the screen is named before a screen reader first reads it.
    AccessibleNames::complete(&dialog);
    if (const ModalInterceptor& intercept = interceptorSlot())
        return intercept(dialog);
    return dialog.exec();
}

ModalInterceptor setModalInterceptor(ModalInterceptor interceptor) {
    ModalInterceptor old = std::move(interceptorSlot());
    interceptorSlot() = std::move(interceptor);
    return old;
}
