#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The greeting window: a frameless picture with the two lines of the greeting on a white strip at its
// bottom. "닫기", a click on the picture, Enter or Esc close it.
class TFrmMessage : public QDialog {
    Q_OBJECT
public:
    TFrmMessage(const QString& firstLine, const QString& secondLine, QWidget* parent = nullptr);

    // The greeting check before a sale or service: shows the window when the current customer's
    // birthday or anniversary is near. Fits the customer workspace's greeting hook.
    static void greet(QWidget* owner);

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* btnClose;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
