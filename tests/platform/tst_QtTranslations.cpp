/*
 * Checks that Qt's built-in texts turn Korean once QtTranslations::install has run on the
 * application object. The slots run in declaration order and an installed translator stays with
 * qApp, so the English check has to come first. The later tests call install again themselves,
 * which lets them be run singly and relies on a repeated call succeeding without adding a
 * translator. Texts are checked by direct lookup and on the buttons of a real file dialog.
 */
#include "platform/QtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

// Qt's own dialogs speak Korean once the program has installed Qt's Korean catalogues, on a desktop set to
// any language (the tests run in the C locale).
class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void beforeInstallingQtSpeaksEnglish() {
        QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Open"));
    }

    void installsTheKoreanCatalogueOnce() {
        QString error;
        QVERIFY2(QtTranslations::install(*qApp, &error), qPrintable(error));
        QVERIFY(QtTranslations::install(*qApp));
        // The translator is a child of the application; a second install that loaded another one
        // would make this 2.
        QCOMPARE(qApp->findChildren<QTranslator*>().size(), 1);
        QCOMPARE(qApp->findChildren<QTranslator*>().constFirst()->language(), QStringLiteral("ko"));
    }

    void standardTextsAreKorean_data() {
        // translate() takes char pointers, so context and source are byte arrays. A bare literal
        // is stored as a QString, which suits only the third column.
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("korean");
        QTest::newRow("file open") << QByteArray("QFileDialog") << QByteArray("&Open") << "열기(&O)";
        QTest::newRow("file save") << QByteArray("QFileDialog") << QByteArray("&Save") << "저장(&S)";
        QTest::newRow("file name") << QByteArray("QFileDialog") << QByteArray("File &name:")
                                   << "파일 이름(&N):";
        QTest::newRow("print") << QByteArray("QPrintDialog") << QByteArray("&Print") << "인쇄(&P)";
        QTest::newRow("preview") << QByteArray("QPrintPreviewDialog") << QByteArray("Print Preview")
                                 << "인쇄 미리 보기";
        QTest::newRow("page setup") << QByteArray("QPrintPreviewDialog") << QByteArray("Page setup")
                                    << "쪽 설정";
        QTest::newRow("cancel") << QByteArray("QPlatformTheme") << QByteArray("Cancel") << "취소";
    }
    void standardTextsAreKorean() {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, source);
        QFETCH(QString, korean);
        QVERIFY(QtTranslations::install(*qApp));
        QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), korean);
    }

    void fileDialogIsKorean() {
        QVERIFY(QtTranslations::install(*qApp));
        QFileDialog dialog(nullptr, QStringLiteral("텍스트 파일 만들기"));
        // A native dialog has no Qt child widgets, so the button box could not be found without
        // this option.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("취소"));
        QCOMPARE(buttons->button(QDialogButtonBox::Save)->text(), QStringLiteral("저장(&S)"));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_QtTranslations.moc"
