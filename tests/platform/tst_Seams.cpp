/*
 * Tests the points where the program meets its surroundings and where other tests put in a
 * substitute: message boxes, the clock, modal dialogs, the program directory and the Korean code
 * pages. Substitutes such as the fixed time, the modal interceptor and the environment variables
 * hold for the whole process. The tests therefore set them, check the effect and put them back, so
 * that the next test starts from the normal state.
 */
#include "forms/Modal.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/ProgramDir.h"
#include "platform/Prompter.h"
#include "support/ScriptedPrompter.h"

#include <QTemporaryDir>
#include <QtTest>

class TestSeams : public QObject {
    Q_OBJECT
private slots:
    void scriptedPrompterAnswersInOrderAndRecords() {
        ScriptedPrompter::Installed p;
        // Answers are queued and used up in this order, whichever question comes, so the calls
        // below must follow the same sequence.
        p->yes().no().type(QStringLiteral("서울")).cancelInput();
        Prompter& shown = Prompter::current();
        QVERIFY(shown.confirm(QStringLiteral("삭제할까요?")));
        QVERIFY(!shown.confirm(QStringLiteral("정말?")));
        QCOMPARE(
            shown.input(QStringLiteral("찾기"), QStringLiteral("읍면동을 입력하세요"), QString()).value(),
            QStringLiteral("서울"));
        // Cancelling gives no value at all, which callers can tell from an empty text.
        QVERIFY(!shown.input(QStringLiteral("찾기"), QStringLiteral("다시"), QString()).has_value());
        shown.warning(QStringLiteral("선택된 우편번호가 삭제됩니다.\r\r우편번호를 삭제할까요?"));
        // The record keeps a text as the program passed it, carriage returns included; turning
        // them into line breaks is a separate step.
        QCOMPARE(p->texts(),
                 QStringList({QStringLiteral("삭제할까요?"), QStringLiteral("정말?"),
                              QStringLiteral("읍면동을 입력하세요"), QStringLiteral("다시"),
                              QStringLiteral("선택된 우편번호가 삭제됩니다.\r\r우편번호를 삭제할까요?")}));
        QCOMPARE(p->shown().last().kind, QStringLiteral("warning"));
    }

    void displayTextTurnsCarriageReturnsIntoLineBreaks() {
        // A lone carriage return counts as a line break, but "\r\n" is one break and not two.
        QCOMPARE(Prompter::displayText(QStringLiteral("가\r\r나\r\n다")), QStringLiteral("가\n\n나\n다"));
    }

    void clockCanBeFixed() {
        Clock::setNow(QDateTime(QDate(2004, 2, 12), QTime(9, 30)));
        QCOMPARE(Clock::todayText(), QStringLiteral("2004-02-12"));
        Clock::reset();
        QCOMPARE(Clock::today(), QDate::currentDate());
    }

    void showModalCanBeIntercepted() {
        QDialog dialog;
        int seen = 0;
        // The interceptor gets the dialog itself and its return value becomes the result of
        // showModal, so nobody has to close a window.
        auto old = setModalInterceptor([&seen](QDialog& d) {
            ++seen;
            d.setObjectName(QStringLiteral("driven"));
            return int(QDialog::Accepted);
        });
        QCOMPARE(showModal(dialog), int(QDialog::Accepted));
        QCOMPARE(seen, 1);
        QCOMPARE(dialog.objectName(), QStringLiteral("driven"));
        setModalInterceptor(old);
    }

    void programDirFollowsHomeThenEnvironment() {
        QTemporaryDir root;
        const QString home = root.filePath(QStringLiteral("shop/one"));
        // The first argument is the program's name. The directory two levels down does not exist
        // yet and is created along with its parent.
        QCOMPARE(ProgramDir::init({QStringLiteral("nuvik"), QStringLiteral("--home"), home}), home);
        QVERIFY(QDir(home).exists());
        qputenv("NUVIK_HOME", root.filePath(QStringLiteral("env")).toUtf8());
        QCOMPARE(ProgramDir::init({QStringLiteral("nuvik")}), root.filePath(QStringLiteral("env")));
        QCOMPARE(ProgramDir::filePath(QStringLiteral("Nuvik.ini")),
                 root.filePath(QStringLiteral("env/Nuvik.ini")));
        qunsetenv("NUVIK_HOME");
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("xdg")).toUtf8());
        // NUVIK_HOME is taken as the directory itself, whereas XDG_DATA_HOME is shared by programs
        // and gets "nuvik" appended.
        QCOMPARE(ProgramDir::init({QStringLiteral("nuvik")}), root.filePath(QStringLiteral("xdg/nuvik")));
        qunsetenv("XDG_DATA_HOME");
    }

    void cp949LengthAndCut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("cut");
        QTest::addColumn<int>("length");
        QTest::newRow("latin fits") << "abc" << 5 << "abc" << 3;
        QTest::newRow("hangul exact") << "홍길동" << 6 << "홍길동" << 6;
        // Two syllables take 4 bytes and the third would make 6, over the limit of 5. The length
        // column is that of the uncut text, hence 6.
        QTest::newRow("never splits a syllable") << "홍길동" << 5 << "홍길" << 6;
        QTest::newRow("mixed") << "a가b나" << 4 << "a가b" << 6;
        QTest::newRow("odd limit before hangul") << "a가" << 2 << "a" << 3;
        QTest::newRow("zero") << "가" << 0 << "" << 2;
        QTest::newRow("extended hangul counts two") << "똠방" << 2 << "똠" << 4;
        // The emoji has no place in the code page and counts as one byte, yet it is kept whole,
        // although it takes two UTF-16 units.
        QTest::newRow("unmappable counts one") << "a😀b" << 2 << "a😀" << 3;
    }
    void cp949LengthAndCut() {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, cut);
        QFETCH(int, length);
        QCOMPARE(CodePage::cut(text, limit), cut);
        QCOMPARE(CodePage::byteLength(text), length);
    }

    void cp949RoundTrip() {
        const QString text = QStringLiteral("가나 ABC 똠 ㄱ 韓");
        const QByteArray bytes = CodePage::toCp949(text);
        QCOMPARE(bytes.left(2), QByteArray("\xB0\xA1"));
        QCOMPARE(CodePage::fromCp949(bytes), text);
        // The same syllable is B0 A1 in code page 949 and 88 61 in Johab, so the encoding's name
        // really has to be used.
        QCOMPARE(CodePage::encode(QStringLiteral("가"), "JOHAB"), QByteArray("\x88\x61"));
    }
};

QTEST_MAIN(TestSeams)
#include "tst_Seams.moc"
