#pragma once

#include <QString>
#include <QStringList>

// An INI file read and written the way Windows profile files behave: names compared
// without case (case-folded, so "ſ" matches "S" and "ϑ" matches "Θ"), blanks trimmed,
// values verbatim but for one pair of surrounding double quotes, ';' comments, the first
// occurrence of a key wins. Text is UTF-8 when it is valid UTF-8 and GBK otherwise; a
// rewrite keeps the file's own encoding and every line it does not change.
class TIniFile
{
public:
    TIniFile() = default;

    // Loads the file; a missing file gives an empty one. Returns false, with the reason in
    // *error, only when the file exists and cannot be read, or is not a regular file (a
    // FIFO, a folder).
    bool Load(const QString &path, QString *error = nullptr);
    void SetText(const QString &text);

    QString Value(const QString &section, const QString &key, const QString &fallback,
                  bool *found = nullptr) const;
    bool Contains(const QString &section, const QString &key) const;
    QStringList Sections() const;
    QStringList Keys(const QString &section) const;

    // Changes the key's line in place, or adds the key (and its section) at the end.
    void SetValue(const QString &section, const QString &key, const QString &value);

    // Writes the file atomically (SaveFileAtomically); false with the reason in *error.
    bool Save(const QString &path, QString *error = nullptr) const;

    bool IsGbk() const { return m_gbk; }
    QString Text() const;

    // Decodes bytes as UTF-8 when valid, else as GBK.
    static QString Decode(const QByteArray &bytes, bool *gbk = nullptr);

private:
    struct Line
    {
        QString raw;
        QString section; // case-folded section this line belongs to
        QString key;     // case-folded key, empty for other lines
        bool isSection = false;
    };
    int FindLine(const QString &section, const QString &key) const;
    void Parse();

    QList<Line> m_lines;
    bool m_gbk = false;
    bool m_crlf = false;
};
