#pragma once
#include <QString>

class TQuery;

// The registered customers a reservation can be made for: number, name, telephone and mobile of every
// customer whose name contains the typed text, listed in QrTotal. The text is matched literally: quotes,
// "%", "_" and "\" are characters of the name like any other.
class CustomerPicker {
public:
    static TQuery& find(const QString& namePart);
    static TQuery& results();
    static void close();
};
