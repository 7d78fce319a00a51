#pragma once

// Comma-separated text as spreadsheets and other radio programming tools write it:
// fields may be quoted, a quote inside a quoted field is doubled, and a quoted field may
// hold commas and line breaks. A quote inside an unquoted field is an ordinary character.
// Spreadsheets in locales with a decimal comma separate fields with ';' instead.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <limits>

// One record of the file and the line it starts on (from 1).
struct TCsvRecord
{
    int Line = 0;
    QStringList Fields;         // the fields, up to the reader's field limit
    qsizetype FieldCount = 0;   // every field of the record, those past the limit too
    bool TextPastLimit = false; // a field past the limit holds more than blanks
    // The file ended inside a quoted field. The record then holds only its first line, and
    // the reader goes on with the next line, so one stray quote loses one row, not the rest.
    bool Unterminated = false;
};

// Reads records one by one. Line breaks may be LF, CRLF or CR. Reading a whole text takes
// time in proportion to its length, whatever quotes it holds.
class TCsvReader
{
public:
    explicit TCsvReader(const QString &text, QChar separator = u',');

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // The line the next record starts on.
    int Line() const { return m_line; }
    // The rest of the current physical line, unparsed (to recognise comments and empty rows).
    QStringView PeekLine() const;
    // Passes over the current physical line.
    void SkipLine();
    // Records keep no more than limit fields; the others are only counted, so a line of a
    // million commas costs no more memory than a short one.
    void SetFieldLimit(qsizetype limit) { m_fieldLimit = limit; }
    TCsvRecord Next();

private:
    void skipBreak();

    QString m_text;
    QChar m_separator;
    qsizetype m_pos = 0;
    int m_line = 1;
    qsizetype m_fieldLimit = std::numeric_limits<qsizetype>::max();
    // A quote has been found open at the end of the text. Every line break after the
    // record that opened it then lies inside that quote, so a later record that reaches a
    // line break inside quotes is unterminated too: the reader need not scan to the end
    // again for it.
    bool m_quoteOpenToEnd = false;
};

// Fields joined into one line, each quoted only when it needs to be.
QString CsvLine(const QStringList &fields);

// Text of a file as a message or a table cell shows it: on one line, with line breaks,
// escape sequences and other control characters written as \n, \x1B, \u202E and so on,
// and cut to no more than limit characters and "...".
QString ShownCsvText(QStringView text, qsizetype limit = 100);
