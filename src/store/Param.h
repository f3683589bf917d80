/*
 * Pairs a parameter's name with a variant value; the typed setters, Clear() and assignment go
 * through SetValue(), so the value and the bound mark change together.
 */
#pragma once
#include <QString>
#include <QVariant>

// A named parameter (":name") of a query object's SQL text. Values always reach SQLite bound, never as text.
class TParam {
public:
    explicit TParam(const QString& name = QString()) : m_name(name) {}

    const QString& Name() const { return m_name; }
    const QVariant& Value() const { return m_value; }
    bool Bound() const { return m_bound; }
    bool IsNull() const { return m_value.isNull(); }

    void SetValue(const QVariant& value) {
        m_value = value;
        m_bound = true;
    }
    void SetAsString(const QString& value) { SetValue(QVariant(value)); }
    void SetAsInteger(int value) { SetValue(QVariant(value)); }
    void SetAsFloat(double value) { SetValue(QVariant(value)); }
    void SetAsBoolean(bool value) { SetValue(QVariant(value)); }
    // Binds a null value instead of undoing the binding: afterwards Bound() and IsNull() are both
    // true.
    void Clear() { SetValue(QVariant()); }
    TParam& operator=(const QVariant& value) {
        SetValue(value);
        return *this;
    }

private:
    QString m_name;
    QVariant m_value;
    bool m_bound = false;
};
