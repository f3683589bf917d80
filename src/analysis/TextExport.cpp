#include "analysis/TextExport.h"

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "store/DataSet.h"
#include "store/NumberFormat.h"

namespace {
constexpr int ChunkBytes = 64 * 1024;
}

QString TextExport::valueText(const TField& field, const QVariant& value) {
    if (value.isNull())
        return QString();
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
                            const QVariantList& values) {
    QString text;
    for (const AnalyzeColumn& c : columns) {
        QString v = c.fieldIndex < values.size()
                        ? valueText(shape.Fields(c.fieldIndex), values.at(c.fieldIndex))
                        : QString();
        if (v.isEmpty())
            v = QStringLiteral("  ");
        else if (v.contains(QLatin1Char(',')) || v.contains(QLatin1Char('"')) ||
                 v.contains(QLatin1Char('\r')) || v.contains(QLatin1Char('\n')))
            v = QLatin1Char('"') + QString(v).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                QLatin1Char('"');
        text += v + QLatin1Char(',');
    }
    return CodePage::toCp949(text);
}

bool TextExport::write(const QString& path, const QList<AnalyzeColumn>& columns, const TDataSet& shape,
                       const RowSource& rows, const std::function<void(int)>& progress, QString* error) {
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
    rows([&](const QVariantList& values) {
        if (!ok)
            return;
        pending += line(columns, shape, values);
        pending += "\r\n";
        if (pending.size() >= ChunkBytes) {
            ok = file.write(pending);
            pending.clear();
        }
        ++written;
        if (progress && written % 256 == 0)
            progress(written);
    });
    if (progress)
        progress(written);
    if (!ok || !file.write(pending) || !file.commit()) {
        if (error)
            *error = file.failureDetail();
        return false;
    }
    return true;
}
