/*
 * Checks the common text helpers against tables of inputs and expected results: weekday names,
 * removing, copying and finding text, date texts, resident numbers and the conversion to Johab.
 * Copying and finding count CP949 bytes from 1, so a Hangul syllable takes two positions. Two
 * local helpers work out Johab codes and check digits on their own, giving expected values that do
 * not come from the code under test. The resident number tests set the shared Clock first, because
 * the age depends on it, and cleanup() resets it afterwards.
 */
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/CommonFunctions.h"

#include <QtTest>

namespace {
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Johab code of a precomposed syllable worked out from its jamo (5 bits each for the initial,
// the vowel and the final), independent of any code table.
QByteArray composedJohab(char16_t syllable) {
    // Johab's vowel codes are not consecutive: 8, 9, 16, 17, 24 and 25 are left out, so a table
    // maps the vowel's index to its code.
    static const int vowels[21] = {3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                                   18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
    // Unicode orders the syllables by initial, then vowel, then final, with 21 * 28 = 588 per
    // initial. For 힝 (U+D79D) the index is 11165, giving initial 18, vowel 20 and final 21. The
    // codes become 20, 29 and 23, which pack into D3 B7, the value in the toJohab table.
    const int index = syllable - 0xAC00;
    const int initial = index / (21 * 28) + 2;
    const int vowel = vowels[(index / 28) % 21];
    const int tail = index % 28;
    // Tail 0 means no final and gets code 1. Tail 16 gives 17 and tail 17 gives 19.
    const int finalCode = tail <= 16 ? tail + 1 : tail + 2; // Johab skips final code 18
    const int code = 0x8000 | initial << 10 | vowel << 5 | finalCode;
    QByteArray bytes;
    // The high byte goes first, as in the byte strings of the tables below.
    bytes.append(char(code >> 8)).append(char(code & 0xFF));
    return bytes;
}

// A resident number with its correct check digit: first six digits, sex digit and five more.
QString residentNumber(const QString& first12WithHyphen) {
    // The 0 at index 6 stands at the hyphen's place, which the loop skips. The argument must
    // therefore be exactly six digits, a hyphen and six digits.
    static const int weights[] = {2, 3, 4, 5, 6, 7, 0, 8, 9, 2, 3, 4, 5};
    int sum = 0;
    for (int i = 0; i < 13; ++i)
        if (i != 6)
            sum += weights[i] * (first12WithHyphen.at(i).unicode() - u'0');
    // The outer % 10 brings the two-digit results back to one digit: a remainder of 0 gives 11 and
    // so 1, a remainder of 1 gives 10 and so 0.
    return first12WithHyphen + QString::number((11 - sum % 11) % 10);
}
} // namespace

class TestCommonFunctions : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, even when a check ended it
    // early, so a fixed time does not leak into the next one.
    void cleanup() { Clock::reset(); }

    void weekdayName_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("name");
        const char* names[] = {"일", "월", "화", "수", "목", "금", "토"};
        // 4 January 2004 was a Sunday, so i counts from Sunday in step with the names.
        for (int i = 0; i < 7; ++i)
            QTest::addRow("2004-01-%02d", 4 + i) << QDate(2004, 1, 4 + i) << s(names[i]);
        QTest::newRow("leap day") << QDate(2024, 2, 29) << s("목");
        QTest::newRow("invalid") << QDate() << QString();
    }
    void weekdayName() {
        QFETCH(QDate, date);
        QFETCH(QString, name);
        QCOMPARE(WeekdayName(date), name);
    }

    void strRemoveAll() {
        QCOMPARE(StrRemoveAll(s("-1,234,567"), s(",")), s("-1234567"));
        QCOMPARE(StrRemoveAll(s("2004-01-04"), s("-")), s("20040104"));
        QCOMPARE(StrRemoveAll(s(" 800101 - 1234560 "), s(" ")), s("800101-1234560"));
        QCOMPARE(StrRemoveAll(s("가나가다"), s("가")), s("나다"));
        // An empty part removes nothing.
        QCOMPARE(StrRemoveAll(s("abc"), QString()), s("abc"));
    }

    void strCopySafe_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("result");
        // The rows fix three rules. A start outside the text is clamped to its first or last byte,
        // a range that runs past the end gives nothing instead of a shorter piece, and half a
        // syllable at either edge is dropped. An expected QString() also matches an empty string
        // that is not null.
        QTest::newRow("middle") << s("abcdef") << 2 << 3 << s("bcd");
        QTest::newRow("to the end") << s("abcdef") << 4 << 3 << s("def");
        // Bytes 4 to 7 are asked for and the text has six. The row above stops exactly at byte 6
        // and is still served.
        QTest::newRow("past the end is empty") << s("abcdef") << 4 << 4 << QString();
        QTest::newRow("from 0 clamps to 1") << s("abcdef") << 0 << 2 << s("ab");
        QTest::newRow("negative from clamps to 1") << s("abcdef") << -5 << 2 << s("ab");
        QTest::newRow("from beyond clamps to last") << s("abcdef") << 10 << 1 << s("f");
        // The start is clamped to 6, so two bytes would end at 7, past the end. One byte, as in
        // the row above, still fits.
        QTest::newRow("from beyond, two bytes") << s("abcdef") << 10 << 2 << QString();
        QTest::newRow("count 0") << s("abcdef") << 2 << 0 << QString();
        QTest::newRow("negative count") << s("abcdef") << 2 << -1 << QString();
        QTest::newRow("empty text") << QString() << 1 << 0 << QString();
        // 2 + 2147483647 exceeds an int, so an end position computed in int would overflow. The
        // expected answer is the same as for other ranges past the end.
        QTest::newRow("huge count") << s("abc") << 2 << 2147483647 << QString();
        // "가나다" is six bytes: 가 = 1-2, 나 = 3-4, 다 = 5-6.
        QTest::newRow("whole syllable") << s("가나다") << 3 << 2 << s("나");
        QTest::newRow("all bytes") << s("가나다") << 1 << 6 << s("가나다");
        QTest::newRow("end splits a syllable") << s("가나다") << 1 << 3 << s("가");
        // Bytes 2 to 4 are the second half of 가 and all of 나, so just 나 remains.
        QTest::newRow("start splits a syllable") << s("가나다") << 2 << 3 << s("나");
        QTest::newRow("both ends split") << s("가나다") << 2 << 4 << s("나");
        // Bytes 2 and 3 are the end of 가 and the start of 나. Joined they would form a character
        // that is not in the text, so nothing is returned.
        QTest::newRow("only halves") << s("가나다") << 2 << 2 << QString();
        QTest::newRow("past the end in bytes") << s("가나다") << 5 << 3 << QString();
        // "a가b": a = 1, 가 = 2-3, b = 4.
        QTest::newRow("mixed") << s("a가b") << 2 << 2 << s("가");
        QTest::newRow("mixed, trail and b") << s("a가b") << 3 << 2 << s("b");
        QTest::newRow("extended Hangul") << s("똠햏x") << 3 << 3 << s("햏x");
    }
    void strCopySafe() {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, count);
        QFETCH(QString, result);
        QCOMPARE(StrCopySafe(text, from, count), result);
        // Dropping halves may shorten the result but must not let it exceed count bytes. std::max
        // turns a negative count into a limit of 0.
        QVERIFY(CodePage::byteLength(StrCopySafe(text, from, count)) <= std::max(count, 0));
    }

    void strFindNth_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("position");
        // Positions start at 1, which leaves 0 free to mean "not found". It is also the answer for
        // an n below 1 and for an empty part.
        QTest::newRow("first") << s("a,b,c") << s(",") << 1 << 2;
        QTest::newRow("second") << s("a,b,c") << s(",") << 2 << 4;
        QTest::newRow("too large n") << s("a,b,c") << s(",") << 3 << 0;
        QTest::newRow("n zero") << s("a,b,c") << s(",") << 0 << 0;
        QTest::newRow("negative n") << s("a,b,c") << s(",") << -1 << 0;
        QTest::newRow("empty part") << s("a,b,c") << QString() << 1 << 0;
        QTest::newRow("not present") << s("abc") << s("x") << 1 << 0;
        QTest::newRow("at the start") << s(",a") << s(",") << 1 << 1;
        // Byte positions: 가 = 1-2, "," = 3, 나 = 4-5, "," = 6.
        QTest::newRow("after Hangul") << s("가,나,다") << s(",") << 2 << 6;
        // The syllables start at bytes 1, 3, 5 and 7, so the second 나 is at 7, not at character 4.
        QTest::newRow("Hangul part") << s("가나가나") << s("나") << 2 << 7;
        // The search resumes behind a match: the first is at 1 and the next at 3. Overlapping
        // matches would give 2.
        QTest::newRow("without overlap") << s("aaaa") << s("aa") << 2 << 3;
        QTest::newRow("without overlap, too few") << s("aaa") << s("aa") << 2 << 0;
    }
    void strFindNth() {
        QFETCH(QString, text);
        QFETCH(QString, part);
        QFETCH(int, n);
        QFETCH(int, position);
        QCOMPARE(StrFindNth(text, part, n), position);
    }

    void isDateText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("date");
        QTest::newRow("date") << s("2004-01-04") << true;
        QTest::newRow("leap day") << s("2004-02-29") << true;
        QTest::newRow("surrounding blanks") << s("  2004-01-04 ") << true;
        // With its blanks removed this is a full date. The later row "2004-0 -04" shrinks to
        // 2004-0-04, whose month has one digit, and is refused.
        QTest::newRow("inner blank") << s("2004- 01-04") << true;
        QTest::newRow("empty mask") << s("    -  -") << false;
        QTest::newRow("empty mask, full width") << s("    -  -  ") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("half typed") << s("2004-01-  ") << false;
        QTest::newRow("blank inside a number") << s("2004-0 -04") << false;
        QTest::newRow("short parts") << s("2004-1-4") << false;
        QTest::newRow("no such day") << s("2003-02-29") << false;
        QTest::newRow("month 13") << s("2004-13-01") << false;
        QTest::newRow("slashes") << s("2004/01/04") << false;
        QTest::newRow("trailing text") << s("2004-01-04x") << false;
        // QDate has no year 0, so the text has the right form but names no date.
        QTest::newRow("year 0") << s("0000-01-01") << false;
    }
    void isDateText() {
        QFETCH(QString, text);
        QFETCH(bool, date);
        QCOMPARE(IsDateText(text), date);
    }

    void residentNumberValid_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<int>("age");
        // Worked by hand: weights 2..9,2..5 over 8,0,0,1,0,1,1,2,3,4,5,6 give 122; (11 - 1) mod 10 = 0.
        QTest::newRow("1900s man, by hand") << s("800101-1234560") << s("남") << s("1980-01-01") << 45;
        // 0,4,0,2,2,9,4,1,2,3,4,5 give 192; 11 - 5 = 6.
        QTest::newRow("2000s woman, by hand") << s("040229-4123456") << s("여") << s("2004-02-29") << 21;
        // The seventh digit sets both century and sex: 1 and 2 belong to the 1900s, 3 and 4 to the
        // 2000s, odd for a man and even for a woman.
        QTest::newRow("1900s woman") << residentNumber(s("751231-277777")) << s("여") << s("1975-12-31")
                                     << 50;
        QTest::newRow("2000s man") << residentNumber(s("100315-309876")) << s("남") << s("2010-03-15") << 15;
        QTest::newRow("born this year")
            << residentNumber(s("240601-400000")) << s("여") << s("2024-06-01") << 1;
        QTest::newRow("blanks removed") << s(" 800101 - 1234560 ") << s("남") << s("1980-01-01") << 45;
        // The seventh character may be anything, here an x. Its place counts, because the sex
        // digit is expected right after it.
        QTest::newRow("hyphen not examined") << s("800101x1234560") << s("남") << s("1980-01-01") << 45;
    }
    void residentNumberValid() {
        QFETCH(QString, number);
        QFETCH(QString, sex);
        QFETCH(QString, birthDate);
        QFETCH(int, age);
        // Ages are the difference in years plus one, whatever the birthday: with 2024, 1980 gives
        // 45, and someone born on the clock's own day is 1. Without a fixed clock the expected
        // ages would go stale each January.
        Clock::setNow(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
        const ResidentNumberInfo info = CheckResidentNumber(number);
        QVERIFY(info.valid);
        QCOMPARE(info.sex, sex);
        QCOMPARE(info.birthDate, birthDate);
        QCOMPARE(info.age, age);
    }

    void residentNumberInvalid_data() {
        QTest::addColumn<QString>("number");
        // The correct check digit is 0, so 1 to 9 are all wrong. left(13) keeps everything in
        // front of it.
        const QString good = s("800101-1234560");
        for (int wrong = 1; wrong <= 9; ++wrong)
            QTest::addRow("check digit %d", wrong) << good.left(13) + QString::number(wrong);
        QTest::newRow("letter") << s("80010a-1234560");
        QTest::newRow("letter at the end") << s("800101-123456a");
        QTest::newRow("13 characters") << s("800101-123456");
        QTest::newRow("13 digits, no hyphen") << s("8001011234560");
        QTest::newRow("15 characters") << s("800101-12345600");
        QTest::newRow("empty") << QString();
        // From here to the February row residentNumber() supplies a matching check digit, so the
        // refusal can only come from the seventh digit or the date.
        QTest::newRow("seventh digit 5") << residentNumber(s("800101-523456"));
        QTest::newRow("seventh digit 0") << residentNumber(s("800101-023456"));
        QTest::newRow("seventh digit 9") << residentNumber(s("800101-923456"));
        QTest::newRow("no such date") << residentNumber(s("801301-123456"));
        // Seventh digit 4 places the birth in 2003, which was no leap year.
        QTest::newRow("no 29 February") << residentNumber(s("030229-423456"));
        // The length is right, and Unicode calls the full-width character a digit. Only the ASCII
        // digits may pass.
        QTest::newRow("full-width digit") << s("80010１-1234560");
    }
    void residentNumberInvalid() {
        QFETCH(QString, number);
        Clock::setNow(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
        const ResidentNumberInfo info = CheckResidentNumber(number);
        QVERIFY(!info.valid);
        // A refused number must leave no partial result, even where the date or the sex could have
        // been read.
        QCOMPARE(info.age, 0);
        QCOMPARE(info.birthDate, QString());
        QCOMPARE(info.sex, QString());
    }

    void residentNumberAgeFollowsTheClock() {
        Clock::setNow(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
        // 2030 - 2004 + 1 = 27, already on 1 January and before the birthday.
        QCOMPARE(CheckResidentNumber(s("040229-4123456")).age, 27);
    }

    void toJohab_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Latin and digits") << s("Abc 123-xyz") << QByteArray("Abc 123-xyz");
        QTest::newRow("가") << s("가") << QByteArray("\x88\x61");
        QTest::newRow("힝, last of KS X 1001") << s("힝") << QByteArray("\xd3\xb7");
        QTest::newRow("똠, extended") << s("똠") << QByteArray("\x99\xb1");
        QTest::newRow("햏, extended, trail below A1") << s("햏") << QByteArray("\xd0\x9d");
        QTest::newRow("갂, lead 81") << s("갂") << QByteArray("\x88\x63");
        QTest::newRow("※ symbol") << s("※") << QByteArray("\xa1\xd8");
        QTest::newRow("① symbol") << s("①") << QByteArray("\xa8\xe7");
        QTest::newRow("ㄱ jamo stays a symbol") << s("ㄱ") << QByteArray("\xa4\xa1");
        // A character without a Johab counterpart becomes as many blanks as it had CP949 bytes, so
        // what follows keeps its column.
        QTest::newRow("韓 Hanja") << s("韓") << QByteArray("  ");
        // CP949 itself has no code for this letter. It arrives as a single "?", so one byte
        // remains, not two.
        QTest::newRow("not in CP949") << s("กx") << QByteArray("?x");
        // 갂 is 81 41 and 걾 is 81 A1: the lead byte must take its trail with it.
        QTest::newRow("pairing after lead 81") << s("갂가") << QByteArray("\x88\x63\x88\x61");
        QTest::newRow("pairing, trail above A0") << s("걾가") << QByteArray("\x88\xef\x88\x61");
        // The digit 1 is written as \x31 because a plain 1 after \xb1 would be read as part of
        // that escape.
        QTest::newRow("mixed") << s("A똠1※韓가 ") << QByteArray("A\x99\xb1\x31\xa1\xd8  \x88\x61 ");
    }
    void toJohab() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const QByteArray johab = ToJohab(text);
        // Comparing hex text makes a mismatch readable in the test's output.
        QCOMPARE(johab.toHex(' '), bytes.toHex(' '));
        // Johab output must be as long as the CP949 text, byte for byte, or positions counted in
        // one would not fit the other.
        QCOMPARE(johab.size(), CodePage::toCp949(text).size());
    }

    void toJohabCoversEverySyllable() {
        QString all;
        QByteArray expected;
        // All 11172 precomposed syllables go through in a single call, so a lead byte paired
        // wrongly would also spoil the pairs behind it.
        for (char16_t c = 0xAC00; c <= 0xD7A3; ++c) {
            all.append(QChar(c));
            expected.append(composedJohab(c));
        }
        const QByteArray johab = ToJohab(all);
        QCOMPARE(johab.size(), expected.size());
        // Each syllable is two bytes, so byte i belongs to character i / 2. QFAIL leaves the test
        // at the first mismatch and names the syllable.
        for (qsizetype i = 0; i < johab.size(); i += 2)
            if (johab.mid(i, 2) != expected.mid(i, 2))
                QFAIL(qPrintable(QStringLiteral("%1 gives %2, not %3")
                                     .arg(all.at(i / 2))
                                     .arg(QString::fromLatin1(johab.mid(i, 2).toHex()),
                                          QString::fromLatin1(expected.mid(i, 2).toHex()))));
    }

    void cp949BytesWithoutJohab_data() {
        QTest::addColumn<QByteArray>("cp949");
        QTest::addColumn<QByteArray>("johab");
        // These rows pass raw bytes straight to Cp949ToJohab, which lets them hold broken pairs
        // that encoded text would not contain.
        QTest::newRow("user-defined row C9") << QByteArray("\xc9\xa1x") << QByteArray("  x");
        QTest::newRow("user-defined row FE") << QByteArray("\xfe\xfe") << QByteArray("  ");
        QTest::newRow("beyond the last syllable") << QByteArray("\xc6\x53") << QByteArray("  ");
        QTest::newRow("lead C7 below A1") << QByteArray("\xc7\x41") << QByteArray("  ");
        QTest::newRow("cut-off lead byte") << QByteArray("a\xb0") << QByteArray("a ");
        // A blank cannot be a trail byte. The lead alone turns into a blank, and the real blank
        // and the "a" stay.
        QTest::newRow("lead before a blank") << QByteArray("\xb0 a") << QByteArray("  a");
        // FF does not start a pair, so it becomes one blank and the next byte is kept.
        QTest::newRow("byte FF") << QByteArray("\xff\x61") << QByteArray(" a");
        QTest::newRow("byte 80") << QByteArray("\x80\x61") << QByteArray("\x80\x61");
    }
    void cp949BytesWithoutJohab() {
        QFETCH(QByteArray, cp949);
        QFETCH(QByteArray, johab);
        QCOMPARE(Cp949ToJohab(cp949).toHex(' '), johab.toHex(' '));
    }

    // The characters CP949 cannot hold, each once in order, and how many a conversion wrote as "?".
    void charactersCp949CannotHold_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unheld");
        QTest::addColumn<int>("replaced");
        QTest::newRow("Hangul, ASCII and CP949's symbols")
            << QStringLiteral("가a♥☎『』※ㆀ＼") << QString() << 0;
        QTest::newRow("emoji") << QStringLiteral("축하\U0001F389해요") << QStringLiteral("\U0001F389") << 1;
        // The first emoji occurs twice: three characters are replaced, while the list of unheld
        // ones names two.
        QTest::newRow("repeated, then another") << QStringLiteral("\U0001F600x\U0001F600\U0001F436")
                                                << QStringLiteral("\U0001F600\U0001F436") << 3;
        QTest::newRow("a symbol outside CP949") << QStringLiteral("♫ 노래") << QStringLiteral("♫") << 1;
        QTest::newRow("empty") << QString() << QString() << 0;
    }
    void charactersCp949CannotHold() {
        QFETCH(QString, text);
        QFETCH(QString, unheld);
        QFETCH(int, replaced);
        QCOMPARE(CodePage::unheld(text), unheld);
        // Starting at -1 makes the rows that expect 0 fail if toCp949 does not set the count.
        int count = -1;
        const QByteArray bytes = CodePage::toCp949(text, &count);
        QCOMPARE(count, replaced);
        QCOMPARE(bytes, CodePage::toCp949(text));
        // toUcs4 joins surrogate pairs, so an emoji is asked about as one code point and not as
        // two halves.
        for (const char32_t cp : unheld.toUcs4())
            QVERIFY(!CodePage::holds(cp));
        QCOMPARE(
            CodePage::refusal(QStringLiteral("\U0001F389♫")),
            QStringLiteral("\"\U0001F389\"(U+1F389), \"♫\"(U+266B) 문자는 한글 코드(CP949)에 없어 입력할 수 "
                           "없습니다."));
    }
};

QTEST_MAIN(TestCommonFunctions)
#include "tst_CommonFunctions.moc"
