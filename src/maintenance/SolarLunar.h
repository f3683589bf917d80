#pragma once
#include "maintenance/LunarCalc.h"

#include <QObject>
#include <QString>

// One day held in both calendars, with its weekday, lunar mansion, sexagenary names, solar terms and
// moon phases. Every write of a date recomputes all properties at once, so they always describe one day
// (the names, terms and moons, which need the astronomy, are worked out for that day when first read).
// Writing a date text of ten characters whose year, month or day is not a number throws ConversionError;
// the written text is kept, everything else stays as it was.
class TSolarLunar : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString SolarDate READ SolarDate WRITE setSolarDate)
    Q_PROPERTY(QString WeekDayStr READ WeekDayStr)
    Q_PROPERTY(QString S28DayStr READ S28DayStr)
    Q_PROPERTY(QString LunarDate READ LunarDate WRITE setLunarDate)
    Q_PROPERTY(bool IntercalaryMoon READ IntercalaryMoon WRITE setIntercalaryMoon)
    Q_PROPERTY(bool LargeMonthBool READ LargeMonthBool)
    Q_PROPERTY(QString zStr1 READ zStr1)
    Q_PROPERTY(QString zStr2 READ zStr2)
    Q_PROPERTY(QString zStr3 READ zStr3)
    Q_PROPERTY(QString zStr4 READ zStr4)
    Q_PROPERTY(QString zStr5 READ zStr5)
    Q_PROPERTY(QString zStr6 READ zStr6)
    Q_PROPERTY(QString zStr7 READ zStr7)

public:
    // Starts on today's date.
    explicit TSolarLunar(QObject* parent = nullptr);

    // The values the owning screens are designed with: solar 2004-02-12, lunar 2004-01-22, no leap month.
    void loadDesignValues();

    QString SolarDate() const { return m_solarDate; }
    QString WeekDayStr() const { return m_weekDayStr; }
    QString S28DayStr() const { return m_s28DayStr; }
    QString LunarDate() const { return m_lunarDate; }
    bool IntercalaryMoon() const { return m_intercalaryMoon; }
    bool LargeMonthBool() const { return m_largeMonthBool; }
    QString zStr1() const { return names(0); }
    QString zStr2() const { return names(1); }
    QString zStr3() const { return names(2); }
    QString zStr4() const { return names(3); }
    QString zStr5() const { return names(4); }
    QString zStr6() const { return names(5); }
    QString zStr7() const { return names(6); }

    // A text whose length is not 10 empties LunarDate and leaves SolarDate as it was.
    void setSolarDate(const QString& text);
    // Converts with the current IntercalaryMoon asking for the leap month; a text whose length is not 10
    // empties SolarDate and leaves LunarDate as it was.
    void setLunarDate(const QString& text);
    // Asks for the regular or the leap month explicitly, whatever an earlier conversion left in the flag.
    void setLunarDate(const QString& text, bool intercalary);
    void setIntercalaryMoon(bool intercalary);

signals:
    // After every recomputation.
    void OnChange();

private:
    void recompute(const LunarCalc::Date& solar);
    // The sexagenary names, terms and moons take the astronomy: worked out when first read.
    const QString& names(int index) const;
    void computeNames() const;

    QString m_solarDate;
    QString m_weekDayStr;
    QString m_s28DayStr;
    QString m_lunarDate;
    bool m_intercalaryMoon = false;
    bool m_largeMonthBool = false;
    LunarCalc::Date m_day;
    mutable bool m_namesDone = false;
    mutable QString m_zStr[7];
};
