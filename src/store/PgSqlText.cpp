/*
 * Rewrites the program's SQL into PostgreSQL's spelling in one pass from left to right, and cuts a
 * text of several statements apart. At each position the scanner recognises one token, appends its
 * new form to the output and moves the index past it, so text inside quotes or comments is never
 * taken for a parameter or keyword. The quote and comment helpers are shared with the splitter,
 * which passes no output because it needs only the end positions. Nothing is kept between calls.
 */
#include "store/PgSqlText.h"

#include <QRegularExpression>

namespace {

bool isWordStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
// A dollar sign may continue a word but not begin one: tab$1 is a single name, while a $1 standing
// alone is read as a parameter.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Copies a quoted part from i (on the opening quote) on; returns the index after the closing quote.
int skipQuoted(const QString& sql, int i, QChar close, QString* out) {
    // With 'it''s' the scan jumps over the doubled pair and stops at the last quote. If the
    // closing quote is missing, j ends at n and the result is n + 1, so callers must test with i <
    // n before reading on.
    const int n = int(sql.size());
    int j = i + 1;
    while (j < n) {
        if (sql.at(j) == close) {
            if (j + 1 < n && sql.at(j + 1) == close) { // a doubled quote stays inside
                j += 2;
                continue;
            }
            break;
        }
        ++j;
    }
    if (out)
        *out += sql.mid(i, j - i + 1);
    return j + 1;
}

int skipComment(const QString& sql, int i, QString* out) {
    const int n = int(sql.size());
    int end;
    if (sql.at(i) == QLatin1Char('-')) {
        // The line break is not part of the comment; the caller meets it next as an ordinary
        // character. A comment without an end runs to the end of the text.
        end = int(sql.indexOf(QLatin1Char('\n'), i));
        end = end < 0 ? n : end;
    } else {
        end = int(sql.indexOf(QLatin1String("*/"), i + 2));
        end = end < 0 ? n : end + 2;
    }
    if (out)
        *out += sql.mid(i, end - i);
    return end;
}

bool commentAt(const QString& sql, int i) {
    const int n = int(sql.size());
    return i + 1 < n && ((sql.at(i) == QLatin1Char('-') && sql.at(i + 1) == QLatin1Char('-')) ||
                         (sql.at(i) == QLatin1Char('/') && sql.at(i + 1) == QLatin1Char('*')));
}

} // namespace

PgSqlText::Translated PgSqlText::translate(const QString& sql) {
    Translated t;
    QString& out = t.sql;
    out.reserve(sql.size() + 16);
    const int n = int(sql.size());
    int highest = 0;
    // Every kind of parameter goes through here, which keeps the numbering and the name list in
    // step. The list is padded with empty names up to the position, and the first name given to a
    // position stays. "a = ? AND b = :x AND c = :X" becomes $1, $2, $2 with the names "" and ":x".
    auto use = [&](int position, const QString& name) {
        while (t.parameterNames.size() < position)
            t.parameterNames << QString();
        if (!name.isEmpty() && t.parameterNames.at(position - 1).isEmpty())
            t.parameterNames[position - 1] = name;
        highest = qMax(highest, position);
        out += QLatin1Char('$') + QString::number(position);
    };
    int i = 0;
    bool afterCollate = false; // a collation's name ("C") keeps its case
    while (i < n) {
        const QChar c = sql.at(i);
        // The flag is read before it is cleared, and blanks do not clear it, so it reaches just
        // the next token: in COLLATE "C" the name keeps its capital, which lower case would turn
        // into a different collation.
        const bool collation = afterCollate;
        if (!c.isSpace())
            afterCollate = false;
        if (c == QLatin1Char('\'')) {
            i = skipQuoted(sql, i, c, &out);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            QString quoted;
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            i = skipQuoted(sql, i, close, &quoted);
            QString inner = quoted.mid(1, quoted.size() - 2);
            if (!collation)
                inner = inner.toLower();
            // Doubled quotes are first made single and then all doubled again. Thus "a""b" comes
            // out unchanged instead of with four quotes, and a lone quote inside `a"b` or [a"b]
            // gets the doubling it needs between double quotes.
            inner.replace(QLatin1String("\"\""), QLatin1String("\""));
            inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
            out += QLatin1Char('"') + inner + QLatin1Char('"');
        } else if (commentAt(sql, i)) {
            i = skipComment(sql, i, &out);
        } else if (c == QLatin1Char('?')) {
            int j = i + 1;
            while (j < n && sql.at(j).isDigit())
                ++j;
            // A bare "?" takes the number after the highest one used so far, as in SQLite: "?3, ?"
            // gives $3, $4, and positions 1 and 2 remain as unnamed parameters.
            use(j > i + 1 ? sql.mid(i + 1, j - i - 1).toInt() : highest + 1, QString());
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
            // This has to be tested before named parameters. Otherwise x::int would pass its first
            // colon through and take ":int" for a parameter.
            out += QLatin1String("::"); // a cast
            i += 2;
        } else if ((c == QLatin1Char(':') || c == QLatin1Char('@')) && i + 1 < n &&
                   (isWordStart(sql.at(i + 1)) || sql.at(i + 1).isDigit())) {
            int j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            // Names are stored with a colon whichever sign introduced them, so @id and :ID share
            // one position. Unnamed positions hold an empty string and never match here.
            const QString name = QLatin1Char(':') + sql.mid(i + 1, j - i - 1);
            int position = 0;
            for (int p = 0; p < t.parameterNames.size() && !position; ++p)
                if (t.parameterNames.at(p).compare(name, Qt::CaseInsensitive) == 0)
                    position = p + 1;
            use(position ? position : highest + 1, name);
            i = j;
        } else if (c == QLatin1Char('$') && i + 1 < n && sql.at(i + 1).isDigit()) {
            int j = i + 1; // already in PostgreSQL's spelling
            while (j < n && sql.at(j).isDigit())
                ++j;
            // The number still goes through use(), so that a later "?" counts on from it: "$2, ?"
            // gives $2, $3.
            use(sql.mid(i + 1, j - i - 1).toInt(), QString());
            i = j;
        } else if (isWordStart(c)) {
            // The word is taken whole before it is compared, so LIKE is replaced only as a word of
            // its own and not inside a name such as likes.
            int j = i + 1;
            while (j < n && isWordChar(sql.at(j)))
                ++j;
            const QString word = sql.mid(i, j - i);
            afterCollate = word.compare(QLatin1String("COLLATE"), Qt::CaseInsensitive) == 0;
            out += word.compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0 ? QStringLiteral("ILIKE")
                                                                                 : word;
            i = j;
        } else if (c.isDigit()) {
            // Letters and dots directly after a digit belong to the number, so 1e5 or 0x1F is
            // copied in one piece.
            int j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('.')))
                ++j;
            out += sql.mid(i, j - i);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return t;
}

QStringList PgSqlText::splitStatements(const QString& sql) {
    QStringList parts;
    const int n = int(sql.size());
    int start = 0, i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            i = skipQuoted(sql, i, c, nullptr);
        else if (commentAt(sql, i))
            i = skipComment(sql, i, nullptr);
        else if (c == QLatin1Char(';')) {
            // The semicolon itself belongs to neither part; the next statement starts right after
            // it.
            parts << sql.mid(start, i - start);
            start = ++i;
        } else
            ++i;
    }
    // The rest after the last semicolon is a statement too, or a blank piece that the loop below
    // drops.
    parts << sql.mid(start);
    QStringList kept;
    for (const QString& p : parts) {
        QString probe = p;
        // Only blanks and comments: nothing to run.
        QString stripped;
        // Comments are removed only from the copy used for the test; a statement that is kept
        // keeps its own. "DELETE FROM a; -- done" therefore gives one statement.
        int k = 0;
        while (k < probe.size()) {
            if (commentAt(probe, k))
                k = skipComment(probe, k, nullptr);
            else
                stripped += probe.at(k++);
        }
        if (!stripped.trimmed().isEmpty())
            kept << p.trimmed();
    }
    return kept;
}

bool PgSqlText::isUtility(const QString& sql) {
    QString s = sql.trimmed();
    // Opening brackets are skipped so that "(SELECT 1) UNION ..." is judged by SELECT. The word
    // then ends at the first character that is not a letter, which makes "SELECT*" work as well.
    while (s.startsWith(QLatin1Char('(')))
        s = s.mid(1).trimmed();
    const QString word = s.section(QRegularExpression(QStringLiteral("[^A-Za-z]")), 0, 0).toUpper();
    return !(word == QLatin1String("SELECT") || word == QLatin1String("INSERT") ||
             word == QLatin1String("UPDATE") || word == QLatin1String("DELETE") ||
             word == QLatin1String("WITH") || word == QLatin1String("VALUES") ||
             word == QLatin1String("EXPLAIN"));
}
