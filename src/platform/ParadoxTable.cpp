#include "platform/ParadoxTable.h"

#include "platform/CodePage.h"

#include <QFile>

extern "C" { // pxlib declares its functions without C linkage
#include <paradox.h>
}

namespace {
void boot() {
    static const bool done = (PX_boot(), true);
    Q_UNUSED(done);
}

// pxlib reports problems through a callback; the reader keeps the last text.
void onError(pxdoc_t*, int, const char* message, void* data) {
    *static_cast<QString*>(data) = QString::fromLocal8Bit(message);
}

QVariant valueOf(const pxval_t* v) {
    if (v->isnull)
        return QVariant();
    switch (v->type) {
    case pxfAlpha:
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb: {
        if (!v->value.str.val)
            return QVariant();
        QByteArray bytes(v->value.str.val, v->value.str.len);
        const qsizetype end = bytes.indexOf('\0');
        if (end >= 0)
            bytes.truncate(end);
        return CodePage::fromCp949(bytes);
    }
    case pxfDate: {
        // Day 0 is how Paradox keeps an empty date; pxlib hands it over as a value.
        if (v->value.lval <= 0)
            return QVariant();
        int year = 0, month = 0, day = 0;
        PX_SdnToGregorian(v->value.lval + 1721425, &year, &month, &day);
        return QString::asprintf("%04d-%02d-%02d", year, month, day);
    }
    case pxfShort:
    case pxfLong:
    case pxfAutoInc:
        return qlonglong(v->value.lval);
    case pxfLogical:
        return v->value.lval != 0;
    case pxfNumber:
    case pxfCurrency:
    case pxfBCD:
        return v->value.dval;
    default:
        return QVariant();
    }
}
} // namespace

ParadoxTable::~ParadoxTable() {
    close();
}

bool ParadoxTable::open(const QString& path) {
    close();
    boot();
    m_error.clear();
    m_doc = PX_new3(&onError, nullptr, nullptr, nullptr, &m_error);
    if (!m_doc || PX_open_file(m_doc, QFile::encodeName(path).constData()) < 0) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("Not a Paradox table: %1").arg(path);
        close();
        return false;
    }
    pxfield_t* fields = PX_get_fields(m_doc);
    const int count = PX_get_num_fields(m_doc);
    for (int i = 0; i < count; ++i) {
        m_names << CodePage::fromCp949(QByteArray(fields[i].px_fname));
        m_types << fields[i].px_ftype;
        m_widths << (fields[i].px_ftype == pxfAlpha ? fields[i].px_flen : 0);
    }
    return true;
}

void ParadoxTable::close() {
    if (m_doc) {
        PX_close(m_doc);
        PX_delete(m_doc);
        m_doc = nullptr;
    }
    m_names.clear();
    m_types.clear();
    m_widths.clear();
}

int ParadoxTable::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ParadoxTable::textWidth(int field) const {
    return m_widths.value(field);
}

int ParadoxTable::recordCount() const {
    return m_doc ? PX_get_num_records(m_doc) : 0;
}

QVariantList ParadoxTable::record(int recno) const {
    QVariantList values;
    if (!m_doc)
        return values;
    pxval_t** data = PX_retrieve_record(m_doc, recno);
    if (!data)
        return values;
    const int count = int(m_names.size());
    for (int i = 0; i < count; ++i) {
        values << valueOf(data[i]);
        if (!data[i]->isnull && data[i]->value.str.val &&
            (data[i]->type == pxfAlpha || data[i]->type == pxfMemoBLOb || data[i]->type == pxfFmtMemoBLOb))
            m_doc->free(m_doc, data[i]->value.str.val);
        m_doc->free(m_doc, data[i]);
    }
    m_doc->free(m_doc, data);
    return values;
}
