/*
 * Keeps the state shared by table and query objects: the field objects, the current row, the edit
 * buffer and a program-wide list of live data sets. Values are read from the buffer while editing
 * and from the stored row otherwise; writes go to the buffer and mark it modified, which later
 * decides between posting and cancelling. The editing calls here are those of a read-only data
 * set, for subclasses to override.
 */
#include "store/DataSet.h"

#include "store/StoreError.h"

namespace {
QList<TDataSet*>& everyDataSet() {
    static QList<TDataSet*> all;
    return all;
}
} // namespace

TDataSet::TDataSet(QObject* parent) : QObject(parent) {
    everyDataSet().append(this);
}

TDataSet::~TDataSet() {
    everyDataSet().removeAll(this);
}

void TDataSet::CloseEverything() {
    // Walks a copy, because closing one data set may destroy or create others. The live list is
    // asked again before each call so that a destroyed one is skipped.
    const QList<TDataSet*> all = everyDataSet();
    for (TDataSet* d : all)
        if (everyDataSet().contains(d))
            d->Close();
}

void TDataSet::readOnlyError() const {
    throw StoreError(QStringLiteral("Cannot modify a read-only dataset (%1)").arg(Name()));
}

void TDataSet::requireActive() const {
    if (m_state == DataSetState::Inactive)
        throw StoreError(
            QStringLiteral("Cannot perform this operation on a closed dataset (%1)").arg(Name()));
}

void TDataSet::setState(DataSetState state) {
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void TDataSet::Append() {
    readOnlyError();
}
void TDataSet::Edit() {
    readOnlyError();
}
void TDataSet::Post() {
    // Quiet in browse state, so posting with no edit open is harmless even on a read-only data
    // set.
    if (isEditing())
        readOnlyError();
}
void TDataSet::Cancel() {}
void TDataSet::Delete() {
    readOnlyError();
}

void TDataSet::CheckBrowseMode() {
    if (!isEditing())
        return;
    if (m_modified)
        Post();
    else
        Cancel();
}

TField* TDataSet::FindField(const QString& name) const {
    for (const auto& f : m_fields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField& TDataSet::FieldByName(const QString& name) const {
    if (TField* f = FindField(name))
        return *f;
    throw StoreError(QStringLiteral("%1: Field '%2' not found").arg(Name(), name));
}

QStringList TDataSet::FieldNames() const {
    QStringList names;
    for (const auto& f : m_fields)
        names << f->FieldName();
    return names;
}

QVariant TDataSet::fieldValue(int index) const {
    const QVariantList& values = isEditing() ? m_buffer : m_row;
    // An index outside the row, as on an empty data set, reads as an invalid QVariant instead of
    // failing.
    return index >= 0 && index < values.size() ? values.at(index) : QVariant();
}

void TDataSet::setFieldValue(int index, const QVariant& value) {
    if (!isEditing())
        throw StoreError(QStringLiteral("Dataset not in edit or insert mode (%1)").arg(Name()));
    if (index < 0 || index >= m_buffer.size())
        return;
    m_buffer[index] = value;
    // Set even when the new value equals the old one, so CheckBrowseMode() will post rather than
    // cancel.
    m_modified = true;
    emit fieldChanged(m_fields.at(size_t(index)).get());
}

void TDataSet::defineFields(const QList<FieldDef>& defs) {
    // Reopened on the same layout: every field object stays where it is.
    bool same = m_fields.size() == size_t(defs.size());
    for (int i = 0; same && i < defs.size(); ++i)
        same = m_fields.at(size_t(i))->DataType() == defs.at(i).type &&
               m_fields.at(size_t(i))->FieldName().compare(defs.at(i).name, Qt::CaseInsensitive) == 0;
    if (same)
        return;
    // Going from fields A, B to B, C moves B over with index 0, makes C new and destroys A when
    // the list is replaced. Pointers to kept fields stay valid; those to dropped fields do not.
    std::vector<std::unique_ptr<TField>> fields;
    for (int i = 0; i < defs.size(); ++i) {
        const FieldDef& def = defs.at(i);
        std::unique_ptr<TField> kept;
        for (auto& old : m_fields) {
            // Fields already moved out leave null entries behind, so they must be tested before
            // their names are read.
            if (old && old->FieldName().compare(def.name, Qt::CaseInsensitive) == 0 &&
                old->DataType() == def.type) {
                kept = std::move(old);
                break;
            }
        }
        if (kept) {
            kept->m_index = i;
            kept->m_def.size = def.size;
            fields.push_back(std::move(kept));
        } else {
            fields.push_back(std::make_unique<TField>(this, i, def));
        }
    }
    m_fields = std::move(fields);
}
