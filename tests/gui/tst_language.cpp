// The texts of the desktop program in its languages: every menu command reachable by its
// accelerator, the English language file saying what the windows say on their own, and a
// language file with the texts of an older version still read and shown.

#include "GuiTestSupport.h"

#include "gui/app/MainFrm.h"
#include "gui/app/RecentFiles.h"
#include "gui/channels/BInfoEdit.h"
#include "gui/channels/ChInfo.h"
#include "gui/channels/ToneOption.h"
#include "gui/functions/InfoMsg.h"
#include "gui/functions/KeyFun.h"
#include "gui/functions/OptFun.h"
#include "gui/functions/VoxFun.h"
#include "gui/interchange/Compare.h"
#include "gui/lang/SetLanguage.h"
#include "gui/lang/TranslateForm.h"
#include "gui/link/ReadRadio.h"
#include "gui/link/SetPort.h"
#include "gui/link/WriteMany.h"
#include "gui/link/WriteRadio.h"
#include "gui/model/Model.h"
#include "lib/file/Document.h"
#include "lib/interchange/ChannelCsv.h"
#include "lib/lang/Language.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioDocument.h"
#include "lib/model/RadioImage.h"
#include "lib/session/SessionSettings.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

// The accelerator of a menu text ("Cop&y Channels": Y), or nothing.
QString accelerator(const QString &text)
{
    // QKeySequence::mnemonic turns the marked letter into a key such as "Alt+Y", and the part
    // after the last '+' is kept and upper-cased. For example, "Cop&y Channels" gives "Alt+Y",
    // then "Y". A text with no marked letter gives an empty sequence, and so an empty result.
    return QKeySequence::mnemonic(text).toString().section(u'+', -1).toUpper();
}

// Where the texts of a menu fall short: items without an accelerator, accelerators used twice.
QStringList acceleratorFaults(const QString &menu, const QList<QAction *> &actions)
{
    QStringList faults;
    // Maps each accelerator to the text of the first item that took it, so a clash report names
    // both that item and the later one.
    QMap<QString, QString> taken;
    for (const QAction *a : actions) {
        // Separators and hidden items are skipped: they neither need an accelerator nor reserve
        // one.
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QString key = accelerator(a->text());
        if (key.isEmpty())
            faults << QStringLiteral("%1: \"%2\" has none").arg(menu, a->text());
        else if (taken.contains(key))
            faults << QStringLiteral("%1: \"%2\" and \"%3\" share %4")
                          .arg(menu, taken.value(key), a->text(), key);
        else
            taken.insert(key, a->text());
    }
    return faults;
}

// Every text a translation can set on a form, named by control, in the form's order.
QStringList formTexts(QWidget *form)
{
    // The title comes first so the caller can drop it by position when a window's title is not
    // fixed.
    QStringList out = {QStringLiteral("(title) ") + form->windowTitle()};
    const auto add = [&](const QObject *o, const QString &what, const QString &text) {
        out << o->objectName() + u'.' + what + u' ' + text;
    };
    // Objects with no name, or with Qt's own "qt_" prefix, are skipped, because their lines would
    // have no name to tell them apart.
    for (const QObject *o : form->findChildren<QObject *>()) {
        if (o->objectName().isEmpty() || o->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // Only the first matching branch adds texts for an object. A QToolButton is a
        // QAbstractButton, so it reaches the button branch, which also records its tip; other
        // buttons record only their text.
        if (auto *label = qobject_cast<const QLabel *>(o)) {
            add(o, QStringLiteral("text"), label->text());
        } else if (auto *action = qobject_cast<const QAction *>(o)) {
            add(o, QStringLiteral("text"), action->text());
            add(o, QStringLiteral("tip"), action->toolTip());
        } else if (auto *menu = qobject_cast<const QMenu *>(o)) {
            add(o, QStringLiteral("title"), menu->title());
        } else if (auto *button = qobject_cast<const QAbstractButton *>(o)) {
            add(o, QStringLiteral("text"), button->text());
            if (qobject_cast<const QToolButton *>(o))
                add(o, QStringLiteral("tip"), button->toolTip());
        } else if (auto *group = qobject_cast<const QGroupBox *>(o)) {
            add(o, QStringLiteral("title"), group->title());
        } else if (auto *combo = qobject_cast<const QComboBox *>(o)) {
            for (int i = 0; i < combo->count(); ++i)
                add(o, QString::number(i), combo->itemText(i));
        } else if (auto *table = qobject_cast<const QTableWidget *>(o)) {
            // Header columns are numbered from 1, unlike combo, list and tab entries, which count
            // from 0. Columns without a header item add nothing.
            for (int c = 0; c < table->columnCount(); ++c) {
                if (const QTableWidgetItem *head = table->horizontalHeaderItem(c))
                    add(o, QString::number(c + 1), head->text());
            }
        } else if (auto *list = qobject_cast<const QListWidget *>(o)) {
            for (int i = 0; i < list->count(); ++i)
                add(o, QString::number(i), list->item(i)->text());
        } else if (auto *tabs = qobject_cast<const QTabWidget *>(o)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(o, QString::number(i), tabs->tabText(i));
        }
    }
    return out;
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Keeps the application from quitting when a test closes or deletes its last window.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    // The window is deleted first, while the recorder and session it was made under still exist.
    // Because win is a QPointer, it reads as null if no window was made or if the window is
    // already gone, and deleting null does nothing.
    void cleanup()
    {
        delete win;
        messages.reset();
        session.reset();
    }

    // Every item of every menu of the main window, the recent files and Clear List among
    // them, has an accelerator that no other item of its menu has; so do the menus.
    void everyMenuCommandHasItsOwnAccelerator_data()
    {
        // Row 0 is English and row 1 is Chinese; the index goes to GuiSession through start.
        QTest::addColumn<int>("langIndex");
        QTest::newRow("English") << 0;
        QTest::newRow("Chinese") << 1;
    }
    void everyMenuCommandHasItsOwnAccelerator()
    {
        QFETCH(int, langIndex);
        start(langIndex);
        // Two files are written and added to the recent list so that the File menu has numbered
        // recent entries, including nRecent2, whose accelerators are checked too.
        for (const char *name : {"a.dat", "b.dat"}) {
            const QString path = session->path(QLatin1String(name));
            QVERIFY(WriteBytes(path, QByteArray("x")));
            win->RecentFiles()->Add(path);
        }
        auto *bar = win->findChild<QMenuBar *>(QStringLiteral("MainMenu"));
        // The bar's own actions are the menus, so this checks the menu titles against each other.
        // The loop assumes every bar action has a menu.
        QStringList faults = acceleratorFaults(QStringLiteral("menu bar"), bar->actions());
        int items = 0;
        for (QAction *m : bar->actions()) {
            faults += acceleratorFaults(m->text(), m->menu()->actions());
            items += int(m->menu()->actions().size());
        }
        // The count includes separators and hidden items. It keeps the test from passing on menus
        // that were never filled, where faults would also be empty.
        QVERIFY(items > 40);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QCOMPARE(accelerator(action("nClearRecent")->text()), QStringLiteral("C"));
        QCOMPARE(accelerator(action("nRecent2")->text()), QStringLiteral("2"));
    }

    // The English language file gives each window the texts it has on its own, so that
    // choosing English again changes no word. (The About box has its texts from the file
    // only.)
    void englishFileSaysWhatTheWindowsSay()
    {
        // Each window is built directly from a fresh document for the start model, not opened
        // through a running main window.
        session = std::make_unique<GuiSession>(0);
        messages = std::make_unique<MsgRecorder>();
        TRadioDocument document;
        document.SetModel(StartModelInfo());
        NewDocument(document);
        // The factories capture this reference, so document must outlive the loop, which it does
        // because both are in the same scope.
        TRadioDocument &doc = document;
        const QList<std::pair<const char *, std::function<QWidget *()>>> windows = {
            {"fMainFrm", [] { return new TfMainFrm; }},
            {"fModel", [&] { return new TfModel(doc.Model()); }},
            {"fSetLanguage", [] { return new TfSetLanguage; }},
            {"fReadRadio", [] { return new TfReadRadio; }},
            {"fWriteRadio", [&] { return new TfWriteRadio(doc); }},
            {"fSetPort", [] { return new TfSetPort; }},
            {"fOptFun", [&] { return new TfOptFun(doc); }},
            {"fKeyFun", [&] { return new TfKeyFun(doc); }},
            {"fVoxFun", [&] { return new TfVoxFun(doc); }},
            {"fInfoMsg", [&] { return new TfInfoMsg(doc); }},
            {"fChInfo", [&] { return new TfChInfo(doc); }},
            {"fBInfoEdit", [&] { return new TfBInfoEdit(doc); }},
            {"fToneOption", [] { return new TfToneOption; }},
            {"fWriteMany", [&] { return new TfWriteMany(doc); }},
            {"fCompare",
             [&] {
                 // The compare window is given the same image on both sides, so it opens with no
                 // real difference to show.
                 return new TfCompare(doc.Image(), doc.Image(), QStringLiteral("a.dat"),
                                      QStringLiteral("b.dat"), false);
             }},
        };
        QStringList differ;
        for (const auto &[name, make] : windows) {
            // The unique_ptr deletes each window once its texts have been compared.
            std::unique_ptr<QWidget> w(make());
            // The section name the translation reads must match the name in the table, so the
            // table also checks the section names.
            QCOMPARE(FormSectionName(w.get()), QLatin1String(name));
            QStringList builtIn = formTexts(w.get());
            TranslateForm(w.get(), QStringLiteral("English"), true);
            QStringList fromFile = formTexts(w.get());
            // The main window's title names the open file, so the first entry of each list is
            // dropped.
            if (qobject_cast<TfMainFrm *>(w.get())) { // its title names the file open
                builtIn.removeFirst();
                fromFile.removeFirst();
            }
            // Sizes are checked first because a translation that added or removed entries, such as
            // combo items, would shift every later pairing.
            QCOMPARE(fromFile.size(), builtIn.size());
            for (qsizetype i = 0; i < builtIn.size(); ++i) {
                // Every mismatch is gathered before the test fails, so one run lists all of them,
                // each as the built-in text against English.Ini's text.
                if (fromFile.at(i) != builtIn.at(i))
                    differ << QStringLiteral("%1 %2 / English.Ini: %3")
                                  .arg(QLatin1String(name), builtIn.at(i), fromFile.at(i));
            }
        }
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(u'\n')));
    }

    // The keys stay: every key of the English file as it was shipped before its texts
    // were proofread is a key of both shipped files still.
    void keysOfTheOldFileAreStillKeys()
    {
        TIniFile old;
        QVERIFY(old.Load(QStringLiteral(TQ_TEST_DATA "/OldEnglish.Ini")));
        // Only the presence of each section and key is checked; values may differ.
        for (const char *file : {"English.Ini", "Chinese.Ini"}) {
            TIniFile shipped;
            QVERIFY(shipped.Load(QStringLiteral(TQ_SHARE_DIR "/") + QLatin1String(file)));
            QStringList lost;
            for (const QString &section : old.Sections()) {
                for (const QString &key : old.Keys(section)) {
                    if (!shipped.Contains(section, key))
                        lost << QStringLiteral("[%1] %2").arg(section, key);
                }
            }
            QVERIFY2(lost.isEmpty(),
                     qPrintable(QLatin1String(file) + QStringLiteral(" lacks ") + lost.join(u' ')));
        }
    }

    // A user's language file with the old wording loads, and the program shows its texts;
    // a text the file does not have comes from the program.
    void oldWordingStillShows()
    {
        session = std::make_unique<GuiSession>(0);
        // The old file is copied into the session directory under a new name. "English|Old" lists
        // the languages, and DefaultLanguage "1" selects the second one, as the LangName check
        // below confirms.
        QFile::copy(QStringLiteral(TQ_TEST_DATA "/OldEnglish.Ini"), session->path(QStringLiteral("Old.Ini")));
        session->setSysInfo(QStringLiteral("Language"), QStringLiteral("English|Old"));
        session->setSysInfo(QStringLiteral("DefaultLanguage"), QStringLiteral("1"));
        // The core has to start after the settings are written, because it reads them to load the
        // language.
        StartCore(session->scratch.dir.path());
        QCOMPARE(Session().LangName(), QStringLiteral("Old"));
        // These texts are the old file's own wording, so they show that its values replaced the
        // built-in ones.
        QCOMPARE(myLanguage->OutRange, QStringLiteral("Frequecy is Out of range."));
        QCOMPARE(myLanguage->LPortError, QStringLiteral("Cannot Open Commcmication Port."));
        // Both the plural and the singular form of the import message are checked.
        QCOMPARE(InterchangeText("Imported"), QStringLiteral("%1 channels were imported."));
        QCOMPARE(InterchangeText("ImportedOne"), QStringLiteral("%1 channel was imported."));

        messages = std::make_unique<MsgRecorder>();
        // The window is created after StartCore, so its menus and tree are built in the loaded
        // language.
        win = new TfMainFrm;
        win->show();
        QCOMPARE(action("nImportCsv")->text(), QStringLiteral("Import Channels..."));
        QCOMPARE(action("nExit")->text(), QStringLiteral("&Exit"));
        QCOMPARE(action("nVoxFun")->text(), QStringLiteral("&Vox Function"));
        auto *tree = win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"));
        // The path is the first top-level item, its second child, then that item's third child,
        // the channel shown as "No. -  3".
        QCOMPARE(tree->topLevelItem(0)->child(1)->child(2)->text(0), QStringLiteral("No. -  3"));

        // RunCommand opens the editor, and EditorWindow then returns it for the look-up.
        win->RunCommand(CmdKeyFun);
        auto *key = win->EditorWindow(CmdKeyFun)->findChild<QComboBox *>(QStringLiteral("cbKey1"));
        QCOMPARE(key->itemText(1), QStringLiteral("Monmome"));
        win->RunCommand(CmdBInfoEdit);
        QCOMPARE(win->EditorWindow(CmdBInfoEdit)->findChild<QLabel *>(QStringLiteral("Label6"))->text(),
                 QStringLiteral("QT/DQT Deconde"));

        // The recorded box answers No to the exit question, so close() returns false and the
        // question is the last text shown.
        messages->answers = {MsgNo};
        QVERIFY(!win->close());
        QCOMPARE(messages->texts().last(), QStringLiteral("Do you wish to exit program?"));
    }

private:
    // Opens a main window for the given language, with a fresh session and message recorder.
    void start(int langIndex)
    {
        session = std::make_unique<GuiSession>(langIndex);
        messages = std::make_unique<MsgRecorder>();
        win = new TfMainFrm;
        win->show();
    }

    // A missing action stops the whole run with its name, instead of crashing later on a null
    // pointer.
    QAction *action(const char *name) const
    {
        auto *a = win->findChild<QAction *>(QLatin1String(name));
        if (!a)
            qFatal("no action %s", name);
        return a;
    }

    std::unique_ptr<GuiSession> session;
    std::unique_ptr<MsgRecorder> messages;
    // A QPointer, so it becomes null if the window is deleted elsewhere.
    QPointer<TfMainFrm> win;
};

// Creates the application and runs each private slot as a test, with cleanup after each one.
QTEST_MAIN(TestLanguage)
#include "gui/lang/MsgBox.h"
#include "tst_language.moc"
