#include "Message.h"

#include "lib/lang/Language.h"

namespace {

// Puts the arguments in place of %1 to %9 in one pass, so an argument that itself holds
// "%2" (a file name, a pasted cell) stays as it is.
QString fillIn(const QString &pattern, const QStringList &args)
{
    QString out;
    out.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'%' && i + 1 < pattern.size()) {
            const int n = pattern.at(i + 1).digitValue();
            if (n >= 1 && n <= args.size() && pattern.at(i + 1).unicode() < 0x80) {
                out += args.at(n - 1);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace

QString MessageText(const TMessageKey &key, const QStringList &args)
{
    QString pattern = LanguageText(QString::fromLatin1(key.section), QString::fromLatin1(key.key),
                                   QString::fromUtf8(key.english));
    // A language file keeps a sentence on one line; "\n" in it starts a new line.
    pattern.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return fillIn(pattern, args);
}

QString TMessage::Text() const
{
    if (!m_key)
        return QString();
    QString text = MessageText(*m_key, m_args);
    if (m_line)
        text += u'\n' + MessageText(*m_line);
    if (!m_reason.isEmpty())
        text += u'\n' + m_reason;
    return text;
}
