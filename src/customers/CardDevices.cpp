/*
 * Gives the device base class its virtual destructor, defined out of line.
 */
#include "customers/CardDevices.h"

CardDevices::~CardDevices() = default;
