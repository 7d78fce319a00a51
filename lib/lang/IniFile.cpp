/*
 * Holds an INI file as its list of raw lines. Parse tags each line with the case-folded section it
 * falls in and, for key lines, the case-folded key. Lookups scan the lines for the first line that
 * matches. SetValue edits or inserts raw lines and then runs Parse again, so the tags stay in step
 * with the text. Load and Decode pick UTF-8 or GBK and note CRLF endings, and Text and Save write
 * the lines back with both.
 */
#include "IniFile.h"

#include "lib/base/AtomicSave.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Names are compared by their case-folded form: lowering alone leaves "ſ" and "ϑ" apart
// from the "S" and "Θ" they are written as in capitals.
QString foldName(const QString &name)
{
    return name.trimmed().toCaseFolded();
}

QString unquote(QString v)
{
    v = v.trimmed();
    // Only one pair of outer quotes is taken off. A value that is a single quote mark stays as it
    // is.
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
        v = v.mid(1, v.size() - 2);
    return v;
}

} // namespace

QString TIniFile::Decode(const QByteArray &bytes, bool *gbk)
{
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    // The whole buffer is decoded in one pass. Any invalid UTF-8 sends all of it to GBK.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError()) {
        if (gbk)
            *gbk = false;
        return text;
    }
    QStringDecoder gbkDecoder("GBK");
    if (gbk)
        *gbk = gbkDecoder.isValid();
    // Without a GBK codec, Latin-1 maps every byte. *gbk is false then, so a save writes UTF-8.
    if (!gbkDecoder.isValid())
        return QString::fromLatin1(data);
    return gbkDecoder.decode(data);
}

bool TIniFile::Load(const QString &path, QString *error)
{
    m_lines.clear();
    m_gbk = false;
    m_crlf = false;
    QFile f(path);
    // A missing file is not an error: the result is an empty file with LF endings.
    if (!f.exists())
        return true;
    // A FIFO or a device would keep the program waiting at start.
    const QString notRegular = NotRegularFileReason(path);
    if (!notRegular.isEmpty()) {
        if (error)
            *error = notRegular;
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    // One CRLF pair anywhere makes every line be written with CRLF.
    m_crlf = bytes.contains("\r\n");
    bool gbk = false;
    const QString text = Decode(bytes, &gbk);
    SetText(text);
    m_gbk = gbk;
    return true;
}

void TIniFile::SetText(const QString &text)
{
    m_lines.clear();
    QString t = text;
    // A lone CR is not a break here and stays in the line's raw text.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList raw = t.split(u'\n');
    // A final newline gives no empty last line. Text adds an end of line after every line, so the
    // newline returns on save.
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();
    for (const QString &r : raw)
        m_lines.append(Line{r, {}, {}, false});
    Parse();
}

void TIniFile::Parse()
{
    QString section;
    for (Line &line : m_lines) {
        const QString s = line.raw.trimmed();
        line.key.clear();
        line.isSection = false;
        if (s.startsWith(u'[')) {
            int end = s.indexOf(u']');
            // A header without ']' takes the rest of the line as its name, and text after ']' is
            // ignored. Lines before any header belong to the empty section.
            section = foldName(end > 0 ? s.mid(1, end - 1) : s.mid(1));
            line.isSection = true;
            line.section = section;
            continue;
        }
        line.section = section;
        if (s.isEmpty() || s.startsWith(u';'))
            continue;
        int eq = s.indexOf(u'=');
        // A line with no '=', or one that starts with '=', has no key.
        if (eq <= 0)
            continue;
        line.key = foldName(s.left(eq));
    }
}

int TIniFile::FindLine(const QString &section, const QString &key) const
{
    const QString sec = foldName(section);
    const QString k = foldName(key);
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line &l = m_lines.at(i);
        // The scan stops at the first match, so later duplicates of a key are never read.
        if (!l.isSection && !l.key.isEmpty() && l.section == sec && l.key == k)
            return i;
    }
    return -1;
}

QString TIniFile::Value(const QString &section, const QString &key, const QString &fallback,
                        bool *found) const
{
    int i = FindLine(section, key);
    if (found)
        *found = i >= 0;
    if (i < 0)
        return fallback;
    const QString &raw = m_lines.at(i).raw;
    // The value is everything after the first '=', trimmed and with one pair of quotes taken off.
    return unquote(raw.mid(raw.indexOf(u'=') + 1));
}

bool TIniFile::Contains(const QString &section, const QString &key) const
{
    return FindLine(section, key) >= 0;
}

QStringList TIniFile::Sections() const
{
    QStringList out;
    for (const Line &l : m_lines)
        if (l.isSection && !out.contains(l.section))
            out.append(l.section);
    return out;
}

QStringList TIniFile::Keys(const QString &section) const
{
    const QString sec = foldName(section);
    QStringList out;
    for (const Line &l : m_lines)
        if (!l.isSection && !l.key.isEmpty() && l.section == sec && !out.contains(l.key))
            out.append(l.key);
    return out;
}

void TIniFile::SetValue(const QString &section, const QString &key, const QString &value)
{
    const QString newLine = key.trimmed() + u'=' + value;
    int i = FindLine(section, key);
    if (i >= 0) {
        // Keep the key as the file spells it.
        const QString &raw = m_lines.at(i).raw;
        // The value is written verbatim, with no quoting. Blanks around the old '=' are dropped.
        m_lines[i].raw = raw.left(raw.indexOf(u'=')).trimmed() + u'=' + value;
        return;
    }
    const QString sec = foldName(section);
    int lastOfSection = -1;
    for (int j = 0; j < m_lines.size(); ++j) {
        const Line &l = m_lines.at(j);
        // The key goes after the last header or non-blank line of the section. Blank lines that
        // end the section therefore stay ahead of the next one. With repeated sections, the last
        // occurrence is used.
        if (l.section == sec && (l.isSection || !l.raw.trimmed().isEmpty()))
            lastOfSection = j;
    }
    if (lastOfSection < 0) {
        // A blank line is added before a new section unless the file already ends with one.
        if (!m_lines.isEmpty() && !m_lines.last().raw.trimmed().isEmpty())
            m_lines.append(Line{QString(), {}, {}, false});
        m_lines.append(Line{u'[' + section.trimmed() + u']', {}, {}, false});
        m_lines.append(Line{newLine, {}, {}, false});
    } else {
        m_lines.insert(lastOfSection + 1, Line{newLine, {}, {}, false});
    }
    // Parse tags the inserted lines and moves the tags of every line after them.
    Parse();
}

QString TIniFile::Text() const
{
    QString out;
    const QString eol = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    for (const Line &l : m_lines)
        out += l.raw + eol;
    return out;
}

bool TIniFile::Save(const QString &path, QString *error) const
{
    QByteArray bytes;
    if (m_gbk) {
        QStringEncoder enc("GBK");
        bytes = enc.encode(Text());
    } else {
        bytes = Text().toUtf8();
    }
    // The bytes are encoded first, so the file on disk is replaced in one step.
    return SaveFileAtomically(path, bytes, error);
}
