#pragma once
#include <QPlainTextEdit>

class QLabel;

// A message text limited in CP949 bytes, with its counter label ("12/80 Byte"). A change that takes the
// text past the limit is cut back to the limit (never inside a Hangul syllable) with
// "더 이상 입력 할 수 없습니다." and the caret at the end. A character CP949 cannot hold is refused.
class ByteLimitedText : public QPlainTextEdit {
    Q_OBJECT
public:
    ByteLimitedText(int limitBytes, const QString& limitText, QLabel* counter, QWidget* parent = nullptr);
    int limit() const { return m_limit; }
    int bytes() const;
    // Appends the text when the result still fits; false (and nothing changes) otherwise.
    bool appendIfFits(const QString& text);

    static constexpr const char* TooLong = "더 이상 입력 할 수 없습니다.";

private:
    void changed();

    int m_limit;
    QString m_limitText;
    QLabel* m_counter;
    bool m_cutting = false;
};
