// What the desktop program does with files beyond New, Open and Save: comparing the
// image with a file, the recent files, files dropped on the window, and the window's
// placement from one run to the next.

#include "GuiTestSupport.h"

#include "gui/app/MainFrm.h"
#include "gui/app/RecentFiles.h"
#include "gui/interchange/Compare.h"
#include "gui/lang/TranslateForm.h"
#include "gui/link/ReadRadio.h"
#include "gui/link/WriteMany.h"
#include "lib/channels/Channel.h"
#include "lib/file/DataFile.h"
#include "lib/file/Document.h"
#include "lib/functions/SerialNumber.h"
#include "lib/model/ImageEdit.h"

#include <QAction>
#include <QDialog>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QUrl>

class TestFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init() { start(); }
    void cleanup()
    {
        delete win;
        win = nullptr;
        files.reset();
        messages.reset();
        session.reset();
    }

    void compareWithFile();
    void recentFiles();
    void drops_data();
    void drops();
    void placementKept();
    void windowsInChinese();

private:
    void start(int langIndex = 0)
    {
        session = std::make_unique<GuiSession>(langIndex);
        messages = std::make_unique<MsgRecorder>();
        files = std::make_unique<FileDialogScript>();
        win = new TfMainFrm;
        win->show();
    }

    QString path(const QString &name) const { return session->path(name); }

    TRadioDocument &doc() const { return win->Document(); }

    // Saves a copy of the window's document, changed by change, as a data file; the
    // window's document stays as it was.
    QString SaveVariant(const QString &name, const std::function<void(TRadioDocument &)> &change)
    {
        TRadioDocument variant;
        variant.SetModel(doc().Model());
        {
            const TImageReplacement whole(variant);
            variant.Bytes() = doc().Image();
            change(variant);
        }
        return WriteDataFile(variant, path(name)) ? path(name) : QString();
    }

    QAction *action(const QString &name) const { return win->findChild<QAction *>(name); }

    // Drops urls on the main window; returns whether the window took the drag.
    bool Drop(const QList<QUrl> &urls)
    {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(win, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(win, &drop);
        QCoreApplication::processEvents();
        return drop.isAccepted();
    }

    std::unique_ptr<GuiSession> session;
    std::unique_ptr<MsgRecorder> messages;
    std::unique_ptr<FileDialogScript> files;
    TfMainFrm *win = nullptr;
};

void TestFiles::compareWithFile()
{
    {
        const TImageReplacement whole(doc());
        SetChannelField(doc(), 1, FieldRx, QStringLiteral("455.0"));
    }
    const QString other = SaveVariant(QStringLiteral("other.dat"), [](TRadioDocument &variant) {
        SetChannelField(variant, 1, FieldRx, QStringLiteral("460.0"));
        variant.Bytes()[0x131] = 7; // squelch level
        WriteSerialNumber(variant, QStringLiteral("SN42"));
    });
    const QString same = SaveVariant(QStringLiteral("same.dat"), [](TRadioDocument &) {});
    const QString notData = path(QStringLiteral("short.dat"));
    QVERIFY(WriteBytes(notData, QByteArray(10, 'x')));
    doc().SetModified(true);
    const TImageBytes image = doc().Image();

    QString header, result;
    QList<QStringList> rows;
    const auto compare = [&](const QString &file) {
        header.clear();
        rows.clear();
        files->answers.push_back(file);
        OnModal<TfCompare>([&](TfCompare *c) {
            header = c->Header();
            result = c->Result();
            auto *table = c->findChild<QTableWidget *>(QStringLiteral("tbDiff"));
            for (int r = 0; r < table->rowCount(); ++r)
                rows.append(
                    {table->item(r, 0)->text(), table->item(r, 1)->text(), table->item(r, 2)->text()});
            c->accept();
        });
        win->RunCommand(CmdCompare);
    };

    compare(other);
    QCOMPARE(header, QStringLiteral("This image: (not saved)\nCompared with the file: ") +
                         QDir::toNativeSeparators(other));
    QCOMPARE(result, QStringLiteral("Differences: 3"));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0), (QStringList{"Serial number", "", "SN42"}));
    QCOMPARE(rows.at(1), (QStringList{"Channel 1: RX Frequency", "455.00000", "460.00000"}));
    QCOMPARE(rows.at(2), (QStringList{"Squelch Level", "5", "7"}));

    compare(same);
    QCOMPARE(result, QStringLiteral("No differences"));
    QVERIFY(rows.isEmpty());

    // A file that is no data file is reported as Open reports it, and nothing is shown.
    messages->clear();
    files->answers.push_back(notData);
    win->RunCommand(CmdCompare);
    QCOMPARE(messages->messages.size(), 1);
    QVERIFY2(messages->texts().at(0).contains(QStringLiteral("is not a data file")),
             qPrintable(messages->texts().at(0)));

    // Nothing of the window's document changed.
    QVERIFY(doc().Image() == image);
    QVERIFY(doc().Modified());
    QVERIFY(doc().FileName().isEmpty());
}

void TestFiles::recentFiles()
{
    QStringList made;
    for (int i = 0; i < 10; ++i)
        made.append(SaveVariant(QStringLiteral("f%1.dat").arg(i), [](TRadioDocument &) {}));
    for (const QString &f : made)
        OpenDocument(doc(), f);
    // The last eight, newest first, numbered in the File menu.
    QStringList expected;
    for (int i = 9; i >= 2; --i)
        expected.append(made.at(i));
    QCOMPARE(win->RecentFiles()->Files(), expected);
    QCOMPARE(action(QStringLiteral("nRecent1"))->text(),
             QStringLiteral("&1 ") + QDir::toNativeSeparators(made.at(9)));
    QVERIFY(action(QStringLiteral("nRecent8")));
    QVERIFY(!action(QStringLiteral("nRecent9")));

    // Opening one again, or saving under a new name, puts it on top.
    action(QStringLiteral("nRecent4"))->trigger();
    QCOMPARE(doc().FileName(), made.at(6));
    QCOMPARE(win->RecentFiles()->Files().first(), made.at(6));
    files->answers.push_back(path(QStringLiteral("saved.dat")));
    win->RunCommand(CmdSaveAs);
    QCOMPARE(win->RecentFiles()->Files().first(), path(QStringLiteral("saved.dat")));
    QCOMPARE(win->RecentFiles()->Files().size(), 8);
    // The list is in the settings file for the next run.
    QCOMPARE(TRecentFiles().Files(), win->RecentFiles()->Files());

    // A file that has gone: a message, and it leaves the list; the image stays.
    QFile::remove(made.at(9));
    const QString gone = made.at(9);
    const qsizetype at = win->RecentFiles()->Files().indexOf(gone);
    action(QStringLiteral("nRecent%1").arg(at + 1))->trigger();
    QCOMPARE(messages->messages.size(), 1);
    QVERIFY(messages->texts().at(0).contains(QDir::toNativeSeparators(gone)));
    QVERIFY(!win->RecentFiles()->Files().contains(gone));
    QCOMPARE(doc().FileName(), path(QStringLiteral("saved.dat")));
    QCOMPARE(TRecentFiles().Files().size(), 7);

    action(QStringLiteral("nClearRecent"))->trigger();
    QVERIFY(win->RecentFiles()->Files().isEmpty());
    QVERIFY(!action(QStringLiteral("nRecent1")));
    QVERIFY(!action(QStringLiteral("nClearRecent"))->isEnabled());
    QVERIFY(TRecentFiles().Files().isEmpty());
}

void TestFiles::drops_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("data file") << "site.dat" << true;
    QTest::newRow("data file, upper case") << "SITE.DAT" << true;
    QTest::newRow("channel list") << "site.csv" << true;
    QTest::newRow("other file") << "site.txt" << false;
}

void TestFiles::drops()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    const QString file = path(name);
    if (name.endsWith(QLatin1String("csv"))) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Location,Frequency\n1,460.0\n");
    } else {
        QVERIFY(!SaveVariant(name, [](TRadioDocument &variant) {
                     SetChannelField(variant, 2, FieldRx, QStringLiteral("461.0"));
                 }).isEmpty());
    }
    // Unsaved changes: a data file asks first, as Open does (No: they are dropped).
    doc().SetModified(true);
    messages->answers = {MsgNo};
    QCOMPARE(Drop({QUrl::fromLocalFile(file)}), taken);
    if (!taken) {
        QVERIFY(messages->messages.isEmpty());
        QVERIFY(doc().FileName().isEmpty());
        return;
    }
    if (name.endsWith(QLatin1String("csv"))) {
        // The import window shows the file first; its Import brings the channels in as an
        // edit of the image, which keeps no file of its own.
        auto *import = win->findChild<QDialog *>(QStringLiteral("fImportChannels"));
        QVERIFY(import);
        import->findChild<QSpinBox *>(QStringLiteral("seFirstChannel"))->setValue(1);
        QTest::mouseClick(import->findChild<QPushButton *>(QStringLiteral("btImport")), Qt::LeftButton);
        QVERIFY(doc().Modified());
        const auto channel = DecodeChannel(doc().Image(), 1);
        QVERIFY(channel);
        QCOMPARE(channel->rx, 460.0);
        QVERIFY(doc().FileName().isEmpty());
    } else {
        QCOMPARE(messages->texts(), QStringList{myLanguage->SaveProgram});
        QCOMPARE(doc().FileName(), file);
        QCOMPARE(DecodeChannel(doc().Image(), 2)->rx, 461.0);
        QVERIFY(!doc().Modified());
    }
    // Two files at once, or a file from elsewhere, are not taken.
    QVERIFY(!Drop({QUrl::fromLocalFile(file), QUrl::fromLocalFile(file)}));
    QVERIFY(!Drop({QUrl(QStringLiteral("https://example.org/site.dat"))}));
}

void TestFiles::placementKept()
{
    auto *splitter = win->findChild<QSplitter *>(QStringLiteral("Splitter1"));
    win->resize(900, 650);
    win->move(40, 30);
    splitter->setSizes({260, 600});
    QCoreApplication::processEvents();
    const QSize size = win->size();
    const int tree = splitter->sizes().first();
    messages->answers = {MsgYes};
    QVERIFY(win->close());
    delete win;
    win = new TfMainFrm;
    win->show();
    QCoreApplication::processEvents();
    QCOMPARE(win->size(), size);
    QCOMPARE(win->findChild<QSplitter *>(QStringLiteral("Splitter1"))->sizes().first(), tree);
}

void TestFiles::windowsInChinese()
{
    cleanup();
    start(1);
    TfWriteMany many(doc(), win);
    many.show();
    auto *radios = many.findChild<QTableWidget *>(QStringLiteral("tbRadios"));
    QCOMPARE(many.windowTitle(), QStringLiteral("写入多台对讲机"));
    QCOMPARE(radios->horizontalHeaderItem(1)->text(), QStringLiteral("序列号"));
    QCOMPARE(many.findChild<QPushButton *>(QStringLiteral("btStart"))->text(), QStringLiteral("开始"));

    TImageBytes other = doc().Image();
    other[0x131] = 7;
    TfCompare compare(doc().Image(), other, QString(), QStringLiteral("b.dat"), false, win);
    compare.show();
    auto *diff = compare.findChild<QTableWidget *>(QStringLiteral("tbDiff"));
    QCOMPARE(diff->horizontalHeaderItem(0)->text(), QStringLiteral("信道或设置"));
    QCOMPARE(diff->item(0, 0)->text(), QStringLiteral("静噪等级"));
    QCOMPARE(compare.Header(), QStringLiteral("本数据：（未保存）\n与文件比较：b.dat"));
    QCOMPARE(compare.Result(), QStringLiteral("差异：1 处"));
    QCOMPARE(compare.windowTitle(), QStringLiteral("比较"));

    // Shown and closed again before its port opens.
    TfReadRadio read(win);
    read.show();
    QCOMPARE(read.windowTitle(), QStringLiteral("从对讲机读取数据"));

    // Each window's object name is the section its texts come from.
    for (const QWidget *window : {static_cast<const QWidget *>(&many), static_cast<const QWidget *>(&compare),
                                  static_cast<const QWidget *>(&read)})
        QCOMPARE(window->objectName(), FormSectionName(window));
}

QTEST_MAIN(TestFiles)
#include "gui/lang/MsgBox.h"
#include "tst_files.moc"
