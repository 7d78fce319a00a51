// The File menu's "Import Channels..." and "Export Channels...", driven offscreen.

#include "GuiTestSupport.h"
#include "app/MainFrm.h"
#include "channels/Channel.h"
#include "channels/ChannelColumns.h"
#include "model/RadioImage.h"

#include <QAction>
#include <QMenu>

// Drives the File menu's channel import and export actions in an offscreen main window, checking
// the image bytes, the modified flag and the messages shown. Each test calls start, which builds
// the session, the message recorder and the scripted file dialog before the window and publishes
// the window through fMainFrm. cleanup tears these down in the reverse order. A file dialog's
// answer is queued in files->answers before each trigger. A trigger with nothing queued acts as a
// cancelled dialog.
class TestCsvMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<GuiSession> session;
    std::unique_ptr<MsgRecorder> messages;
    std::unique_ptr<FileDialogScript> files;
    TfMainFrm *win = nullptr;

    // langIndex picks the interface language: 0 gives the English captions checked in
    // exportThenImport, 1 the Chinese messages in the other test.
    void start(int langIndex)
    {
        session = std::make_unique<GuiSession>(langIndex);
        messages = std::make_unique<MsgRecorder>();
        files = std::make_unique<FileDialogScript>();
        win = new TfMainFrm;
        fMainFrm = win;
        win->show();
    }
    QAction *action(const char *name) const { return win->findChild<QAction *>(QLatin1String(name)); }

private Q_SLOTS:
    // Stops the application from quitting when cleanup deletes the only window.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void cleanup()
    {
        delete win;
        win = nullptr;
        files.reset();
        messages.reset();
        session.reset();
    }

    void exportThenImport();
    void refusalAndCautionsInOneMessage();
};

void TestCsvMenu::exportThenImport()
{
    start(0);
    QCOMPARE(action("nImportCsv")->text(), QStringLiteral("Import Channels..."));
    QCOMPARE(action("nExportCsv")->text(), QStringLiteral("Export Channels..."));
    // The numeric tag properties are checked as well as the captions.
    QCOMPARE(action("nImportCsv")->property("tag").toInt(), 8);
    QCOMPARE(action("nExportCsv")->property("tag").toInt(), 9);
    QVERIFY(win->findChild<QMenu *>(QStringLiteral("mFile"))->actions().contains(action("nImportCsv")));

    WriteNewChannel(2, QStringLiteral("462.56250"));
    SetChannelField(2, FieldEncode, QStringLiteral("D023N"));
    // A snapshot taken after channel 2 gets its frequency and encode field; the later import must
    // rebuild exactly these bytes.
    const TImageBytes written = myAll->RadioImage;
    // A name typed without an extension gets ".csv".
    files->answers.push_back(session->path(QStringLiteral("site")));
    action("nExportCsv")->trigger();
    // The answer "site" has become "site.csv" on disk.
    const QString csv = session->path(QStringLiteral("site.csv"));
    QVERIFY(QFile::exists(csv));
    QCOMPARE(files->asked.back(), FileDialogKind::Save);

    // The image is reset and the flag cleared, so any marking seen afterwards comes from the
    // import alone.
    NewImage();
    myAll->Modified = false;
    files->answers.push_back(csv);
    action("nImportCsv")->trigger();
    QCOMPARE(files->asked.back(), FileDialogKind::Open);
    QVERIFY(messages->messages.isEmpty());
    QVERIFY(myAll->RadioImage == written);
    QVERIFY(myAll->Modified);
    QVERIFY(win->isWindowModified());

    // Cancelling either dialog does nothing.
    myAll->Modified = false;
    action("nImportCsv")->trigger();
    action("nExportCsv")->trigger();
    QVERIFY(!myAll->Modified);
    QVERIFY(messages->messages.isEmpty());
}

void TestCsvMenu::refusalAndCautionsInOneMessage()
{
    start(1); // Chinese
    const QString csv = session->path(QStringLiteral("in.csv"));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Location,Frequency\n1,480.0\n2,abc\n");
    f.close();
    const TImageBytes before = myAll->RadioImage;

    files->answers.push_back(csv);
    action("nImportCsv")->trigger();
    QVERIFY(myAll->RadioImage == before);
    QVERIFY(!myAll->Modified);
    QCOMPARE(messages->messages.size(), 1);
    QCOMPARE(messages->messages.at(0).caption, myLanguage->Confirmation);
    const QString text = messages->messages.at(0).text;
    QVERIFY2(
        text.startsWith(QStringLiteral("未导入任何信道。以下行无效：\n第 3 行：Frequency \"abc\" 不是数字")),
        qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("第 2 行：") + myLanguage->OutRange), qPrintable(text));

    // Without the invalid row the file goes in, with its caution.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Location,Frequency\n1,480.0\n");
    f.close();
    messages->clear();
    files->answers.push_back(csv);
    action("nImportCsv")->trigger();
    QVERIFY(myAll->Modified);
    // The out-of-range value is still stored, and the message caption changes to Caution.
    QCOMPARE(DecodeChannel(1)->rx, 480.0);
    QCOMPARE(messages->messages.size(), 1);
    QCOMPARE(messages->messages.at(0).caption, myLanguage->Caution);
    QVERIFY(messages->messages.at(0).text.startsWith(QStringLiteral("已导入 1 个信道。")));
}

QTEST_MAIN(TestCsvMenu)
#include "tst_csvmenu.moc"
