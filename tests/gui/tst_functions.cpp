// The function windows (Optional, Key and VOX Function, Radio Information) driven as a
// user drives them, with what they store checked as bytes of the image.

#include "GuiTestSupport.h"

#include "gui/app/MainFrm.h"
#include "gui/functions/InfoMsg.h"
#include "gui/functions/KeyFun.h"
#include "gui/functions/OptFun.h"
#include "gui/functions/VoxFun.h"
#include "lib/file/Document.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioImage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <memory>

namespace {

// Builds the window named by name on doc and shows it; the caller owns it, so it closes when the
// pointer goes out of scope. Any name other than the first three, not only fInfoMsg, opens the
// information window.
std::unique_ptr<QWidget> openWindow(TRadioDocument &doc, const QString &name)
{
    std::unique_ptr<QWidget> w;
    if (name == QLatin1String("fOptFun"))
        w = std::make_unique<TfOptFun>(doc);
    else if (name == QLatin1String("fKeyFun"))
        w = std::make_unique<TfKeyFun>(doc);
    else if (name == QLatin1String("fVoxFun"))
        w = std::make_unique<TfVoxFun>(doc);
    else
        w = std::make_unique<TfInfoMsg>(doc);
    w->show();
    return w;
}

// Finds a control by object name; a missing one stops the whole run with qFatal, so a renamed
// control is reported by name instead of failing as a null pointer later.
template <class T> T *child(QWidget *w, const char *name)
{
    auto *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// What a control shows: a list's text, a box's text, a check box as [x] or [ ].
QString shown(QWidget *c)
{
    // Lists and check boxes are told apart by qobject_cast; every other control is read as a line
    // edit.
    if (auto *box = qobject_cast<QComboBox *>(c))
        return box->currentText();
    if (auto *check = qobject_cast<QCheckBox *>(c))
        return check->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    return qobject_cast<QLineEdit *>(c)->text();
}

// Picks a list item by typing its first characters, as a user does with the keyboard.
void choose(QComboBox *box, const QString &text)
{
    // Typing the start of an item moves the list's selection as the keyboard does, so the window's
    // own change handler runs. The comparison fails when the typed text leads to a different item.
    QTest::keyClicks(box, text);
    QCOMPARE(box->currentText(), text);
}

// Clicks a check box on its box, as a user does.
void click(QCheckBox *box)
{
    // The click goes through a real mouse press and release, so the box toggles and emits its
    // signals as it does for a user.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The four function windows, by object name; each is also a name openWindow accepts. The loops
// over every window use this list.
const QStringList AllWindows = {QStringLiteral("fOptFun"), QStringLiteral("fKeyFun"),
                                QStringLiteral("fVoxFun"), QStringLiteral("fInfoMsg")};

} // namespace

// Each test starts with a fresh session and a new document, with a spy on its ImageChanged signal
// and a list of step names. A window is opened on that document, driven with keys and clicks, and
// the test reads the bytes it stores.
class TestFunctions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init() { start(0); }
    // The spy is released before the document it is connected to, and the document before the
    // session.
    void cleanup()
    {
        changes.reset();
        document.reset();
        session.reset();
    }

    void defaultsAfterNew_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        const auto row = [](const char *w, const char *c, const QString &t, bool enabled = true) {
            QTest::addRow("%s %s", w, c) << QString::fromLatin1(w) << QString::fromLatin1(c) << t << enabled;
        };
        // Row names come out as window and control, for example "fOptFun cbSQvelch"; enabled
        // defaults to true.
        row("fOptFun", "cbSQvelch", "5");
        row("fOptFun", "cbTxTimeout", "180");
        row("fOptFun", "cxWaveof", "On");
        row("fOptFun", "cbVoice", "Chinese");
        row("fOptFun", "cxScan", "Off");
        row("fOptFun", "cxFM", "On");
        row("fOptFun", "cxAlt", "Off");
        row("fOptFun", "cxRevTx", "Type-1");
        row("fOptFun", "cxRate", "1:4");
        row("fOptFun", "cxWhisper", ""); // the erased byte has no item
        row("fOptFun", "cbVolhigh", "[x]");
        row("fOptFun", "cbVolLow", "[x]");
        row("fOptFun", "cbBeepTone", "[x]");
        row("fKeyFun", "cbKey1", "Monitor");
        row("fVoxFun", "chVoxFun", "[ ]");
        row("fVoxFun", "cbVoxLevel", "5", false);
        row("fVoxFun", "chVoxInhibit", "[x]", false);
        row("fInfoMsg", "cxModel", "TQ-6105s(UHF)");
        row("fInfoMsg", "cxFreq", "450 - 470MHz");
        row("fInfoMsg", "cxSerial", "");         // sixteen erased bytes, shown as blanks
        row("fInfoMsg", "cxRadioTime", "stamp"); // the write stamp of New
    }
    void defaultsAfterNew()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        auto w = openWindow(*document, window);
        QWidget *c = child<QWidget>(w.get(), control.toLatin1().constData());
        // The sentinel "stamp" stands for the time stamp that New writes; StampText gives the text
        // expected for the current image.
        QCOMPARE(shown(c), text == QLatin1String("stamp") ? StampText(document->Image()) : text);
        QCOMPARE(c->isEnabled(), enabled);
        // Opening stores nothing.
        QVERIFY(!document->Modified());
        // The spy was made after NewDocument, so New's own changes are not counted here.
        QCOMPARE(changes->count(), 0);
    }

    // The design the printout and the translation rely on.
    void designOfTheWindows()
    {
        // Each window has a fixed width and height, and its minimum size equals its maximum size,
        // so it cannot be resized.
        const QList<std::pair<QString, QSize>> sizes = {{QStringLiteral("fOptFun"), {513, 264}},
                                                        {QStringLiteral("fKeyFun"), {313, 159}},
                                                        {QStringLiteral("fVoxFun"), {313, 173}},
                                                        {QStringLiteral("fInfoMsg"), {314, 183}}};
        for (const auto &[name, size] : sizes) {
            auto w = openWindow(*document, name);
            QCOMPARE(w->size(), size);
            QCOMPARE(w->minimumSize(), w->maximumSize());
        }
        // As a document of the main window: at 20, 20, to be minimised but not maximised.
        QMdiArea area;
        area.resize(800, 600);
        area.show();
        // The key window as a sub-window of an MDI area; it must appear at 20, 20 with a minimise
        // button and no maximise button.
        QMdiSubWindow *frame = area.addSubWindow(new TfKeyFun(*document));
        frame->show();
        QCOMPARE(frame->pos(), QPoint(20, 20));
        QVERIFY(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));

        auto opt = openWindow(*document, QStringLiteral("fOptFun"));
        // Buddy of each label L1 to L12, in order; labels 9 and 10 have none. Only 9, 10 and 12
        // are hidden, so L12 stays linked to the hidden whisper list.
        const char *labelled[] = {"cbSQvelch", "cbTxTimeout", "cxWaveof", "cbVoice", "cxScan", "cxFM",
                                  "cxAlt",     "cxRevTx",     nullptr,    nullptr,   "cxRate", "cxWhisper"};
        for (int n = 1; n <= 12; ++n) {
            auto *label = child<QLabel>(opt.get(), QStringLiteral("L%1").arg(n).toLatin1().constData());
            const char *target = labelled[n - 1];
            QCOMPARE(label->buddy() ? label->buddy()->objectName() : QString(), QString::fromLatin1(target));
            // For example, n = 11 gives false: L11 is shown for cxRate. n = 12 gives true, since
            // its list is hidden too.
            QCOMPARE(label->isHidden(), n >= 9 && n != 11);
        }
        QVERIFY(child<QComboBox>(opt.get(), "cxWhisper")->isHidden());
        // The tags -2 and -3 are read by translatableKeys: -2 lets no item be translated and -3
        // only the first.
        QCOMPARE(child<QComboBox>(opt.get(), "cbSQvelch")->property("tag").toInt(), -2);
        QCOMPARE(child<QComboBox>(opt.get(), "cbTxTimeout")->property("tag").toInt(), -3);

        auto key = openWindow(*document, QStringLiteral("fKeyFun"));
        QVERIFY(child<QComboBox>(key.get(), "cbKey2")->isHidden());
        QVERIFY(child<QLabel>(key.get(), "L2")->isHidden());
        // The second key list is hidden but still filled with four items.
        QCOMPARE(child<QComboBox>(key.get(), "cbKey2")->count(), 4);
        auto info = openWindow(*document, QStringLiteral("fInfoMsg"));
        // Only the serial number can be edited in the information window; model, frequency and
        // radio time are read-only.
        QVERIFY(child<QPushButton>(info.get(), "btnOk")->isHidden());
        for (const char *name : {"cxModel", "cxFreq", "cxRadioTime"})
            QVERIFY(child<QLineEdit>(info.get(), name)->isReadOnly());
        QVERIFY(!child<QLineEdit>(info.get(), "cxSerial")->isReadOnly());
    }

    // Every list stores its index in its own byte, and every change sets the modified flag
    // through one edit of the image.
    void listStoresItsIndex_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("value");
        const auto row = [](const char *w, const char *c, const char *item, int a, int v) {
            QTest::addRow("%s %s", w, c)
                << QString::fromLatin1(w) << QString::fromLatin1(c) << QString::fromLatin1(item) << a << v;
        };
        // Each row gives the item text, the byte address, and the index expected there. For
        // example, "300" is item 10 of the time-out list, and "Type-2" stores 2.
        row("fOptFun", "cbSQvelch", "9", 0x131, 9);
        row("fOptFun", "cbTxTimeout", "300", 0x133, 10);
        row("fOptFun", "cxWaveof", "Off", 0x120, 0);
        row("fOptFun", "cbVoice", "English", 0x121, 0);
        row("fOptFun", "cxScan", "On", 0x122, 1);
        row("fOptFun", "cxFM", "Off", 0x129, 0);
        row("fOptFun", "cxAlt", "On", 0x128, 1);
        row("fOptFun", "cxRevTx", "Type-2", 0x12d, 2);
        row("fOptFun", "cxRate", "1:2", 0x12e, 2);
        row("fKeyFun", "cbKey1", "Alarm", 0x132, 3);
    }
    void listStoresItsIndex()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, item);
        QFETCH(int, address);
        QFETCH(int, value);
        auto w = openWindow(*document, window);
        const TImageBytes before = document->Image();
        // The whole image is kept beforehand, so the check that follows proves exactly one byte
        // changed.
        choose(child<QComboBox>(w.get(), control.toLatin1().constData()), item);
        QCOMPARE(int(image(address)), value);
        TImageBytes expected = before;
        expected[size_t(address)] = uint8_t(value);
        QVERIFY(document->Image() == expected);
        QVERIFY(document->Modified());
        QVERIFY(!changes->isEmpty());
        // Argument 0 of the last ImageChanged is the part of the image changed, and argument 2 is
        // the object that made the change, here the window itself.
        QCOMPARE(changes->last().at(0).value<TImagePart>(), TImagePart::Settings);
        QCOMPARE(changes->last().at(2).value<QObject *>(), w.get());
    }

    void checkBoxStoresOneOrZero_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("address");
        QTest::newRow("high volume") << QStringLiteral("fOptFun") << QStringLiteral("cbVolhigh") << 0x127;
        QTest::newRow("low volume") << QStringLiteral("fOptFun") << QStringLiteral("cbVolLow") << 0x126;
        QTest::newRow("VOX inhibit") << QStringLiteral("fVoxFun") << QStringLiteral("chVoxInhibit") << 0x125;
    }
    void checkBoxStoresOneOrZero()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(int, address);
        // VOX is turned on before the window opens, so the VOX window enables its inhibit box. The
        // same poke is harmless for the volume rows.
        PokeImage(*document, 0x123, 1); // VOX on, so that its inhibit can be clicked
        auto w = openWindow(*document, window);
        auto *box = child<QCheckBox>(w.get(), control.toLatin1().constData());
        QVERIFY(box->isChecked());
        click(box);
        // Each click makes one edit, storing 0 for unchecked and 1 for checked, so two clicks give
        // exactly two signals.
        QCOMPARE(int(image(address)), 0);
        click(box);
        QCOMPARE(int(image(address)), 1);
        QCOMPARE(changes->count(), 2);
    }

    // A list whose byte has no item keeps that byte through changes of other controls.
    void listWithoutItemKeepsItsByte()
    {
        // 20 matches no item of the time-out list, so the list opens with no selection (index -1).
        PokeImage(*document, 0x133, 20); // a time-out the range rules keep
        auto w = openWindow(*document, QStringLiteral("fOptFun"));
        auto *timeout = child<QComboBox>(w.get(), "cbTxTimeout");
        QCOMPARE(timeout->currentIndex(), -1);
        // Changing squelch and low volume rewrites settings but must leave 0x133 at 20 and the
        // whisper byte at 0xFF. Neither control has an item for those values.
        choose(child<QComboBox>(w.get(), "cbSQvelch"), QStringLiteral("7"));
        click(child<QCheckBox>(w.get(), "cbVolLow"));
        QCOMPARE(int(image(0x131)), 7);
        QCOMPARE(int(image(0x126)), 0);
        QCOMPARE(int(image(0x133)), 20);
        QCOMPARE(int(image(0x12f)), 0xFF); // the hidden whisper list after New
        QCOMPARE(changes->count(), 2);
        // Each step is named after the control the user changed.
        QCOMPARE(steps, QStringList({QStringLiteral("Squelch Level"), QStringLiteral("Low Vol Inhibit TX")}));

        // "60" is item 2 (Off is 0, "30" is 1), so choosing it stores 2 and finally replaces the
        // kept 20.
        choose(timeout, QStringLiteral("60"));
        QCOMPARE(int(image(0x133)), 2);
        QCOMPARE(int(image(0x12f)), 0xFF);
    }

    void hiddenWhisperListKeepsItsByte()
    {
        // A whisper byte of 1 shows as "Off" in the hidden list. A change to the scan list must
        // store it back unchanged.
        PokeImage(*document, 0x12f, 1);
        auto w = openWindow(*document, QStringLiteral("fOptFun"));
        QCOMPARE(child<QComboBox>(w.get(), "cxWhisper")->currentText(), QStringLiteral("Off"));
        choose(child<QComboBox>(w.get(), "cxScan"), QStringLiteral("On"));
        QCOMPARE(int(image(0x12f)), 1);
    }

    void clewVoiceChangesBitZeroOnly_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // Only bit 0 of 0x130 follows the box. 0xFF shows checked and a click clears it to 0xFE,
        // while 0xA6 shows unchecked and a click sets it to 0xA7. A second click restores the
        // starting byte in both rows.
        QTest::newRow("erased") << 0xFF << 0xFE;
        QTest::newRow("cleared") << 0xA6 << 0xA7;
    }
    void clewVoiceChangesBitZeroOnly()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        PokeImage(*document, 0x130, uint8_t(before));
        auto w = openWindow(*document, QStringLiteral("fOptFun"));
        auto *box = child<QCheckBox>(w.get(), "cbBeepTone");
        QCOMPARE(box->isChecked(), (before & 1) != 0);
        click(box);
        QCOMPARE(int(image(0x130)), after);
        click(box);
        QCOMPARE(int(image(0x130)), before);
    }

    void voxEnablesItsSettings()
    {
        auto w = openWindow(*document, QStringLiteral("fVoxFun"));
        auto *vox = child<QCheckBox>(w.get(), "chVoxFun");
        auto *level = child<QComboBox>(w.get(), "cbVoxLevel");
        auto *inhibit = child<QCheckBox>(w.get(), "chVoxInhibit");

        // Turning VOX on stores 1 at 0x123 and enables the level list and the inhibit box.
        click(vox);
        QCOMPARE(int(image(0x123)), 1);
        QVERIFY(level->isEnabled() && inhibit->isEnabled());
        // The level list starts at "1", so "8" stores index 7 at 0x124.
        choose(level, QStringLiteral("8"));
        click(inhibit);
        QCOMPARE(int(image(0x124)), 7);
        QCOMPARE(int(image(0x125)), 0);

        // Turning VOX off disables both controls but keeps the level and inhibit bytes and the
        // shown level. Four clicks and choices give four edits.
        click(vox);
        QCOMPARE(int(image(0x123)), 0);
        QVERIFY(!level->isEnabled() && !inhibit->isEnabled());
        QCOMPARE(int(image(0x124)), 7);
        QCOMPARE(int(image(0x125)), 0);
        QCOMPARE(level->currentText(), QStringLiteral("8"));
        QCOMPARE(changes->count(), 4);
    }

    void serialNumberEntry()
    {
        auto w = openWindow(*document, QStringLiteral("fInfoMsg"));
        auto *serial = child<QLineEdit>(w.get(), "cxSerial");
        // The sixteen bytes at 0x150 that hold the serial number, copied out of the image.
        const auto stored = [this] {
            return QByteArray(reinterpret_cast<const char *>(&document->Image()[0x150]), 16);
        };

        // Lower case comes out upper case; the first keystroke turns the erased bytes
        // into blanks.
        QTest::keyClicks(serial, QStringLiteral("ab12"));
        QCOMPARE(serial->text(), QStringLiteral("AB12"));
        QCOMPARE(stored(), QByteArray("AB12            "));
        QVERIFY(document->Modified());
        // Each of the four keystrokes makes its own edit, and the first one's part is Serial.
        QCOMPARE(changes->count(), 4);
        QCOMPARE(changes->at(0).at(0).value<TImagePart>(), TImagePart::Serial);

        // A seventeenth character and a character the radio cannot show are refused.
        QTest::keyClicks(serial, QStringLiteral("-cdefghijklmnopq"));
        // The dash is refused; c to n fill the box to sixteen characters (AB12 plus twelve), and
        // o, p and q are refused.
        QCOMPARE(serial->text(), QStringLiteral("AB12CDEFGHIJKLMN"));
        QCOMPARE(stored(), QByteArray("AB12CDEFGHIJKLMN"));

        // Clearing the box stores sixteen blanks.
        serial->selectAll();
        // Deleting the whole selection stores sixteen blanks, not erased bytes.
        QTest::keyClick(serial, Qt::Key_Delete);
        QCOMPARE(stored(), QByteArray(16, ' '));
    }

    void serialNumberShowsOtherBytesAsBlanks()
    {
        // Nine bytes: letters, a dash, 0xFF, a lower-case x, a digit and 0x01. The remaining seven
        // bytes are poked as 0xFF.
        const QByteArray bytes("AB-CD\xFF"
                               "x9\x01",
                               9);
        for (int i = 0; i < 16; ++i)
            PokeImage(*document, 0x150 + i, i < bytes.size() ? uint8_t(bytes[i]) : 0xFF);
        auto w = openWindow(*document, QStringLiteral("fInfoMsg"));
        auto *serial = child<QLineEdit>(w.get(), "cxSerial");
        // The box is an upper-case box, for what it shows as well as for what is typed.
        QCOMPARE(serial->text(), QStringLiteral("AB CD X9"));
        QVERIFY(!document->Modified());

        // The cursor is after "X9", so z is stored as Z at the ninth byte, replacing 0x01. The
        // blanks shown for the dash and 0xFF are stored as blanks.
        QTest::keyClicks(serial, QStringLiteral("z"));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&document->Image()[0x150]), 16),
                 QByteArray("AB CD X9Z       "));
    }

    // Another window's change reaches an open window through LoadFromImage, which stores
    // nothing.
    void reloadStoresNothing()
    {
        auto w = openWindow(*document, QStringLiteral("fOptFun"));
        PokeImage(*document, 0x131, 2);
        PokeImage(*document, 0x133, 20);
        // LoadFromImage refills the controls from the image without making an edit: squelch shows
        // 2, and the time-out, 20, shows no item.
        static_cast<TfOptFun *>(w.get())->LoadFromImage();
        QCOMPARE(child<QComboBox>(w.get(), "cbSQvelch")->currentText(), QStringLiteral("2"));
        QCOMPARE(child<QComboBox>(w.get(), "cbTxTimeout")->currentIndex(), -1);
        QVERIFY(!document->Modified());
        QCOMPARE(changes->count(), 0);
    }

    void closeButtonClosesTheWindow()
    {
        // Every window has a btnCancel that hides it; the test does not check whether the window
        // is deleted.
        for (const QString &name : AllWindows) {
            auto w = openWindow(*document, name);
            QTest::mouseClick(child<QPushButton>(w.get(), "btnCancel"), Qt::LeftButton);
            QVERIFY(!w->isVisible());
        }
    }

    // Commands 12 to 15 and the tree's group nodes open the windows in the main window;
    // New closes them.
    void mainWindowOpensAndClosesThem()
    {
        MsgRecorder messages;
        TfMainFrm win;
        win.show();
        QTreeWidgetItem *root = win.findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"))->topLevelItem(0);
        // For each window: its command, its menu action, the index of its group node under the
        // tree's root, and its object name.
        const std::tuple<TCommand, const char *, int, const char *> windows[] = {
            {CmdInfoMsg, "nInfoMsg", 0, "fInfoMsg"},
            {CmdKeyFun, "nKeyFun", 2, "fKeyFun"},
            {CmdVoxFun, "nVoxFun", 3, "fVoxFun"},
            {CmdOptFun, "nOptFun", 4, "fOptFun"},
        };
        for (const auto &[command, action, node, form] : windows) {
            QTreeWidgetItem *group = root->child(node);
            group->treeWidget()->setCurrentItem(group);
            // The double-click is emitted directly on the current item, as the tree would emit it.
            Q_EMIT group->treeWidget()->itemDoubleClicked(group, 0);
            QWidget *w = win.EditorWindow(command);
            QVERIFY(w && w->isVisible());
            QCOMPARE(w->objectName(), QLatin1String(form));
            auto *item = win.findChild<QAction *>(QLatin1String(action));
            QVERIFY(item->isEnabled());
            // Triggering the menu action for a window already open must bring back the same
            // window, not a second one.
            item->trigger();
            QCOMPARE(win.EditorWindow(command), w);
        }
        QVERIFY(!win.isWindowModified());
        // An edit made in an editor window sets the main window's modified marker.
        choose(child<QComboBox>(win.EditorWindow(CmdKeyFun), "cbKey1"), QStringLiteral("Alarm"));
        QVERIFY(win.isWindowModified());
        // Closing the window keeps the change and its marker.
        QTest::mouseClick(child<QPushButton>(win.EditorWindow(CmdKeyFun), "btnCancel"), Qt::LeftButton);
        // QTRY_VERIFY waits, so the window may go away after the click has returned.
        QTRY_VERIFY(!win.EditorWindow(CmdKeyFun));
        QVERIFY(win.Document().Modified());
        QVERIFY(win.isWindowModified());

        // New asks whether to save the change; No lets it go on, and it closes all four windows.
        messages.defaultAnswer = MsgNo; // do not save the change
        win.RunCommand(CmdNew);
        for (const auto &[command, action, node, form] : windows)
            QVERIFY(!win.EditorWindow(command));
    }

    // With Chinese chosen the windows translate themselves, items included as their tags allow.
    void translatedWindow()
    {
        // start(1) is the Chinese session, as the rows of noTextCutOff_data name it. It clears the
        // English session made by init.
        start(1);
        auto w = openWindow(*document, QStringLiteral("fOptFun"));
        QCOMPARE(w->windowTitle(), QStringLiteral("可选功能"));
        QCOMPARE(child<QLabel>(w.get(), "L1")->text(), QStringLiteral("静噪等级"));
        QCOMPARE(child<QCheckBox>(w.get(), "cbBeepTone")->text(), QStringLiteral("提示音"));
        auto *timeout = child<QComboBox>(w.get(), "cbTxTimeout");
        // The time-out's tag lets only item 0 be translated; later items such as "30" keep their
        // text.
        QCOMPARE(timeout->itemText(0), QStringLiteral("关"));
        QCOMPARE(timeout->itemText(1), QStringLiteral("30"));
        QCOMPARE(timeout->currentText(), QStringLiteral("180"));
        QCOMPARE(child<QComboBox>(w.get(), "cxWaveof")->currentText(), QStringLiteral("开"));
        // The step is named in the user's language.
        choose(child<QComboBox>(w.get(), "cbSQvelch"), QStringLiteral("3"));
        QCOMPARE(int(image(0x131)), 3);
        // The step recorded for the squelch change takes the label text of the chosen language.
        QCOMPARE(steps, QStringList(QStringLiteral("静噪等级")));
    }

    // Both language files translate every caption and every list item the tags allow.
    void languageFilesAreComplete()
    {
        // Each language file must contain, for every window section, each key translatableKeys
        // finds. The failure message names the file, the window and the key.
        for (const QString &file : {QStringLiteral("English.Ini"), QStringLiteral("Chinese.Ini")}) {
            TIniFile ini;
            QVERIFY(ini.Load(session->path(file)));
            for (const QString &name : AllWindows) {
                auto w = openWindow(*document, name);
                for (const QString &key : translatableKeys(w.get()))
                    QVERIFY2(ini.Contains(name, key), qPrintable(file + u' ' + name + u' ' + key));
            }
        }
    }

    void noTextCutOff_data()
    {
        QTest::addColumn<int>("langIndex");
        QTest::newRow("English") << 0;
        QTest::newRow("Chinese") << 1;
    }
    void noTextCutOff()
    {
        QFETCH(int, langIndex);
        start(langIndex);
        for (const QString &name : AllWindows) {
            auto w = openWindow(*document, name);
            for (QWidget *c : w->findChildren<QWidget *>()) {
                // Hidden controls, and controls that are not labels, buttons or lists, are
                // skipped.
                if (!c->isVisibleTo(w.get()) ||
                    !(qobject_cast<QLabel *>(c) || qobject_cast<QAbstractButton *>(c) ||
                      qobject_cast<QComboBox *>(c)))
                    continue;
                // A width below the size hint means the text does not fit, for the chosen
                // language.
                QVERIFY2(c->width() >= c->sizeHint().width(), qPrintable(name + u' ' + c->objectName()));
            }
        }
    }

private:
    void start(int langIndex)
    {
        // cleanup comes first, so a test can call start again with another language.
        cleanup();
        session = std::make_unique<GuiSession>(langIndex);
        document = std::make_unique<TRadioDocument>();
        // NewDocument fills the image for the starting model before the spy and recorder are
        // attached. Only edits made by the test are counted.
        document->SetModel(StartModelInfo());
        NewDocument(*document);
        changes = std::make_unique<QSignalSpy>(document.get(), &TRadioDocument::ImageChanged);
        steps.clear();
        document->SetStepRecorder([this](const TImageStep &step) { steps.append(step.Description); });
    }

    // The keys a complete section of the window holds: its caption, the captions of its
    // labels, buttons, check boxes and titled group boxes, and the list items their tags
    // let the translation replace.
    static QStringList translatableKeys(QWidget *w)
    {
        // The window's own caption key comes first, for example "fOptFun.Caption". Label, button
        // and group box keys are added only when their text is not empty.
        QStringList keys = {w->objectName() + QStringLiteral(".Caption")};
        for (QWidget *c : w->findChildren<QWidget *>()) {
            const QString caption = c->objectName() + QStringLiteral(".Caption");
            if (auto *label = qobject_cast<QLabel *>(c); label && !label->text().isEmpty())
                keys << caption;
            else if (auto *button = qobject_cast<QAbstractButton *>(c); button && !button->text().isEmpty())
                keys << caption;
            else if (auto *group = qobject_cast<QGroupBox *>(c); group && !group->title().isEmpty())
                keys << caption;
            else if (auto *box = qobject_cast<QComboBox *>(c)) {
                const int tag = box->property("tag").toInt();
                // cbSQvelch (tag -2) adds no item keys, and cbTxTimeout (tag -3) adds only ".0".
                // Any other list adds one key per item, ".0" up to count minus one.
                const int count = tag == -2 ? 0 : tag == -3 ? 1 : box->count();
                for (int i = 0; i < count; ++i)
                    keys << c->objectName() + u'.' + QString::number(i);
            }
        }
        // A list that has no tag adds one key per item, since its tag reads as 0.
        return keys;
    }

    // What a byte of the image holds.
    uint8_t image(int address) const { return document->Image()[size_t(address)]; }

    // The session is made with a language index and gives paths to its files, such as the language
    // files.
    std::unique_ptr<GuiSession> session;
    // The document the windows show, opened on their own.
    std::unique_ptr<TRadioDocument> document;
    // Records every ImageChanged of the document, with its arguments, from the end of start.
    std::unique_ptr<QSignalSpy> changes;
    // The description of each step, in the order the recorder receives them.
    QStringList steps;
};

// QTEST_MAIN makes the main function, which creates the application object before the slots run in
// order.
QTEST_MAIN(TestFunctions)
#include "gui/lang/MsgBox.h"
#include "tst_functions.moc"
