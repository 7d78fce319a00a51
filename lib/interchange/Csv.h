#pragma once

// Comma-separated text as spreadsheets and other radio programming tools write it:
// fields may be quoted, a quote inside a quoted field is doubled, and a quoted field may
// hold commas and line breaks.

#include <QString>
#include <QStringList>

// One record of the file and the line it starts on (from 1).
struct TCsvRecord
{
    int Line = 0;
    QStringList Fields;
};

// Reads records one by one. Line breaks may be LF, CRLF or CR.
class TCsvReader
{
public:
    explicit TCsvReader(const QString &text);

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // The line the next record starts on.
    int Line() const { return m_line; }
    // The rest of the current physical line, unparsed (to recognise comments).
    QString PeekLine() const;
    // Passes over the current physical line.
    void SkipLine();
    TCsvRecord Next();

private:
    void skipBreak();

    QString m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};

// Fields joined into one line, each quoted only when it needs to be.
QString CsvLine(const QStringList &fields);
