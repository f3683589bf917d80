#pragma once
#include "store/Catalogue.h"
#include "store/NumberFormat.h"

#include <QString>
#include <QVariant>

class TDataSet;

// One column of a table or query object: its name, type and size, the heading and format a grid shows,
// and the value of the data set's current row (or of its edit buffer while the data set is edited).
// Setters write into the edit buffer; they need the data set in edit or insert state.
class TField {
public:
    TField(TDataSet* owner, int index, const FieldDef& def);

    const QString& FieldName() const { return m_def.name; }
    // The column as the catalogue describes it (its heading in `label`).
    const FieldDef& Def() const { return m_def; }
    FieldType DataType() const { return m_def.type; }
    int Size() const { return m_def.size; }
    int Index() const { return m_index; }
    TDataSet* DataSet() const { return m_owner; }
    bool IsNumeric() const;

    // Heading of grid columns; the field name unless one is set.
    QString DisplayLabel() const { return m_label.isEmpty() ? m_def.name : m_label; }
    void SetDisplayLabel(const QString& label) { m_label = label; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // NumberFormat pattern for numeric fields (",0;-,0"); empty shows the plain number.
    const QString& DisplayFormat() const { return m_format.pattern(); }
    void SetDisplayFormat(const QString& format) {
        if (format != m_format.pattern())
            m_format = NumberFormat(format);
    }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    Qt::Alignment Alignment() const;

    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;
    // What a grid shows: the display format applied to numbers, "" for an empty value.
    QString DisplayText() const;
    // The text an edit box shows while the row is edited: the value without display format.
    QString EditText() const { return AsString(); }

    void SetValue(const QVariant& value);
    void SetAsString(const QString& text);
    void SetAsInteger(int value) { SetValue(QVariant(value)); }
    void SetAsFloat(double value) { SetValue(QVariant(value)); }
    void SetAsBoolean(bool value) { SetValue(QVariant(value)); }
    void SetAsBytes(const QByteArray& value) { SetValue(QVariant(value)); }
    void Clear() { SetValue(QVariant()); }

    // The same texts for a value of some other row (grids).
    QString displayTextOf(const QVariant& value) const;
    QString stringOf(const QVariant& value) const;
    // The value converted to the shape this field keeps (int, double, bool, QString cut to Size(),
    // QByteArray); StoreError for a text that is not a number of a numeric field.
    QVariant coerce(const QVariant& value) const;

private:
    friend class TDataSet; // re-seats a field when its data set is reopened on a changed layout

    TDataSet* m_owner;
    int m_index;
    FieldDef m_def;
    QString m_label;
    NumberFormat m_format;
    bool m_visible = true;
    bool m_readOnly = false;
};
