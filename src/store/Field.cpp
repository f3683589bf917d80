/*
 * Gives typed access to one column of a dataset. A TField holds the column's definition, label and
 * format but no value: reads fetch it from the owner by index and convert it according to the
 * field type, and writes pass through SetValue(), which checks for read-only, converts with
 * coerce() and hands the result to the owner. stringOf() gives the plain text of a value and
 * displayTextOf() the grid's text, falling back on the former. Text that does not parse raises
 * StoreError.
 */
#include "store/Field.h"

#include "store/DataSet.h"
#include "store/NumberFormat.h"
#include "store/StoreError.h"

#include <cmath>

namespace {

QString quotedValue(const QString& text) {
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

double parseFloat(const QString& text) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok)
        throw StoreError(QStringLiteral("%1 is not a valid floating point value").arg(quotedValue(text)));
    return d;
}

// A fraction or a number beyond the range of int raises as well: "12" passes, "12.0" and
// "3000000000" do not.
int parseInteger(const QString& text) {
    bool ok = false;
    const int i = text.trimmed().toInt(&ok);
    if (!ok)
        throw StoreError(QStringLiteral("%1 is not a valid integer value").arg(quotedValue(text)));
    return i;
}

// Case and surrounding blanks do not matter; anything outside the two word lists raises, an empty
// text included, so coerce() filters blanks out first.
bool parseBoolean(const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("t") || t == QLatin1String("yes") ||
        t == QLatin1String("y") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("f") || t == QLatin1String("no") ||
        t == QLatin1String("n") || t == QLatin1String("0"))
        return false;
    throw StoreError(QStringLiteral("%1 is not a valid boolean value").arg(quotedValue(text)));
}

// Whole numbers from fractions round to the nearest even, as the shop's old tables did.
int wholeNumber(double d) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(d));
}

bool isNumberType(int typeId) {
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

} // namespace

TField::TField(TDataSet* owner, int index, const FieldDef& def)
    : m_owner(owner), m_index(index), m_def(def), m_label(def.label) {
    // AutoInc fields start read-only, so SetValue() refuses them.
    m_readOnly = def.type == FieldType::AutoInc;
}

bool TField::IsNumeric() const {
    return m_def.type == FieldType::Integer || m_def.type == FieldType::Float ||
           m_def.type == FieldType::AutoInc;
}

Qt::Alignment TField::Alignment() const {
    return (IsNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// Asks the owner on every call, so the answer follows the dataset and is not cached here.
QVariant TField::Value() const {
    return m_owner->fieldValue(m_index);
}
bool TField::IsNull() const {
    return Value().isNull();
}
QString TField::AsString() const {
    return stringOf(Value());
}

// Null reads as 0, so a caller that must tell the two apart needs IsNull().
int TField::AsInteger() const {
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    switch (m_def.type) {
    case FieldType::Float:
        // Rounds rather than truncates: 7.9 in a Float field reads as 8, where a plain cast would
        // give 7.
        return wholeNumber(v.toDouble());
    case FieldType::Text:
    case FieldType::Memo:
        // Blank text counts as 0; other text must be a whole number or the read raises.
        return v.toString().trimmed().isEmpty() ? 0 : parseInteger(v.toString());
    default:
        return v.toInt();
    }
}

double TField::AsFloat() const {
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    // Only text fields are parsed, with blank text again read as 0; other types use QVariant's own
    // conversion.
    if (m_def.type == FieldType::Text || m_def.type == FieldType::Memo)
        return v.toString().trimmed().isEmpty() ? 0 : parseFloat(v.toString());
    return v.toDouble();
}

bool TField::AsBoolean() const {
    const QVariant v = Value();
    if (v.isNull())
        return false;
    if (m_def.type == FieldType::Text || m_def.type == FieldType::Memo)
        return parseBoolean(v.toString());
    // Any value but exactly zero is true, so 0.4 is true.
    if (m_def.type == FieldType::Float)
        return v.toDouble() != 0;
    return v.toBool();
}

QByteArray TField::AsBytes() const {
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    // Values not held as bytes are given as the UTF-8 of their text; a null gives an empty array.
    return v.toString().toUtf8();
}

QString TField::stringOf(const QVariant& value) const {
    // A stored string is returned as it is, whatever the field type, ahead of the null test and
    // the formatting by type.
    if (value.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(value.constData());
    if (value.isNull())
        return QString();
    switch (m_def.type) {
    case FieldType::Float:
        return NumberFormat::general(value.toDouble());
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob:
    case FieldType::Graphic:
        // Latin-1 maps each byte to one character, so no byte is lost, though the result is not
        // decoded text.
        return QString::fromLatin1(value.toByteArray());
    default:
        // A field that is not Float can still hold a double; it gets the same number form as a
        // Float field.
        if (value.typeId() == QMetaType::Double)
            return NumberFormat::general(value.toDouble());
        return value.toString();
    }
}

QString TField::displayTextOf(const QVariant& value) const {
    if (value.isNull())
        return QString();
    switch (m_def.type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Float:
        // The format needs a number. A numeric field whose value is held as text, or one without a
        // format, shows the plain text instead.
        if (!m_format.isEmpty() && isNumberType(value.typeId()))
            return m_format.apply(value.toDouble());
        return stringOf(value);
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    case FieldType::Graphic:
        return QStringLiteral("(GRAPHIC)");
    default:
        return stringOf(value);
    }
}

QString TField::DisplayText() const {
    return displayTextOf(Value());
}

// Turns any incoming value into the type the field stores. Null stays null, and for number and
// boolean fields blank text becomes null too, so clearing an input empties the field instead of
// storing 0 or False.
QVariant TField::coerce(const QVariant& value) const {
    if (!value.isValid() || value.isNull())
        return QVariant();
    const bool isText = value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray ||
                        value.typeId() == QMetaType::QChar;
    switch (m_def.type) {
    case FieldType::AutoInc:
    case FieldType::Integer:
        if (isText) {
            const QString t = value.toString();
            return t.trimmed().isEmpty() ? QVariant() : QVariant(parseInteger(t));
        }
        // A fraction written to a whole-number field is rounded like a read in AsInteger(): 4.5 is
        // stored as 4, 5.5 as 6.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return QVariant(wholeNumber(value.toDouble()));
        return QVariant(value.toInt());
    case FieldType::Float:
        if (isText) {
            const QString t = value.toString();
            return t.trimmed().isEmpty() ? QVariant() : QVariant(parseFloat(t));
        }
        return QVariant(value.toDouble());
    case FieldType::Boolean:
        if (isText) {
            const QString t = value.toString();
            return t.trimmed().isEmpty() ? QVariant() : QVariant(parseBoolean(t));
        }
        return QVariant(value.toBool());
    case FieldType::Text: {
        // No character takes more than two bytes in CP949: a short text needs no measuring.
        const QString text = value.toString();
        // A size of 0 or less means no limit. With size 20, a text of 10 characters passes here,
        // while one of 11 goes to Catalogue::fit() even if it is plain ASCII and would fit.
        if (m_def.size <= 0 || text.size() * 2 <= m_def.size)
            return QVariant(text);
        return QVariant(Catalogue::fit(m_def, text));
    }
    case FieldType::Memo:
        return QVariant(value.toString());
    case FieldType::Blob:
    case FieldType::Graphic:
        return QVariant(value.toByteArray());
    }
    return value;
}

void TField::SetValue(const QVariant& value) {
    if (m_readOnly)
        throw StoreError(QStringLiteral("Field '%1' cannot be modified").arg(m_def.name));
    // The conversion runs before the owner is called, so a value that does not convert raises and
    // leaves the dataset unchanged.
    m_owner->setFieldValue(m_index, coerce(value));
}

// Takes the same path as any other value, so "12" in an Integer field is stored as the number 12.
void TField::SetAsString(const QString& text) {
    SetValue(QVariant(text));
}
