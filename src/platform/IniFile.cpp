/*
 * Reads, changes and writes ini files while keeping their comments, blank lines and order.
 * reload() splits the file into a preamble and sections of lines; lookups and changes work on that
 * copy in memory, and save() renders it all and replaces the file through AtomicFile. A line
 * without a key is kept as raw text. Section and key names are compared without regard to case,
 * and the first match counts. The static read() and write() load the file anew for each call.
 */
#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/DiskFull.h"
#include "platform/Prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace {
// Bytes writeAll() may still write before it acts as if the disk were full; -1 sets no limit.
// Shared by all IniFile objects.
qint64 g_spaceLeft = -1;

QString systemText(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// One line's bytes: UTF-8 when they are valid UTF-8, else the shop's old code page.
QString decodeLine(const QByteArray& bytes) {
    // Each line is judged by itself, so a file may mix both encodings. save() writes UTF-8
    // throughout, which converts the old lines.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? CodePage::fromCp949(bytes) : text;
}

// Writes every byte into the file; false with the system's reason otherwise.
bool writeAll(AtomicFile& file, const QByteArray& bytes) {
    QByteArray fits = bytes;
    if (g_spaceLeft >= 0 && fits.size() > g_spaceLeft)
        fits.truncate(g_spaceLeft);
    if (!file.write(fits))
        return false;
    g_spaceLeft = g_spaceLeft >= 0 ? g_spaceLeft - fits.size() : g_spaceLeft;
    if (fits.size() != bytes.size()) {
        // Uses the system's own text for a full disk, which DiskFull::saysFull() recognises, so
        // the user gets the same message as for a real one.
        file.fail(systemText(ENOSPC));
        return false;
    }
    return true;
}
} // namespace

IniFile::IniFile(const QString& path) : m_path(path) {
    reload();
}

bool IniFile::exists() const {
    return QFileInfo::exists(m_path);
}

void IniFile::reload() {
    // Unsaved changes are dropped. If the file cannot be opened the object stays empty and lookups
    // give their fallbacks.
    m_preamble.clear();
    m_sections.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    // With a UTF-8 byte order mark left in, a header on the first line would not begin with "["
    // and its section would be missed. It is not written back.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    QList<Line>* target = &m_preamble;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString raw = decodeLine(lines.at(i));
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        if (i == lines.size() - 1 && raw.isEmpty())
            break; // the file's final line break
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // "[SalesInfo]" has 11 characters, of which the 9 between the brackets are the name.
            // Blanks inside the brackets stay part of it.
            m_sections.append({trimmed.mid(1, trimmed.size() - 2), {}});
            // Taken anew after each append, because growing the list may move the sections.
            target = &m_sections.last().lines;
            continue;
        }
        // The first "=" divides the line: "Home = a=b" gives the key "Home" and the text " a=b",
        // leading blank included. An empty key marks a line to be kept as it is: blank, comment,
        // without "=" or with nothing before it.
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || eq < 0 ||
            raw.left(eq).trimmed().isEmpty())
            target->append({QString(), raw});
        else
            target->append({raw.left(eq).trimmed(), raw.mid(eq + 1)});
    }
}

QString IniFile::render() const {
    QString out;
    auto writeLines = [&out](const QList<Line>& lines) {
        for (const Line& line : lines) {
            // Blanks around a key are not restored, and lines end in a bare line feed even if the
            // file had carriage returns.
            out += line.key.isEmpty() ? line.text : line.key + QLatin1Char('=') + line.text;
            out += QLatin1Char('\n');
        }
    };
    writeLines(m_preamble);
    for (const Section& section : m_sections) {
        out += QLatin1Char('[') + section.name + QLatin1String("]\n");
        writeLines(section.lines);
    }
    return out;
}

bool IniFile::save() const {
    m_error.clear();
    // The new text goes to a file of its own and replaces the old one only when every byte is on disk.
    AtomicFile file(m_path);
    // The steps stop at the first failure, so a file that was not fully written is not committed.
    if (!file.open() || !writeAll(file, render().toUtf8()) || !file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}

bool IniFile::saveOrTell() const {
    if (save())
        return true;
    Prompter::current().error(saveFailedMessage(m_path, m_error));
    return false;
}

QString IniFile::saveFailedMessage(const QString& path, const QString& reason) {
    QString text =
        QStringLiteral(
            "설정 파일 %1에 설정을 저장하지 못했습니다.\r이전에 저장된 설정은 그대로 남아 있습니다.")
            .arg(QFileInfo(path).fileName());
    // Only the failure's wording arrives here, not its code, so it is compared with the system's
    // text for each code.
    const auto is = [&reason](std::initializer_list<int> codes) {
        for (int code : codes)
            if (reason.contains(systemText(code), Qt::CaseInsensitive))
                return true;
        return false;
    };
    // Qt words some refusals itself ("Existing file ... is not writable"), so the file is asked too.
    const QFileInfo file(path);
    // For a file that does not exist yet, the folder's permission decides.
    const bool writable = file.exists() ? file.isWritable() : QFileInfo(file.absolutePath()).isWritable();
    // One explanation at most is added, with the full disk asked first. The path and the raw
    // reason follow in every case.
    if (DiskFull::saysFull(reason))
        text += QStringLiteral("\r\r") + DiskFull::message(file.absolutePath());
    else if (is({EROFS, EACCES, EPERM}) || !writable)
        text += QStringLiteral(
            "\r\r폴더가 읽기 전용이거나 쓸 권한이 없습니다. 프로그램 폴더의 권한을 확인하세요.");
    return text + QStringLiteral("\r\r") + path + QStringLiteral("\r") + reason;
}

void IniFile::setSpaceLeftForTests(qint64 bytes) {
    g_spaceLeft = bytes;
}

IniFile::Section* IniFile::findSection(const QString& name) {
    // If a section name occurs twice, the later section is not reached by lookups or changes.
    for (Section& s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    return const_cast<IniFile*>(this)->findSection(name);
}

const IniFile::Line* IniFile::findLine(const Section& section, const QString& key) {
    // Skipping empty keys keeps comments and blank lines from matching an empty search key.
    for (const Line& line : section.lines)
        if (!line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0)
            return &line;
    return nullptr;
}

bool IniFile::contains(const QString& section, const QString& key) const {
    const Section* s = findSection(section);
    return s && findLine(*s, key);
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
    const Section* s = findSection(section);
    const Line* line = s ? findLine(*s, key) : nullptr;
    // A key with nothing after "=" returns empty text, not the fallback.
    return line ? line->text : fallback;
}

int IniFile::intValue(const QString& section, const QString& key, int fallback) const {
    bool ok = false;
    // " 12 " gives 12. A missing or empty value, "12px" or a number beyond int gives the fallback.
    const int v = value(section, key).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// Changes memory only; save() brings it to disk. A missing section is added at the end.
void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    Section* s = findSection(section);
    if (!s) {
        m_sections.append({section, {}});
        s = &m_sections.last();
    }
    for (Line& line : s->lines)
        if (!line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0) {
            line.text = value;
            return;
        }
    // New keys go after the section's last key, before trailing blank lines.
    qsizetype at = s->lines.size();
    // With two keys and one blank line, at goes from 3 to 2 and the new key lands before the
    // blank. A comment at the end stops the walk, so the key goes after it.
    while (at > 0 && s->lines.at(at - 1).key.isEmpty() && s->lines.at(at - 1).text.trimmed().isEmpty())
        --at;
    s->lines.insert(at, {key, value});
}

void IniFile::remove(const QString& section, const QString& key) {
    // Removes every line with this key in the section, whereas setValue() changes just the first.
    if (Section* s = findSection(section))
        s->lines.removeIf([&key](const Line& line) {
            return !line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0;
        });
}

QStringList IniFile::sections() const {
    QStringList names;
    for (const Section& s : m_sections)
        names << s.name;
    return names;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList names;
    if (const Section* s = findSection(section))
        for (const Line& line : s->lines)
            if (!line.key.isEmpty())
                names << line.key;
    return names;
}

QString IniFile::read(const QString& path, const QString& section, const QString& key,
                      const QString& fallback) {
    return IniFile(path).value(section, key, fallback);
}

bool IniFile::write(const QString& path, const QString& section, const QString& key, const QString& value) {
    // Other IniFile objects for the same path do not see this change until they reload, and saving
    // one of them puts its older content back.
    IniFile ini(path);
    ini.setValue(section, key, value);
    return ini.save();
}
