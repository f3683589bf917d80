/*
 * Runs PageBreaking::place on small lists of bands and checks the page, top and header flag it
 * gives each one, then the page count derived from those placements. A band is a height with two
 * flags: keep it with the next band, and treat it as a list row that needs the column header above
 * it. Expected placements are written as short strings, and both sides are compared in that form.
 */
#include "platform/PageBreaking.h"

#include <QtTest>

using PageBreaking::Band;
using PageBreaking::Placement;

// QtTest stores column values in QVariant, which needs these types declared.
Q_DECLARE_METATYPE(QList<Band>)
Q_DECLARE_METATYPE(QList<Placement>)

namespace {
// "p:top" or "p:top:h": page, top in the body, h when the column header is placed above the band.
QList<Placement> expect(const QStringList& spots) {
    // "1:10:h" becomes page 1, top 10, header above. Only the presence of a third part counts, not
    // its text.
    QList<Placement> out;
    for (const QString& spot : spots) {
        const QStringList parts = spot.split(QLatin1Char(':'));
        out << Placement{parts.at(0).toInt(), parts.at(1).toDouble(), parts.size() > 2};
    }
    return out;
}

// Writes placements in the form that expect reads, so a failed comparison shows both layouts in
// full.
QString describe(const QList<Placement>& placements) {
    QStringList spots;
    for (const Placement& p : placements)
        spots << QStringLiteral("%1:%2%3").arg(p.page).arg(p.top).arg(p.headerBefore ? ":h" : "");
    return spots.join(QLatin1Char(' '));
}

// These four makers cover the combinations of the two flags: the first is keep with next, the
// second is list row.
Band plain(double height) {
    return Band{height, false, false};
}
Band kept(double height) {
    return Band{height, true, false};
}
Band row(double height) {
    return Band{height, false, true};
}
Band groupHead(double height) {
    return Band{height, true, true};
}
} // namespace

class TestPageBreaking : public QObject {
    Q_OBJECT
private slots:
    // Pages 100 mm high, a 10 mm column header.
    void placesBands_data() {
        QTest::addColumn<QList<Band>>("bands");
        QTest::addColumn<QStringList>("spots");
        QTest::addColumn<int>("pages");

        QTest::newRow("nothing prints one empty page") << QList<Band>{} << QStringList{} << 1;
        QTest::newRow("bands stack on one page")
            << QList<Band>{plain(30), plain(30), plain(40)} << QStringList{"0:0", "0:30", "0:60"} << 1;
        // 60 + 41 = 101 is past the 100 mm page.
        QTest::newRow("a band that does not fit starts the next page")
            << QList<Band>{plain(60), plain(41)} << QStringList{"0:0", "1:0"} << 2;
        // 60 + 40.005 overshoots by 0.005 mm, which is tolerated so that rounding in measured
        // heights cannot force a break.
        QTest::newRow("rounding within the slack stays")
            << QList<Band>{plain(60), plain(40.005)} << QStringList{"0:0", "0:60"} << 1;
        QTest::newRow("a band taller than a page starts a page of its own")
            << QList<Band>{plain(20), plain(150), plain(10)} << QStringList{"0:0", "1:0", "2:0"} << 3;
        // Here 90 mm are left and the band stays; in the case above 80 mm were left and it moved.
        // Though 150 mm tall, it counts as one page.
        QTest::newRow("a band taller than a page stays where a page's worth still fits")
            << QList<Band>{plain(10), plain(150)} << QStringList{"0:0", "0:10"} << 1;
        // The kept band would fit at 70, but 70 + 10 + 25 = 105, so both move.
        QTest::newRow("a kept band moves with the next")
            << QList<Band>{plain(70), kept(10), plain(25)} << QStringList{"0:0", "1:0", "1:10"} << 2;
        // The chain of 50 + 50 + 50 can't fit a page. It starts on a new one, and after its first
        // band the remaining 100 mm no longer fit below 50, so they take the next page.
        QTest::newRow("a chain taller than a page breaks where the rest no longer fits")
            << QList<Band>{plain(20), kept(50), kept(50), plain(50)}
            << QStringList{"0:0", "1:0", "2:0", "2:50"} << 3;
        QTest::newRow("the column header goes above the first row")
            << QList<Band>{plain(20), row(10), row(10)} << QStringList{"0:0", "0:30:h", "0:40"} << 1;
        // The header takes 0 to 10 and two rows end at 90. The third would end at 130, so it moves
        // and starts below a repeated header.
        QTest::newRow("the column header repeats on the page the list runs over")
            << QList<Band>{row(40), row(40), row(40)} << QStringList{"0:10:h", "0:50", "1:10:h"} << 2;
        // 85 + 10 alone would fit; with the header it comes to 105.
        QTest::newRow("the header counts when a row decides its page")
            << QList<Band>{plain(85), row(10)} << QStringList{"0:0", "1:10:h"} << 2;
        // The rows end at 80, and header plus first row need 25. The group header counts as a row
        // itself, so the column header goes above it.
        QTest::newRow("a group header stays with its first row")
            << QList<Band>{row(40), row(30), groupHead(10), row(15)}
            << QStringList{"0:10:h", "0:50", "1:10:h", "1:20"} << 2;
        QTest::newRow("bands after the list need no header")
            << QList<Band>{row(40), plain(55)} << QStringList{"0:10:h", "1:0"} << 2;
    }
    void placesBands() {
        QFETCH(QList<Band>, bands);
        QFETCH(QStringList, spots);
        QFETCH(int, pages);
        const QList<Placement> placed = PageBreaking::place(bands, 100, 10);
        QCOMPARE(describe(placed), describe(expect(spots)));
        QCOMPARE(PageBreaking::pageCount(placed), pages);
    }
};

QTEST_GUILESS_MAIN(TestPageBreaking)
#include "tst_PageBreaking.moc"
