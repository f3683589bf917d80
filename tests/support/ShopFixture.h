#pragma once
#include "support/DatabaseFixture.h"
#include "support/ScriptedPrompter.h"

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;
class TDm;

// A fresh shop as the start-up leaves it: program directory, database made by the real creation and
// upgrade steps, the data module open, prompts answered by a script, nested screens intercepted (closed
// as cancelled unless onModal says otherwise) and today fixed at 2024-05-17 10:30 (unless the test keeps
// the clock it set).
struct ShopFixture : DatabaseFixture {
    enum ClockChoice { FixedToday, KeepClock };

    std::unique_ptr<TDm> dm;
    ScriptedPrompter::Installed prompter;
    QStringList opened; // class names of the screens opened through showModal, in order
    std::function<int(QDialog&)> onModal;

    explicit ShopFixture(ClockChoice clock = FixedToday);
    ~ShopFixture();

    // A field of the settings row, written through the shared table as the settings screen does.
    static void setSetting(const QString& field, const QVariant& value);
    // Adds a row by SQL ("Gomast", {{"Gono", "00012"}, ...}); the data module's tables are re-read.
    static qint64 insert(const QString& table, const QVariantMap& values);
    // Re-reads every table of the data module after rows were written behind its back.
    static void refreshAll();
    // Types text into the widget as a keyboard with an input method does (Typing.h's typeText).
    static void typeText(QWidget* widget, const QString& text);
};
