/*
 * Checks that CodePage gives decomposed Hangul the same byte length, cut and CP949 bytes as the
 * composed text in each row, which the test decomposes itself before the calls.
 */
#include "platform/CodePage.h"

#include <QtTest>

// Decomposed Hangul (NFD) is measured and cut as the composed syllables it stands for.
class TestCodePage : public QObject {
    Q_OBJECT
private slots:
    void decomposedTextIsCountedAndCutComposed_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("cut");
        QTest::newRow("fits") << QStringLiteral("김철수") << 6 << 6 << QStringLiteral("김철수");
        QTest::newRow("cut at a syllable")
            << QStringLiteral("한국 02-555-1234") << 15 << 16 << QStringLiteral("한국 02-555-123");
        // Three syllables take 6 bytes. A limit of 5 would split the third, so the cut falls back
        // to 4 bytes.
        QTest::newRow("odd limit before a syllable")
            << QStringLiteral("각난닫") << 5 << 6 << QStringLiteral("각난");
        QTest::newRow("plain ASCII") << QStringLiteral("02-555-1234") << 6 << 11 << QStringLiteral("02-555");
    }
    void decomposedTextIsCountedAndCutComposed() {
        QFETCH(QString, text);
        QFETCH(int, maxBytes);
        QFETCH(int, bytes);
        QFETCH(QString, cut);
        const QString nfd = text.normalized(QString::NormalizationForm_D);
        QCOMPARE(CodePage::byteLength(nfd), bytes);
        // The cut comes back composed, so it is compared with composed text although the input was
        // decomposed.
        QCOMPARE(CodePage::cut(nfd, maxBytes), cut);
        QCOMPARE(CodePage::toCp949(nfd), CodePage::toCp949(text));
        QCOMPARE(CodePage::composed(nfd), text);
    }
};

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_CodePage.moc"
