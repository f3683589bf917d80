/*
 * Registers the embedded resources once, however often it is called.
 */
#include "app/screens/AppResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace, hence a static function.
static void registerAppResources() {
    Q_INIT_RESOURCE(app);
}

void initAppResources() {
    static const bool registered = (registerAppResources(), true);
    Q_UNUSED(registered);
}
