/*
 * Defines the virtual destructor that lets derived workflows be deleted through the base.
 */
#include "CardDevices.h"

CardDevices::~CardDevices() = default;
