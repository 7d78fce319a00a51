// The shipped English read by a spell checker (aspell): every value of the English
// language file, the texts of the forms, and the texts built into the programs. A word
// the checker does not know fails the test unless the short list of our own terms
// (tests/data/spelling-words.txt) holds it.

#include "lib/lang/IniFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <map>

namespace {

const QString sourceDir = QStringLiteral(TQ_SOURCE_DIR);

// A text and where it was found, for the failure message.
struct Text
{
    QString text;
    QString where;
};

QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString shown(const QString &path)
{
    return QDir(sourceDir).relativeFilePath(path);
}

// Every value of a language file.
QList<Text> languageFileTexts(const QString &path)
{
    TIniFile ini;
    ini.Load(path);
    QList<Text> out;
    for (const QString &section : ini.Sections()) {
        for (const QString &key : ini.Keys(section))
            out.append({ini.Value(section, key, QString()),
                        QStringLiteral("%1 [%2] %3").arg(shown(path), section, key)});
    }
    return out;
}

// The texts a form shows: its titles, captions, tool tips and list items.
QList<Text> formTexts(const QString &path)
{
    static const QStringList textProperties = {
        QStringLiteral("text"),           QStringLiteral("title"),
        QStringLiteral("windowTitle"),    QStringLiteral("toolTip"),
        QStringLiteral("statusTip"),      QStringLiteral("whatsThis"),
        QStringLiteral("plainText"),      QStringLiteral("placeholderText"),
        QStringLiteral("accessibleName"), QStringLiteral("accessibleDescription")};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&f);
    QList<Text> out;
    QString property;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("property")) {
            property = xml.attributes().value(QLatin1String("name")).toString();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("property")) {
            property.clear();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("string") &&
                   textProperties.contains(property) &&
                   xml.attributes().value(QLatin1String("notr")) != QLatin1String("true")) {
            const qint64 line = xml.lineNumber();
            out.append({xml.readElementText(), QStringLiteral("%1:%2").arg(shown(path)).arg(line)});
        }
    }
    return out;
}

// The string literals of C++ source text outside comments and #include lines, with
// their escapes undone, and the line each starts on.
QList<std::pair<QString, int>> stringLiterals(const QString &src)
{
    QList<std::pair<QString, int>> out;
    const qsizetype n = src.size();
    int line = 1;
    bool lineStart = true;
    for (qsizetype i = 0; i < n;) {
        const QChar c = src.at(i);
        if (c == u'\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (src.mid(i, 2) == QLatin1String("//") ||
            (lineStart && c == u'#' && src.mid(i).startsWith(QLatin1String("#include")))) {
            const qsizetype end = src.indexOf(u'\n', i);
            i = end < 0 ? n : end;
            continue;
        }
        if (!c.isSpace())
            lineStart = false;
        if (src.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = src.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            line += int(src.mid(i, stop - i).count(u'\n'));
            i = stop;
        } else if (c == u'\'') { // a character literal, which may be a quote
            qsizetype j = i + 1;
            while (j < n && src.at(j) != u'\'')
                j += src.at(j) == u'\\' ? 2 : 1;
            i = j + 1;
        } else if (c == u'"' && i > 0 && src.at(i - 1) == u'R') { // R"delimiter(...)delimiter"
            const qsizetype open = src.indexOf(u'(', i);
            const QString close = u')' + src.mid(i + 1, open - i - 1) + u'"';
            const qsizetype end = src.indexOf(close, open);
            const qsizetype stop = end < 0 ? n : end;
            out.append({src.mid(open + 1, stop - open - 1), line});
            line += int(src.mid(i, stop - i).count(u'\n'));
            i = stop + close.size();
        } else if (c == u'"') {
            QString text;
            qsizetype j = i + 1;
            for (; j < n && src.at(j) != u'"' && src.at(j) != u'\n'; ++j) {
                if (src.at(j) == u'\\' && j + 1 < n) {
                    const QChar e = src.at(++j);
                    text += e == u'n' || e == u't' ? QChar(u' ') : e;
                } else {
                    text += src.at(j);
                }
            }
            out.append({text, line});
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The texts of a source file: its literals of more than one word. A literal of one word
// is nearly always a name the code uses (a key, an object, a column of a file); the shown
// ones are in the language file too.
QList<Text> codeTexts(const QString &path, const QString &src)
{
    // Names that hold blanks but are no texts.
    static const QStringList names = {QStringLiteral("AR PL UMing CN")}; // a font family
    QList<Text> out;
    for (const auto &[text, line] : stringLiterals(src)) {
        if (text.trimmed().contains(u' ') && !names.contains(text))
            out.append({text, QStringLiteral("%1:%2").arg(path).arg(line)});
    }
    return out;
}

// The words of a text that are English: what is left once the names, numbers, paths,
// options and formats among its blank-separated pieces are taken out.
QString englishWords(const QString &text)
{
    static const QRegularExpression code(
        QStringLiteral("[_\\\\%$=<>{}\\[\\]@#~^*|]"   // placeholders, variables, paths, patterns
                       "|[A-Za-z].*\\d|\\d.*[A-Za-z]" // names and codes with digits: TQ6105, ttyUSB0, D023N
                       "|[A-Za-z]\\.[A-Za-z]"         // file names: English.Ini
                       "|:."                          // times and ratios: HH:mm, 1:4
                       "|^[-/]"));                    // options and paths: --lang, /dev/ttyUSB0
    static const QRegularExpression dateFormat(QStringLiteral("^[yMdHhms]+([-/.][yMdHhms]+)+$"));
    static const QRegularExpression edges(QStringLiteral("^[(\"'“‘]+|[)\"'”’.,;:!?]+$"));
    static const QRegularExpression cjk(QStringLiteral("\\p{Han}"));
    QStringList words;
    for (QString piece :
         QString(text).remove(u'&').split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        piece.remove(edges);
        if (piece.contains(code) || piece.contains(dateFormat) || piece.contains(cjk))
            continue;
        words << piece.split(u'/'); // QT/DQT, On/Off
    }
    return words.join(u' ');
}

// The words aspell does not know among the lines, each once, in the order met.
QStringList unknownWords(const QStringList &lines)
{
    QTemporaryDir home; // no personal word list of whoever runs the test
    QProcess aspell;
    aspell.start(QStringLiteral(TQ_ASPELL),
                 {QStringLiteral("list"), QStringLiteral("--lang=en_US"), QStringLiteral("--encoding=utf-8"),
                  QStringLiteral("--home-dir=") + home.path()});
    if (!aspell.waitForStarted()) {
        qWarning("aspell did not start");
        return {QStringLiteral("(aspell did not start)")};
    }
    aspell.write(lines.join(u'\n').toUtf8() + '\n');
    aspell.closeWriteChannel();
    aspell.waitForFinished(60000);
    if (aspell.exitStatus() != QProcess::NormalExit || aspell.exitCode() != 0)
        return {QStringLiteral("(aspell failed: %1)").arg(QString::fromUtf8(aspell.readAllStandardError()))};
    QStringList out;
    for (const QString &w :
         QString::fromUtf8(aspell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        if (!out.contains(w))
            out.append(w);
    }
    return out;
}

// Our own terms: the first word of each line of the word list that is no comment.
QStringList ourWords()
{
    QStringList out;
    for (const QString &line : readAll(QStringLiteral(TQ_TEST_DATA "/spelling-words.txt")).split(u'\n')) {
        const QString word = line.section(u' ', 0, 0).trimmed();
        if (!word.isEmpty() && !word.startsWith(u'#'))
            out.append(word);
    }
    return out;
}

// The words of the texts that are neither known to aspell nor ours, each with up to three
// places it is found.
std::map<QString, QStringList> misspelt(const QList<Text> &texts)
{
    QStringList lines;
    for (const Text &t : texts)
        lines.append(englishWords(t.text));
    const QStringList ours = ourWords();
    std::map<QString, QStringList> out;
    for (const QString &word : unknownWords(lines)) {
        if (ours.contains(word))
            continue;
        const QRegularExpression whole(
            QStringLiteral("(?<![A-Za-z])%1(?![A-Za-z])").arg(QRegularExpression::escape(word)));
        QStringList &where = out[word];
        for (qsizetype i = 0; i < texts.size() && where.size() < 3; ++i) {
            if (lines.at(i).contains(whole))
                where.append(texts.at(i).where);
        }
    }
    return out;
}

QString report(const std::map<QString, QStringList> &words)
{
    QString out;
    for (const auto &[word, where] : words)
        out += QStringLiteral("\n  %1  (%2)").arg(word, where.join(QStringLiteral("; ")));
    return out;
}

// Everything the programs show in English.
QList<Text> shippedTexts()
{
    QList<Text> texts = languageFileTexts(sourceDir + QStringLiteral("/share/English.Ini"));
    for (const char *folder : {"lib", "gui", "cli"}) {
        QDirIterator it(sourceDir + u'/' + QLatin1String(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String(".ui")))
                texts += formTexts(path);
            else
                texts += codeTexts(shown(path), readAll(path));
        }
    }
    return texts;
}

} // namespace

class TestSpelling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shippedEnglishIsSpeltRight()
    {
        const QList<Text> texts = shippedTexts();
        QVERIFY(texts.size() > 500);
        const auto words = misspelt(texts);
        QVERIFY2(words.empty(), qPrintable(QStringLiteral("Unknown words:") + report(words)));
    }

    // Each listed word is one the checker does not know, and one a text uses.
    void wordListIsShortAndHonest()
    {
        QStringList used;
        for (const Text &t : shippedTexts())
            used.append(englishWords(t.text));
        const QStringList unknown = unknownWords(used);
        QStringList wrong;
        for (const QString &word : ourWords()) {
            if (unknownWords({word}).isEmpty())
                wrong << word + QStringLiteral(" (the checker knows it)");
            else if (!unknown.contains(word))
                wrong << word + QStringLiteral(" (no text uses it)");
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }

    // The check finds the typos the program used to ship, and reads code as code.
    void findsWhatItShould()
    {
        const auto old = misspelt(languageFileTexts(QStringLiteral(TQ_TEST_DATA "/OldEnglish.Ini")));
        for (const char *typo :
             {"Frequecy", "frequecy", "Commcmication", "Deconde", "Monmome", "OnReceive", "Ok"})
            QVERIFY2(old.count(QLatin1String(typo)), typo);

        const QString code =
            QStringLiteral("#include \"lang/Mispelt Header.h\"\n"
                           "// a coment with typos\n"
                           "const char quote = '\"'; /* another coment */\n"
                           "auto a = QStringLiteral(\"Cannot opne \\\"%1\\\": %2\");\n"
                           "auto b = R\"(Plainly writen)\";\n"
                           "auto c = QStringLiteral(\"Mispelt\"); // one word: a name\n"
                           "auto d = \"--lang NAME.Ini yyyy-MM-dd HH:mm ttyUSB0 DtcsPolarity\";\n");
        QList<Text> texts = codeTexts(QStringLiteral("probe.cpp"), code);
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts.at(0).where, QStringLiteral("probe.cpp:4"));
        const auto words = misspelt(texts);
        QCOMPARE(words.size(), size_t(2));
        QCOMPARE(words.at(QStringLiteral("opne")), QStringList{QStringLiteral("probe.cpp:4")});
        QCOMPARE(words.at(QStringLiteral("writen")), QStringList{QStringLiteral("probe.cpp:5")});
    }
};

QTEST_GUILESS_MAIN(TestSpelling)
#include "tst_spelling.moc"
