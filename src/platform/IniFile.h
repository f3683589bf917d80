#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// A Windows-style ini file (Nuvik.ini, SaleInfo.ini) whose section and key names are kept exactly as
// written, Korean names included. Names are matched without regard to letter case. Reads UTF-8 or CP949
// line by line (a file edited by hand may mix them), writes UTF-8; sections, keys and comment lines the
// program does not know survive a rewrite. A save replaces the file whole or not at all.
class IniFile {
public:
    explicit IniFile(const QString& path);

    const QString& path() const { return m_path; }
    bool exists() const;
    // Reads the file again; a missing file reads as empty.
    void reload();
    // Writes the whole file atomically; false when it cannot be written, and the old file then stays as
    // it was. errorString() tells why.
    bool save() const;
    // save(), and when it fails the user is told in Korean why the settings were not stored.
    bool saveOrTell() const;
    QString errorString() const { return m_error; }
    // The Korean message shown when saving the file at path failed for the given system reason.
    static QString saveFailedMessage(const QString& path, const QString& reason);

    // Tests stand in for a full disk: only this many more bytes fit on it (negative: no limit).
    static void setSpaceLeftForTests(qint64 bytes);

    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback = QString()) const;
    // The value as an integer, or the fallback when it is missing or not a number.
    int intValue(const QString& section, const QString& key, int fallback) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    void setValue(const QString& section, const QString& key, int value) {
        setValue(section, key, QString::number(value));
    }
    void remove(const QString& section, const QString& key);

    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // One value in a file, read and written at once: the common "remember this choice" case.
    static QString read(const QString& path, const QString& section, const QString& key,
                        const QString& fallback = QString());
    static bool write(const QString& path, const QString& section, const QString& key, const QString& value);

private:
    struct Line {
        QString key;  // empty for comments and blank lines
        QString text; // the value, or the whole raw line for comments
    };
    struct Section {
        QString name;
        QList<Line> lines;
    };
    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    static const Line* findLine(const Section& section, const QString& key);

    QString render() const;

    QString m_path;
    mutable QString m_error;
    QList<Line> m_preamble; // lines before the first section
    QList<Section> m_sections;
};
