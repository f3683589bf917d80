/*
 * Hands out the one shared login state, created on first use.
 */
#include "app/LoginState.h"

LoginState& LoginState::current() {
    static LoginState state;
    return state;
}
