#include "analysis/TextExport.h"

#include "platform/CodePage.h"
#include "store/DataSet.h"
#include "store/NumberFormat.h"

#include <QSaveFile>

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.write("\r\n");
    int written = 0;
    rows([&](const QVariantList& values) {
        file.write(line(columns, shape, values));
        file.write("\r\n");
        ++written;
        if (progress && written % 256 == 0)
            progress(written);
    });
    if (progress)
        progress(written);
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
