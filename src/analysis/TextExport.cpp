/*
 * Turns result rows into CP949 lines and writes them to a file that takes its place only on
 * commit. write() pulls the rows from the caller's source, has line() format each one through
 * valueText(), and collects the bytes until a chunk is full. line() also counts the values that
 * lost a character. write() gathers those counts with their row numbers, and replacedMessage()
 * turns them into the text for the user.
 */
#include "analysis/TextExport.h"

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "store/DataSet.h"
#include "store/NumberFormat.h"

#include <algorithm>

namespace {
constexpr int ChunkBytes = 64 * 1024;
}

QString TextExport::valueText(const TField& field, const QVariant& value) {
    if (value.isNull())
        return QString();
    // Whole numbers and floats skip the field's own text form, so a display format set on the
    // field cannot put separators into the file.
    switch (field.DataType()) {
    case FieldType::Integer:
    case FieldType::AutoInc:
        return QString::number(value.toLongLong());
    case FieldType::Float:
        return NumberFormat::general(value.toDouble());
    case FieldType::Blob:
    case FieldType::Graphic:
        return QString(); // a picture has no text
    default:
        return field.stringOf(value);
    }
}

QByteArray TextExport::line(const QList<AnalyzeColumn>& columns, const TDataSet& shape,
                            const QVariantList& values, int* replacedValues) {
    QString text;
    QStringList unheld; // values with a character CP949 cannot hold, looked for only when there is one
    for (const AnalyzeColumn& c : columns) {
        // A row shorter than the column's index gives an empty value, so the line keeps its number
        // of columns.
        QString v = c.fieldIndex < values.size()
                        ? valueText(shape.Fields(c.fieldIndex), values.at(c.fieldIndex))
                        : QString();
        // The value a,"b becomes "a,""b" here.
        if (v.isEmpty())
            v = QStringLiteral("  ");
        else if (v.contains(QLatin1Char(',')) || v.contains(QLatin1Char('"')) ||
                 v.contains(QLatin1Char('\r')) || v.contains(QLatin1Char('\n')))
            v = QLatin1Char('"') + QString(v).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                QLatin1Char('"');
        text += v + QLatin1Char(',');
        unheld << v;
    }
    int replaced = 0;
    const QByteArray bytes = CodePage::toCp949(text, &replaced);
    // The conversion counts replaced characters, but the caller wants values: a value with three
    // emojis counts once. The values are searched one by one only when the whole line had a
    // replacement.
    if (replacedValues)
        *replacedValues =
            replaced == 0 ? 0 : int(std::count_if(unheld.cbegin(), unheld.cend(), [](const QString& v) {
                return !CodePage::unheld(v).isEmpty();
            }));
    return bytes;
}

QString TextExport::replacedMessage(const Replaced& replaced) {
    if (replaced.values == 0)
        return QString();
    // The first rows are enough to find them; a long list would fill the screen.
    constexpr int Shown = 20;
    QStringList rows;
    for (int i = 0; i < replaced.rows.size() && i < Shown; ++i)
        rows << QString::number(replaced.rows.at(i));
    QString where = rows.join(QStringLiteral(", "));
    // With 23 rows the text lists the first 20 and ends in " 외 3행".
    if (replaced.rows.size() > Shown)
        where += QStringLiteral(" 외 %1행").arg(replaced.rows.size() - Shown);
    return QStringLiteral(
               "완료되었습니다.\r\r한글 코드(CP949)에 없는 문자(이모티콘 등)가 든 값 %1개는 그 문자를 "
               "\"?\"로 바꿔 저장했습니다.\r행: %2")
        .arg(replaced.values)
        .arg(where);
}

bool TextExport::write(const QString& path, const QList<AnalyzeColumn>& columns, const TDataSet& shape,
                       const RowSource& rows, const std::function<void(int)>& progress, QString* error,
                       Replaced* replaced) {
    AtomicFile file(path);
    if (!file.open()) {
        if (error)
            *error = file.failureDetail();
        return false;
    }
    // Written in pieces of some size: a full disk stops the export at once, not after every row.
    QByteArray pending = "\r\n";
    bool ok = true;
    int written = 0;
    if (replaced)
        *replaced = Replaced();
    rows([&](const QVariantList& values) {
        // The row source has no way to stop early, so after a failed write the remaining rows are
        // walked but neither formatted nor written.
        if (!ok)
            return;
        int replacedValues = 0;
        pending += line(columns, shape, values, &replacedValues);
        pending += "\r\n";
        if (pending.size() >= ChunkBytes) {
            ok = file.write(pending);
            pending.clear();
        }
        ++written;
        if (replaced && replacedValues > 0) {
            replaced->values += replacedValues;
            replaced->rows << written;
        }
        if (progress && written % 256 == 0)
            progress(written);
    });
    if (progress)
        progress(written);
    // The last piece, which may be only the leading empty line, is still pending here. The commit
    // comes last, so a failure before it leaves an old file in place.
    if (!ok || !file.write(pending) || !file.commit()) {
        if (error)
            *error = file.failureDetail();
        return false;
    }
    return true;
}
