#pragma once
#include <QWidget>

class QLabel;

// The borderless picture shown while the database is made ready.
class TFrmSplash : public QWidget {
    Q_OBJECT
public:
    static constexpr int FormWidth = 375;
    static constexpr int FormHeight = 250;

    explicit TFrmSplash(QWidget* parent = nullptr);
    // Shows the window centred on the screen and paints it before returning.
    void showNow();
    // True when pic/splash.jpg of the program directory is shown instead of the built-in picture.
    bool showsShopPicture() const { return m_shopPicture; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();

    QLabel* m_picture;
    bool m_shopPicture = false;
};
