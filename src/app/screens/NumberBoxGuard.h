#pragma once
#include <QList>
#include <QObject>
#include <QString>

class QLineEdit;

// The number boxes of a settings screen: a box whose text is not a number cannot be left (Tab, Enter, a
// click into another box) and stops the screen's "적용", each time with a message that names the box.
// Without it a typo showed on the screen while the old value was quietly saved.
class NumberBoxGuard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // caption names the box in the message; integral boxes take whole numbers only.
    void watch(QLineEdit* box, const QString& caption, bool integral);
    // True when every box holds a number; otherwise tells the user about the first one that does not,
    // puts the focus into it and returns false.
    bool allHoldNumbers();

    static bool holdsNumber(const QString& text, bool integral);
    static QString message(const QString& caption, const QString& text, bool integral);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Box {
        QLineEdit* edit;
        QString caption;
        bool integral;
    };
    const Box* find(const QObject* edit) const;
    bool check(const Box& box);

    QList<Box> m_boxes;
    bool m_telling = false;
};
