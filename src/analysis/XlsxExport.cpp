/*
 * Writes the visible columns of an analysis result to a spreadsheet through libxlsxwriter and
 * hands the finished file to the desktop. AtomicFile supplies the name the library writes to and
 * puts the file in place once the workbook has closed without error. The opener is a replaceable
 * function pointer shared by the whole program.
 */
#include "analysis/XlsxExport.h"

#include "platform/AtomicFile.h"
#include "store/DataSet.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <xlsxwriter.h>

namespace {
bool desktopOpen(const QUrl& file) {
    return QDesktopServices::openUrl(file);
}
XlsxExport::Opener s_opener = &desktopOpen;
} // namespace

bool XlsxExport::write(const QString& path, const QList<AnalyzeColumn>& columns, const TDataSet& shape,
                       const TextExport::RowSource& rows, const std::function<void(int)>& progress,
                       QString* error) {
    QList<AnalyzeColumn> shown;
    for (const AnalyzeColumn& c : columns)
        if (c.visible)
            shown << c;
    lxw_workbook_options options{};
    // In this mode the library keeps just the current row in memory, so cells must be written row
    // by row from the top; a cell of an earlier row can no longer be set.
    options.constant_memory = LXW_TRUE;
    // The workbook is written under a temporary name beside the file and takes its name only when whole.
    AtomicFile file(path);
    if (!file.open()) {
        if (error)
            *error = file.failureDetail();
        return false;
    }
    const QByteArray written = QFile::encodeName(file.handOver());
    lxw_workbook* book = workbook_new_opt(written.constData(), &options);
    if (!book) {
        file.fail(QStringLiteral("파일을 만들 수 없습니다."));
        if (error)
            *error = file.failureDetail();
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (int c = 0; c < shown.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), shown.at(c).caption.toUtf8().constData(), nullptr);
    lxw_row_t r = 1;
    rows([&](const QVariantList& values) {
        for (int c = 0; c < shown.size(); ++c) {
            const int index = shown.at(c).fieldIndex;
            const QVariant& v = index < values.size() ? values.at(index) : QVariant();
            if (v.isNull())
                continue;
            const TField& field = shape.Fields(index);
            // Booleans are left out of the number branch and go through valueText() as text.
            if (field.IsNumeric() && field.DataType() != FieldType::Boolean)
                worksheet_write_number(sheet, r, lxw_col_t(c), v.toDouble(), nullptr);
            else
                worksheet_write_string(sheet, r, lxw_col_t(c),
                                       TextExport::valueText(field, v).toUtf8().constData(), nullptr);
        }
        ++r;
        // r is the next sheet row and row 0 holds the captions, so r - 1 rows are done: the first
        // report comes at r = 256 with 255 rows.
        if (progress && r % 256 == 0)
            progress(int(r - 1));
    });
    if (progress)
        progress(int(r - 1));
    // Closing assembles the file and frees the workbook, so it must come before the commit, and
    // book must not be used after it.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR)
        file.fail(QString::fromUtf8(lxw_strerror(result)));
    if (result != LXW_NO_ERROR || !file.commit()) {
        if (error)
            *error = file.failureDetail();
        return false;
    }
    return true;
}

bool XlsxExport::open(const QString& path) {
    // With a null opener this returns false, which the caller sees as a file that could not be
    // opened.
    return s_opener && s_opener(QUrl::fromLocalFile(path));
}

XlsxExport::Opener XlsxExport::setOpener(Opener opener) {
    return std::exchange(s_opener, opener);
}
