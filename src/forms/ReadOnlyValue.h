#pragma once

class QLabel;
class QObject;
class QString;

// A label that shows a value under a caption (a total, the operator logged in, a count): a screen reader
// hears the caption as its name and the value as its description and text ("미수금액" "100,000"),
// always the value shown now.
namespace ReadOnlyValue {
void mark(QLabel* label, const QString& caption);
bool isMarked(const QObject* object);
} // namespace ReadOnlyValue
