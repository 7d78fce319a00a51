// The core library's folders are layers: each folder includes only folders below it, so
// the library can be read, tested and changed from the bottom up. This test reads the
// include lines of the source tree, and fails on an include that runs upward, on a circle
// of folders, and on an include line that does not say whether it names a core header
// (lib/...) or a desktop one (gui/...).

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <map>
#include <set>

namespace {

const QString sourceDir = QStringLiteral(TQ_SOURCE_DIR);

// The core's folders from the bottom up. A folder may include the folders before it in
// this list, never one after it and never one on its own step.
const QList<QStringList> layers = {
    {QStringLiteral("base")},
    {QStringLiteral("lang")},
    {QStringLiteral("codec")},
    {QStringLiteral("model")},
    {QStringLiteral("channels"), QStringLiteral("functions")},
    {QStringLiteral("file")},
    {QStringLiteral("interchange"), QStringLiteral("print")},
    {QStringLiteral("link")},
    {QStringLiteral("session")},
};

int layerOf(const QString &folder)
{
    for (int i = 0; i < layers.size(); ++i) {
        if (layers.at(i).contains(folder))
            return i;
    }
    return -1;
}

// One include line: the file that holds it, the folder it includes from, the file included.
struct Include
{
    QString file;
    QString fromFolder;
    QString toFolder;
    QString included;
};

// What is wrong with a set of includes between the core's folders: an include of an
// unknown folder, an include that runs upward or sideways, and every circle of folders.
QStringList layerFaults(const QList<Include> &includes)
{
    QStringList faults;
    std::map<QString, std::set<QString>> graph;
    for (const Include &i : includes) {
        if (i.fromFolder == i.toFolder)
            continue;
        graph[i.fromFolder].insert(i.toFolder);
        const int from = layerOf(i.fromFolder);
        const int to = layerOf(i.toFolder);
        if (from < 0 || to < 0)
            faults.append(QStringLiteral("%1: \"%2\" is in no layer")
                              .arg(i.file, from < 0 ? i.fromFolder : i.toFolder));
        else if (to >= from)
            faults.append(QStringLiteral("%1 includes %2: %3 is not below %4")
                              .arg(i.file, i.included, i.toFolder, i.fromFolder));
    }
    // Circles, found by a depth-first walk that keeps the folders on its path.
    std::map<QString, int> state; // 1 on the path, 2 done
    QStringList path;
    std::function<void(const QString &)> visit = [&](const QString &folder) {
        state[folder] = 1;
        path.append(folder);
        for (const QString &next : graph[folder]) {
            if (state[next] == 1)
                faults.append(QStringLiteral("circle: %1 -> %2")
                                  .arg(path.mid(path.indexOf(next)).join(QStringLiteral(" -> ")), next));
            else if (state[next] == 0)
                visit(next);
        }
        path.removeLast();
        state[folder] = 2;
    };
    for (const auto &[folder, targets] : graph) {
        if (state[folder] == 0)
            visit(folder);
    }
    return faults;
}

const QRegularExpression includeLine(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                     QRegularExpression::MultilineOption);

// Every quoted include in the source files under a folder of the tree.
QList<Include> includesUnder(const QString &top)
{
    QList<Include> out;
    QDirIterator it(sourceDir + u'/' + top, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        const QString relative = QDir(sourceDir).relativeFilePath(path);
        const QStringList parts = relative.split(u'/');
        auto m = includeLine.globalMatch(text);
        while (m.hasNext()) {
            const QString included = m.next().captured(1);
            const QStringList to = included.split(u'/');
            Include i{relative, parts.size() > 2 ? parts.at(1) : QString(), QString(), included};
            if (to.size() == 3 && to.at(0) == u"lib")
                i.toFolder = to.at(1);
            else if (to.size() == 2 && top == u"lib" &&
                     QFile::exists(sourceDir + QStringLiteral("/lib/") + included))
                i.toFolder = to.at(0); // the check of the include lines reports the missing "lib/"
            else if (to.size() == 1)
                i.toFolder = i.fromFolder; // a header beside the file
            out.append(i);
        }
    }
    return out;
}

} // namespace

class TestLayers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The check itself, on a few made-up includes.
    void theCheckFindsUpwardIncludesAndCircles()
    {
        const QList<Include> sound = {
            {QStringLiteral("lib/link/A.cpp"), QStringLiteral("link"), QStringLiteral("model"), QString()},
            {QStringLiteral("lib/model/B.cpp"), QStringLiteral("model"), QStringLiteral("base"), QString()},
        };
        QVERIFY(layerFaults(sound).isEmpty());

        const QList<Include> upward = {
            {QStringLiteral("lib/codec/F.cpp"), QStringLiteral("codec"), QStringLiteral("session"),
             QStringLiteral("lib/session/S.h")},
        };
        const QStringList up = layerFaults(upward);
        QCOMPARE(up.size(), 1);
        QVERIFY2(up.first().contains(u"lib/codec/F.cpp includes lib/session/S.h"), qPrintable(up.first()));

        const QList<Include> circle = {
            {QStringLiteral("lib/file/A.cpp"), QStringLiteral("file"), QStringLiteral("lang"), QString()},
            {QStringLiteral("lib/lang/B.cpp"), QStringLiteral("lang"), QStringLiteral("file"), QString()},
        };
        const QStringList round = layerFaults(circle);
        QVERIFY2(round.filter(QStringLiteral("circle: file -> lang -> file")).size() == 1 ||
                     round.filter(QStringLiteral("circle: lang -> file -> lang")).size() == 1,
                 qPrintable(round.join(u'\n')));

        const QList<Include> sideways = {
            {QStringLiteral("lib/print/P.cpp"), QStringLiteral("print"), QStringLiteral("interchange"),
             QString()},
        };
        QCOMPARE(layerFaults(sideways).size(), 1);
    }

    void theCoreFoldersAreLayers()
    {
        const QList<Include> includes = includesUnder(QStringLiteral("lib"));
        QVERIFY(includes.size() > 100);
        const QStringList faults = layerFaults(includes);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // An include line names its header from the top of the tree: "lib/model/RadioImage.h"
    // is the core's, "gui/app/MainFrm.h" the desktop's. Only a header beside the file, a
    // form's generated header (ui_*.h) and the tests' own helpers go without.
    void includeLinesSayWhoseHeaderTheyName()
    {
        QStringList faults;
        for (const QString top : {QStringLiteral("lib"), QStringLiteral("gui"), QStringLiteral("cli"),
                                  QStringLiteral("sim"), QStringLiteral("tests"), QStringLiteral("bench")}) {
            for (const Include &i : includesUnder(top)) {
                const QString name = i.included;
                if (!name.contains(u'/')) {
                    if (name.startsWith(u"ui_") || name.endsWith(u".moc") ||
                        QFile::exists(QFileInfo(sourceDir + u'/' + i.file).path() + u'/' + name) ||
                        (i.file.startsWith(u"tests/") &&
                         QFile::exists(sourceDir + QStringLiteral("/tests/common/") + name)))
                        continue;
                    faults.append(QStringLiteral("%1: \"%2\"").arg(i.file, name));
                    continue;
                }
                const QString head = name.section(u'/', 0, 0);
                const bool named =
                    QStringList{QStringLiteral("lib"), QStringLiteral("gui"), QStringLiteral("cli"),
                                QStringLiteral("sim"), QStringLiteral("tests")}
                        .contains(head);
                if (!named || !QFile::exists(sourceDir + u'/' + name))
                    faults.append(QStringLiteral("%1: \"%2\"").arg(i.file, name));
                if (i.file.startsWith(u"lib/") && head != u"lib")
                    faults.append(QStringLiteral("%1: the core includes \"%2\"").arg(i.file, name));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
