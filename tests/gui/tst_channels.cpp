// The channel windows driven as a user drives them: the channel grid, the channel edit
// form and the tone picker, checked as bytes in the radio image.

#include "ChannelGridDriver.h"
#include "GuiTestSupport.h"
#include "lib/session/SessionSettings.h"

#include "gui/app/MainFrm.h"
#include "gui/app/UndoHistory.h"
#include "gui/channels/BInfoEdit.h"
#include "gui/channels/ChGrid.h"
#include "gui/channels/ChInfo.h"
#include "gui/channels/ToneOption.h"
#include "lib/channels/Channel.h"
#include "lib/file/Document.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioImage.h"

#ifdef TQ_WITH_SIM
#include "gui/link/ReadRadio.h"
#include "lib/link/Backups.h"
#include "lib/link/LinkSession.h"
#include "sim/RadioSim.h"
#include <QThread>
#endif

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUndoStack>

#include <memory>

namespace {

// The 16 bytes of channel n as they lie in the image from ChannelAddress(n), raw and undecoded, so
// tests compare them as hex.
QByteArray record(const TRadioDocument &doc, int n)
{
    return QByteArray(reinterpret_cast<const char *>(doc.Image().data()) + ChannelAddress(n), 16);
}

// Puts a channel record in place as a file or a radio would, with no edit.
void setRecord(TRadioDocument &doc, int n, const char *hex)
{
    // The replacement guard is held for the whole copy below, which writes straight into the
    // document's bytes.
    const TImageReplacement fixture(doc);
    const QByteArray bytes = QByteArray::fromHex(hex);
    // Copies as many bytes as the hex decodes to; every record string in this file has 32 digits,
    // so 16 bytes.
    std::copy(bytes.begin(), bytes.end(), doc.Bytes().begin() + ChannelAddress(n));
}

// The worked example: 446.00625 both ways, 67.0 / D023N, High, Wide, scan add on.
constexpr const char *Example = "250660442506604470062380EBFFFFFF";
// A new channel of 446.00625 in a record that was all 0xFF.
constexpr const char *NewChannel = "2506604425066044FFFFFFFFFBFFFFFF";

template <class T> T *child(QWidget *w, const char *name)
{
    // findChild searches all descendants by object name; a miss logs the name and returns nullptr.
    T *found = w->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

// Chooses an item of a list as a click in its pop-up list does.
void choose(QComboBox *box, const QString &text)
{
    // findText matches the whole text exactly and case-sensitively by default, so a missing item
    // fails the QVERIFY2 with its text.
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    // setCurrentIndex alone does not emit activated, the signal of a user's choice, so it is
    // emitted by hand for the windows that act on it.
    box->setCurrentIndex(i);
    Q_EMIT box->activated(i);
}

// Types into a tone box over its whole text, then presses Enter.
void typeTone(QComboBox *box, const QString &text)
{
    // The focus and the selection make the typed keys replace the whole text instead of adding to
    // it.
    box->setFocus();
    box->lineEdit()->selectAll();
    // keyClicks of an empty text types nothing, so Backspace deletes the selection to leave the
    // box empty.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    // Lets the events queued by Return run before the caller checks the grid or the record.
    QCoreApplication::processEvents();
}

// Double-clicks the cell (c, r) of one of the picker's tables, after choosing its option.
// With c = 0, the cell showing tone.
void pickInDialog(TfToneOption *d, const char *option, const char *table, int c, int r,
                  const QString &tone = QString())
{
    // Clicking the option first shows its table, so the table is visible and the cell's visual
    // rectangle is valid.
    child<QRadioButton>(d, option)->click();
    auto *grid = child<QTableWidget>(d, table);
    // c and r are 1-based, so the item's 0-based column and row are raised by one here and lowered
    // again below: a tone at row 0, column 1 gives c 2 and r 1.
    if (c == 0) {
        const QList<QTableWidgetItem *> found = grid->findItems(tone, Qt::MatchExactly);
        // On a mismatch QCOMPARE returns from this void helper before found.at(0) is read.
        QCOMPARE(found.size(), 1);
        c = found.at(0)->column() + 1;
        r = found.at(0)->row() + 1;
    }
    const QPoint at = grid->visualRect(grid->model()->index(r - 1, c - 1)).center();
    // A single click selects the cell first, then the double click follows, as a mouse user's
    // would.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Every text a window shows: captions, titles, list items, the grid's titles and cells.
QStringList shownTexts(QWidget *window)
{
    // Items of every combo box are taken even when the box is hidden, since the visibility test
    // comes after them.
    QStringList out{window->windowTitle()};
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (auto *box = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < box->count(); ++i)
                out << box->itemText(i);
        }
        // isVisibleTo(window) judges visibility relative to the window, so widgets hidden on an
        // unshown tab or panel are left out.
        if (!w->isVisibleTo(window))
            continue;
        if (auto *label = qobject_cast<QLabel *>(w))
            out << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            out << button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            out << group->title();
        else if (auto *tabs = qobject_cast<QTabWidget *>(w))
            out << tabs->tabText(0);
        // The grid is checked apart from the chain above; every cell is expected to hold an item,
        // since item(r, c) is read directly.
        if (auto *grid = qobject_cast<TChGrid *>(w)) {
            out << grid->CornerText();
            for (int c = 0; c < grid->columnCount(); ++c) {
                out << grid->horizontalHeaderItem(c)->text();
                for (int r = 0; r < grid->rowCount(); ++r)
                    out << grid->item(r, c)->text();
            }
        }
    }
    // Drops empty strings, so empty cells and untitled widgets add nothing and the lists of two
    // languages can be compared by size.
    out.removeAll(QString());
    return out;
}

} // namespace

class TestChannels : public QObject
{
    Q_OBJECT

    std::unique_ptr<GuiSession> session;
    // Records each message shown; tests compare texts() and read messages for captions.
    std::unique_ptr<MsgRecorder> messages;
    // The document the windows opened on their own show; the main window has its own.
    std::unique_ptr<TRadioDocument> document;
    // Standalone windows, built on *document by open; cleanup resets them before the document they
    // refer to.
    std::unique_ptr<TfChInfo> grid;
    std::unique_ptr<TfBInfoEdit> form;
    // Owned by the test and deleted in cleanup; nullptr while a test uses standalone windows,
    // which is what doc() and gv() switch on.
    TfMainFrm *win = nullptr;
    // Every step the standalone document's recorder reports, in order; emptied at each session
    // start and main-window start.
    QList<TImageStep> steps;

    // A document as the main window has it at start-up: UHF, a new image, channel 1.
    void startSession(int langIndex = 0)
    {
        // The session comes first so the document and windows built after it see its language and
        // settings.
        session = std::make_unique<GuiSession>(langIndex);
        messages = std::make_unique<MsgRecorder>();
        document = std::make_unique<TRadioDocument>();
        document->SetModel(StartModelInfo());
        NewDocument(*document);
        // The recorder is installed after NewDocument, so building the new image leaves no step
        // behind.
        steps.clear();
        document->SetStepRecorder([this](const TImageStep &step) { steps << step; });
    }
    // The document the test works on: the main window's once it is open.
    TRadioDocument &doc() { return win ? win->Document() : *document; }

    template <class W> W *open(std::unique_ptr<W> &w)
    {
        // Built on *document, not the main window's document, so this is for standalone windows
        // only.
        w = std::make_unique<W>(*document);
        w->show();
        QApplication::setActiveWindow(w.get());
        // A window that does not become active only warns; later focus checks then show the
        // failure.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("window not active");
        return w.get();
    }

    // The grid on its own, or the main window's.
    TChGrid *gv()
    {
        // The main window's grid wins when both exist.
        QWidget *g = win ? win->EditorWindow(CmdChInfo) : grid.get();
        return g ? child<TChGrid>(g, "gvData") : nullptr;
    }
    // qobject_cast gives nullptr while the form is not open, which tests check after commands that
    // close it.
    TfBInfoEdit *mainForm() { return qobject_cast<TfBInfoEdit *>(win->EditorWindow(CmdBInfoEdit)); }

    // The main window, started as the program starts it.
    void startMainWindow()
    {
        // Deleted in cleanup, not by Qt, because the last window closing must not quit the
        // application.
        win = new TfMainFrm;
        win->show();
        QApplication::setActiveWindow(win);
        QVERIFY(QTest::qWaitForWindowActive(win));
        // Empties steps so that only steps after start-up are counted.
        steps.clear();
    }
    QTreeWidgetItem *channelNode(int n)
    {
        // Channels are the children of the second child of the first top-level item, channel n at
        // index n - 1.
        return win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"))
            ->topLevelItem(0)
            ->child(1)
            ->child(n - 1);
    }
    // In c and r, column 1 and row 1 are the headers: c 2 is RX Frequency (grid column 0) and r 2
    // is channel 1, so a click at column 6 leaves currentColumn 4.
    QTableWidgetItem *cell(int c, int r) { return GridCell(gv(), c, r); }
    QString text(int c, int r) { return cell(c, r)->text(); }
    QString value(int c, int r) { return cell(c, r)->data(Qt::UserRole).toString(); }
    QStringList rowTexts(int r) { return GridRowTexts(gv(), r); }

    void clickCell(int c, int r) { ClickGridCell(gv(), c, r); }
    void typeCell(int c, int r, const QString &typed) { TypeGridCell(gv(), c, r, typed); }
    QComboBox *listAt(int c, int r)
    {
        clickCell(c, r);
        return qobject_cast<QComboBox *>(QApplication::focusWidget());
    }

private Q_SLOTS:
    // Closing windows between tests must not end the test run.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    // Runs before each test, so every test starts from a fresh session and document.
    void init() { startSession(); }
    void cleanup()
    {
        // Windows go first because they hold references to document, which is reset after them;
        // messages and session go last.
        delete win;
        win = nullptr;
        grid.reset();
        form.reset();
        document.reset();
        messages.reset();
        session.reset();
    }

    // --- The grid -------------------------------------------------------------------------

    void gridLayoutAsBuilt()
    {
        open(grid);
        QCOMPARE(grid->windowTitle(), QStringLiteral("Channel Information"));
        QCOMPARE(gv()->property("tag").toInt(), -2);
        // Only the counts of the layout list and the tone lists are checked here, not their
        // entries.
        QCOMPARE(child<QListWidget>(grid.get(), "BColText")->count(), 33);
        QCOMPARE(child<QLabel>(grid.get(), "lNone")->text(), QStringLiteral("None"));
        QCOMPARE(child<QComboBox>(grid.get(), "cbQT")->count(), 205);
        QCOMPARE(child<QComboBox>(grid.get(), "cbDQT")->property("tag").toInt(), -3);
        QCOMPARE(child<QComboBox>(grid.get(), "cbHave")->itemText(1), QStringLiteral("No"));

        QCOMPARE(gv()->CornerText(), QStringLiteral("Channel No."));
        QStringList titles;
        int total = gv()->verticalHeader()->width();
        for (int c = 0; c < gv()->columnCount(); ++c) {
            titles << gv()->horizontalHeaderItem(c)->text();
            total += gv()->columnWidth(c);
        }
        QCOMPARE(titles, (QStringList{"RX Frequency", "TX Frequency", "QT/DQT Dec", "QT/DQT Enc", "TX Power",
                                      "W/N", "Scan Add", "Compander", "Scrambler", "Busy Lock"}));
        QVERIFY(gv()->columnWidth(0) >= 90);
        // The window is as wide as the row header plus all columns, with 30 pixels more.
        QCOMPARE(grid->width(), total + 30);
        QCOMPARE(gv()->rowCount(), 16);
        // Row 17 is the last channel: 16 rows for 16 channels.
        QCOMPARE(text(1, 17), QStringLiteral("16"));
        QVERIFY(!gv()->verticalScrollBar()->isVisible());
        // The last row ends inside the viewport, so all channels show without scrolling.
        QVERIFY(gv()->rowViewportPosition(15) + gv()->rowHeight(15) <= gv()->viewport()->height());

        // Read-only: every cell but RX, and TX of an absent channel.
        QVERIFY(cell(2, 2)->flags() & Qt::ItemIsEditable);
        QVERIFY(!(cell(3, 2)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(cell(6, 2)->flags() & Qt::ItemIsEditable));
        QCOMPARE(cell(2, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(cell(6, 2)->textAlignment(), int(Qt::AlignCenter));
    }

    void gridShowsTheImage()
    {
        // Channel 2 lands on row 3 and channel 3 on row 4.
        setRecord(doc(), 2, Example);
        setRecord(doc(), 3, "25066044FFFFFFFF2300FFFFFFFFFFFF"); // no TX; 0x0023 fits no tone form
        open(grid);
        QCOMPARE(rowTexts(3), (QStringList{"446.00625", "446.00625", "67.0", "D023N", "High", "Wide", "Yes",
                                           "No", "No", "No"}));
        QCOMPARE(value(1, 3), QStringLiteral("1"));
        QCOMPARE(value(8, 3), QStringLiteral("0"));
        QVERIFY(cell(3, 3)->flags() & Qt::ItemIsEditable);
        // Channel 3 has no TX, so its TX cell is empty and its encode tone shows None.
        QCOMPARE(text(3, 4), QString());
        QCOMPARE(text(5, 4), QStringLiteral("None"));
        // Channel 1 of the new image is absent: no marker in the header, no text in its cells.
        QCOMPARE(value(1, 2), QString());
        QCOMPARE(text(2, 2), QString());
        // Showing records changes nothing: the document stays unmodified and no step is recorded.
        QVERIFY(!doc().Modified());
        QVERIFY(steps.isEmpty());
    }

    void gridNewChannelFromTypedRx()
    {
        open(grid);
        // The typed 446.0075 is shown as 446.00625, the value the NewChannel record holds, and TX
        // takes the same value.
        typeCell(2, 4, QStringLiteral("446.0075"));
        QCOMPARE(rowTexts(4), (QStringList{"446.00625", "446.00625", "None", "None", "High", "Wide", "No",
                                           "No", "No", "No"}));
        QCOMPARE(record(doc(), 3).toHex().toUpper(), QByteArray(NewChannel));
        QVERIFY(doc().Modified());
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps.at(0).Description, QStringLiteral("Channel 3 RX Frequency"));
        // The warning does not stop the store: the record is already written above.
        QCOMPARE(messages->texts(), QStringList{"The frequency is outside the band."}); // below 450 MHz
        // The TX cell of the new channel takes typing now.
        QVERIFY(cell(3, 4)->flags() & Qt::ItemIsEditable);
    }

    void gridTypedFrequencies_data()
    {
        // Each row starts from Example in channel 1; column is typed into, and after holds all 16
        // bytes as upper-case hex.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QStringList>("warnings");
        const QStringList none;
        QTest::newRow("RX of a present channel: RX only")
            << 2 << "455.0125" << QByteArray("501250452506604470062380EBFFFFFF") << none;
        QTest::newRow("empty RX erases the record")
            << 2 << "" << QByteArray("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF") << none;
        QTest::newRow("empty TX clears TX and the encode tone")
            << 3 << "" << QByteArray("25066044FFFFFFFF7006FFFFEBFFFFFF") << none;
        // The text "1.2.3" reads as no number; the record then takes the value shown in after,
        // with one warning.
        QTest::newRow("not a number: band top, one warning")
            << 2 << "1.2.3" << QByteArray("000000472506604470062380EBFFFFFF")
            << QStringList{"The frequency is outside the band."};
        QTest::newRow("out of the band: kept with a warning")
            << 3 << "440" << QByteArray("250660440000004470062380EBFFFFFF")
            << QStringList{"The frequency is outside the band."};
        QTest::newRow("beyond the model: band limit, one warning")
            << 3 << "700" << QByteArray("250660440000004770062380EBFFFFFF")
            << QStringList{"This model cannot use this frequency."};
    }
    void gridTypedFrequencies()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QByteArray, after);
        QFETCH(QStringList, warnings);
        setRecord(doc(), 1, Example);
        open(grid);
        typeCell(column, 2, typed);
        QCOMPARE(record(doc(), 1).toHex().toUpper(), after);
        QCOMPARE(messages->texts(), warnings);
        QVERIFY(doc().Modified());
        // An erased channel leaves all ten cells empty and the header marker empty too.
        if (typed.isEmpty() && column == 2) {
            QCOMPARE(rowTexts(2), QStringList(10, QString()));
            QCOMPARE(value(1, 2), QString());
        }
        if (typed.isEmpty() && column == 3) {
            QCOMPARE(text(5, 2), QStringLiteral("None"));
            // The encode cell of a channel without TX opens no list, so cbDQT stays hidden.
            clickCell(5, 2); // no encode tone without a transmit frequency
            QVERIFY(!child<QComboBox>(grid.get(), "cbDQT")->isVisible());
        }
    }

    void gridSetTextOnlyForChangedUserText()
    {
        setRecord(doc(), 1, Example);
        open(grid);
        // Committing the text unchanged stores nothing; so does setting a text by program.
        typeCell(2, 2, QStringLiteral("446.00625"));
        // A text set by program, unlike a typed one, must not reach the image.
        cell(2, 2)->setText(QStringLiteral("450"));
        settle();
        QVERIFY(steps.isEmpty());
        QVERIFY(!doc().Modified());
        // Keys: frequency cells take digits and the point only.
        typeCell(2, 2, QStringLiteral("4x5-1,.a5"));
        // The keys x, -, "," and a are dropped, leaving 451.5, shown as 451.50000.
        QCOMPARE(text(2, 2), QStringLiteral("451.50000"));
    }

    void gridLists_data()
    {
        // Only the bytes at offset are compared, as many as the hex has pairs: "FFFF" at offset 8
        // checks bytes 8 and 9.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Scan Add No: bit 4 = 1") << 8 << "No" << 12 << QByteArray("FB");
        QTest::newRow("Busy Lock Yes: bit 0 = 0") << 11 << "Yes" << 12 << QByteArray("EA");
        QTest::newRow("Power Low: bit 3 = 0") << 6 << "Low" << 12 << QByteArray("E3");
        QTest::newRow("Narrow: bit 2 = 1") << 7 << "Narrow" << 12 << QByteArray("EF");
        QTest::newRow("decode None") << 4 << "None" << 8 << QByteArray("FFFF");
        QTest::newRow("encode D023I") << 5 << "D023I" << 10 << QByteArray("23C0");
    }
    void gridLists()
    {
        QFETCH(int, column);
        QFETCH(QString, chosen);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        setRecord(doc(), 1, Example);
        open(grid);
        QComboBox *box = listAt(column, 2);
        QVERIFY(box && box->isVisible());
        choose(box, chosen);
        QCOMPARE(record(doc(), 1).mid(offset, bytes.size() / 2).toHex().toUpper(), bytes);
        QCOMPARE(text(column, 2), chosen);
        // Each choice gives exactly one step.
        QCOMPARE(steps.size(), 1);
        // Enter hides the list and gives the focus back to the grid.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box->isVisible());
        QCOMPARE(QApplication::focusWidget(), gv());
    }

    void gridTypedTones_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("bytes");
        // Each row types into the decode list of channel 1, whose tone lies at offset 8, and
        // checks the shown text and those two bytes.
        QTest::newRow("88") << "88"
                            << "88.0" << QByteArray("8008");
        QTest::newRow("D8") << "D8"
                            << "D777N" << QByteArray("7787");
        // The keys x and ; are dropped, leaving 100, shown as 100.0.
        QTest::newRow("keys outside the tone keys dropped") << "1x0;0"
                                                            << "100.0" << QByteArray("0010");
        QTest::newRow("empty: no tone") << ""
                                        << "None" << QByteArray("FFFF");
    }
    void gridTypedTones()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, bytes);
        setRecord(doc(), 1, Example);
        open(grid);
        QComboBox *box = listAt(4, 2);
        QVERIFY(box);
        typeTone(box, typed);
        QCOMPARE(text(4, 2), shown);
        QCOMPARE(record(doc(), 1).mid(8, 2).toHex().toUpper(), bytes);
        // Return both stores the tone and hides the list.
        QVERIFY(!box->isVisible());
    }

    void gridColumnsFromLanguageFile()
    {
        // A language file renames, widens and realigns columns through the layout list.
        TIniFile ini;
        // Starts from whatever Probe.Ini the session folder holds and adds entries to its fChInfo
        // section.
        ini.Load(session->path(QStringLiteral("Probe.Ini")));
        const QString s = QStringLiteral("fChInfo");
        ini.SetValue(s, QStringLiteral("fChInfo.Caption"), QStringLiteral("Channels"));
        ini.SetValue(s, QStringLiteral("BColText.0"), QStringLiteral("Ch"));
        ini.SetValue(s, QStringLiteral("BColText.1"), QStringLiteral("Receive"));
        // As the checks below show, entry 12 sets column 0's width and entry 16 column 4's;
        // entries 23 and 27 change the alignments of the same columns.
        ini.SetValue(s, QStringLiteral("BColText.12"), QStringLiteral("150"));
        ini.SetValue(s, QStringLiteral("BColText.16"), QStringLiteral("120"));
        ini.SetValue(s, QStringLiteral("BColText.23"), QStringLiteral("1"));
        ini.SetValue(s, QStringLiteral("BColText.27"), QStringLiteral("3"));
        ini.SetValue(s, QStringLiteral("cbHave.1"), QStringLiteral("Off"));
        ini.SetValue(s, QStringLiteral("cbQT.0"), QStringLiteral("-"));
        ini.SetValue(s, QStringLiteral("cbDQT.0"), QStringLiteral("-"));
        // The decode list's tones keep their own texts: item 1 stays 67.0 despite this entry.
        ini.SetValue(s, QStringLiteral("cbQT.1"), QStringLiteral("not translated"));
        QVERIFY(ini.Save(session->path(QStringLiteral("Probe.Ini"))));
        // Language index 1 with the name Probe makes the windows read Probe.Ini; index 0 keeps the
        // built-in texts.
        Session().SetLangName(QStringLiteral("Probe"));
        Session().SetLangIndex(1);
        setRecord(doc(), 1, Example);
        open(grid);

        QCOMPARE(grid->windowTitle(), QStringLiteral("Channels"));
        QCOMPARE(gv()->CornerText(), QStringLiteral("Ch"));
        QCOMPARE(gv()->horizontalHeaderItem(0)->text(), QStringLiteral("Receive"));
        QCOMPARE(gv()->columnWidth(0), 150);
        QCOMPARE(gv()->columnWidth(4), 120);
        QCOMPARE(cell(2, 2)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(cell(6, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        // "Off" from cbHave.1 replaces "No" in the Yes/No columns; the Scan Add cell still says
        // "Yes".
        QCOMPARE(rowTexts(2).mid(6), (QStringList{"Yes", "Off", "Off", "Off"}));
        QCOMPARE(child<QLabel>(grid.get(), "lNone")->text(), QStringLiteral("-"));
        QCOMPARE(child<QComboBox>(grid.get(), "cbQT")->itemText(1), QStringLiteral("67.0"));
        // The translated no-tone text stands for no tone.
        QComboBox *box = listAt(5, 2);
        choose(box, QStringLiteral("-"));
        QCOMPARE(record(doc(), 1).mid(10, 2).toHex().toUpper(), QByteArray("FFFF"));
        QCOMPARE(text(5, 2), QStringLiteral("-"));
    }

    void textsInEveryLanguage()
    {
        // The English file gives every window its built-in texts; with Chinese chosen no
        // word is left in English (tones, frequencies and the unit stay as they are).
        const auto openAll = [this](int langIndex, const QString &langName) {
            // Everything is torn down and rebuilt, so each language starts from a new session,
            // document and set of windows.
            cleanup();
            startSession(langIndex);
            Session().SetLangIndex(langIndex);
            Session().SetLangName(langName);
            setRecord(doc(), 1, Example);
            open(grid);
            open(form);
            form->LoadFromImage();
            auto picker = std::make_unique<TfToneOption>();
            picker->show();
            QStringList texts = shownTexts(grid.get()) + shownTexts(form.get()) + shownTexts(picker.get());
            // Choosing DCS-I changes the list's group title, which is taken only after the click.
            child<QRadioButton>(picker.get(), "rDCSI")->click();
            texts << child<QGroupBox>(picker.get(), "gbList")->title();
            return texts;
        };
        const QStringList builtIn = openAll(0, QStringLiteral("English"));
        // Index 1 with the English file must give exactly the built-in texts.
        QCOMPARE(openAll(1, QStringLiteral("English")), builtIn);
        QVERIFY(builtIn.contains(QStringLiteral("Channel No.")));
        QVERIFY(builtIn.contains(QStringLiteral("DCS-I")));

        const QStringList chinese = openAll(1, QStringLiteral("Chinese"));
        // Equal counts show that no text is dropped or added when translated.
        QCOMPARE(chinese.size(), builtIn.size());
        // MHz, DCS codes such as D023N and accelerator marks such as (&S) are removed before
        // looking for Latin letters.
        const QRegularExpression untranslated(QStringLiteral("MHz|D[0-7]{3}[NI]|\\(&[A-Z]\\)"));
        for (QString t : chinese)
            QVERIFY2(!t.remove(untranslated).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                     qPrintable(t));
        QVERIFY(chinese.contains(QStringLiteral("信道号")));
        QVERIFY(chinese.contains(QStringLiteral("数字亚音（反码）代码表")));
        // The grid of the last openAll, the Chinese one, still shows channel 1's power.
        QCOMPARE(text(6, 2), QStringLiteral("高"));
    }

    // --- In the main window ---------------------------------------------------------------

    void gridOpensWithTheProgram()
    {
        startMainWindow();
        QWidget *g = win->EditorWindow(CmdChInfo);
        QVERIFY(g && g->isVisible());
        auto *sub = qobject_cast<QMdiSubWindow *>(g->parentWidget());
        QVERIFY(sub);
        // The grid's sub-window opens at (20, 20) of the area, sized to the grid's hint.
        QCOMPARE(sub->pos(), QPoint(20, 20));
        QCOMPARE(g->width(), g->sizeHint().width());
        QVERIFY(!gv()->verticalScrollBar()->isVisible());
        QVERIFY(gv()->rowViewportPosition(15) + gv()->rowHeight(15) <= gv()->viewport()->height());
        QVERIFY(!doc().Modified());
    }

    void gridFormAndTreeInStep()
    {
        startMainWindow();
        win->RunCommand(CmdBInfoEdit);
        QVERIFY(mainForm());
        auto *spin = child<QSpinBox>(mainForm(), "sexd");
        auto *rx = child<QLineEdit>(mainForm(), "eRx");
        QCOMPARE(spin->value(), 1);

        // Selecting a row of the grid: the current channel, the tree and the form follow.
        clickCell(2, 4);
        QCOMPARE(doc().CurrentChannel(), 3);
        QCOMPARE(spin->value(), 3);
        QCOMPARE(win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"))->currentItem(), channelNode(3));
        // A store in the grid reaches the form.
        typeCell(2, 4, QStringLiteral("462.5625"));
        QCOMPARE(rx->text(), QStringLiteral("462.56250"));
        QCOMPARE(child<QLineEdit>(mainForm(), "eTX")->text(), QStringLiteral("462.56250"));
        QVERIFY(doc().Modified());
        QVERIFY(win->isWindowModified());
        // A store in the form reaches the grid.
        child<QCheckBox>(mainForm(), "chCp")->click();
        QCOMPARE(text(9, 4), QStringLiteral("Yes"));
        // Byte 12 of channel 3 after the compander check is 0xDB.
        QCOMPARE(record(doc(), 3).at(12), char(0xDB));
        // The spin box: the current channel, the tree and the grid's selection.
        spin->setValue(5);
        QCOMPARE(doc().CurrentChannel(), 5);
        QCOMPARE(win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"))->currentItem(), channelNode(5));
        // currentRow is 0-based, so channel 5 is row 4.
        QCOMPARE(gv()->currentRow(), 4);
        // The main window keeps the steps, for Undo.
        QCOMPARE(win->UndoHistory()->Stack()->count(), 2);
    }

    void treeDoubleClickOpensTheForm()
    {
        startMainWindow();
        setRecord(doc(), 3, Example);
        auto *tree = win->findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"));
        tree->setCurrentItem(channelNode(3));
        // The signal is emitted by hand after the item is made current, as a user's double click
        // would leave them.
        Q_EMIT tree->itemDoubleClicked(channelNode(3), 0);
        QVERIFY(mainForm());
        QCOMPARE(doc().CurrentChannel(), 3);
        QCOMPARE(child<QSpinBox>(mainForm(), "sexd")->value(), 3);
        QCOMPARE(child<QLineEdit>(mainForm(), "eRx")->text(), QStringLiteral("446.00625"));
        // Opening the form to show a channel stores nothing.
        QVERIFY(!doc().Modified());
    }

    void commandsEndAnEditInProgress()
    {
        // A frequency typed but not yet entered, then Save: the file holds it.
        startMainWindow();
        // The scripted file dialog answers the save with typed.dat in the session folder.
        FileDialogScript files;
        files.answers = {session->path(QStringLiteral("typed.dat"))};
        clickCell(2, 2);
        // The keys are typed but not entered, so the edit is still open when Save runs.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("455"));
        win->RunCommand(CmdSave);
        QCOMPARE(record(doc(), 1).left(4).toHex().toUpper(), QByteArray("00005045"));
        QFile saved(session->path(QStringLiteral("typed.dat")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file has 16 bytes before the image, so channel 1 lies at 16 + ChannelAddress(1).
        QCOMPARE(saved.readAll().mid(16 + ChannelAddress(1), 4).toHex().toUpper(), QByteArray("00005045"));
        // An open list is hidden.
        QComboBox *list = listAt(6, 2);
        QVERIFY(list && list->isVisible());
        // Even a command that does nothing closes an open list.
        win->RunCommand(CmdNone);
        QVERIFY(!list->isVisible());
        // and no other list takes its place: the selected cell stays.
        for (QComboBox *box : gv()->viewport()->findChildren<QComboBox *>())
            QVERIFY2(!box->isVisible(), qPrintable(box->objectName()));
        QCOMPARE(gv()->currentColumn(), 4);
    }

    void gridShowsAnOpenedFile()
    {
        startMainWindow();
        win->RunCommand(CmdBInfoEdit);
        // The image is offset by the file's 16 leading bytes, as in the save test.
        QByteArray bytes = DataFileWithCode("6105", 244);
        bytes.replace(16 + ChannelAddress(2), 16, QByteArray::fromHex(Example));
        const QString path = session->path(QStringLiteral("two.dat"));
        QVERIFY(WriteBytes(path, bytes));
        OpenDocument(doc(), path);
        // Opening a file closes the edit form that was open.
        QVERIFY(!mainForm());
        QCOMPARE(rowTexts(3).mid(0, 4), (QStringList{"446.00625", "446.00625", "67.0", "D023N"}));
        QVERIFY(!doc().Modified());
    }

#ifdef TQ_WITH_SIM
    void gridShowsTheRadioAfterARead()
    {
        startMainWindow();
        // Backups and the pause function are set for this test and reset at its end, so later
        // tests are untouched.
        SetBackupFolder(session->path(QStringLiteral("backups")));
        // Pauses are cut to at most 2 ms to keep the simulated read short.
        SetPauseFunction([](int ms) { QThread::msleep(ulong(std::min(ms, 2))); });
        TRadioSim radio;
        radio.SetBaud(0);
        QString error;
        const QString link = session->path(QStringLiteral("radio"));
        QVERIFY2(radio.Open(&error) && radio.SetLink(link, &error), qPrintable(error));
        // The radio's memory is all 0xFF except channel 1, which holds Example, and the byte at
        // 0x145.
        QByteArray memory(RadioImageSize, char(0xFF));
        memory.replace(ChannelAddress(1), 16, QByteArray::fromHex(Example));
        memory[0x145] = char(244);
        radio.SetModelCode("6105");
        radio.SetMemory(memory);
        radio.Start();
        win->SetPortOverride(link);

        // The handler is registered before the command, so it clicks OK in the read dialog when
        // that opens modally.
        OnModal<TfReadRadio>(
            [](TfReadRadio *d) { QTest::mouseClick(child<QPushButton>(d, "btnOk"), Qt::LeftButton); });
        win->RunCommand(CmdRead);
        QCOMPARE(messages->texts(), QStringList{"Reading completed."});
        QCOMPARE(rowTexts(2).mid(0, 4), (QStringList{"446.00625", "446.00625", "67.0", "D023N"}));
        SetPauseFunction(nullptr);
        SetBackupFolder(QString());
    }
#else
    void gridShowsTheRadioAfterARead()
    {
        QSKIP("the simulated radio runs on a pseudo-terminal, which only Unix systems offer");
    }
#endif

    // --- The edit form --------------------------------------------------------------------

    void formLoadsWithoutStoring()
    {
        setRecord(doc(), 2, Example);
        doc().SetCurrentChannel(2);
        open(form);
        form->LoadFromImage();
        QCOMPARE(child<QSpinBox>(form.get(), "sexd")->value(), 2);
        QCOMPARE(child<QLineEdit>(form.get(), "eRx")->text(), QStringLiteral("446.00625"));
        QCOMPARE(child<QComboBox>(form.get(), "cbQT")->currentText(), QStringLiteral("67.0"));
        QCOMPARE(child<QComboBox>(form.get(), "cbDQT")->currentText(), QStringLiteral("D023N"));
        QCOMPARE(child<QComboBox>(form.get(), "cbfsgl")->currentText(), QStringLiteral("High"));
        QCOMPARE(child<QComboBox>(form.get(), "cbkz")->currentText(), QStringLiteral("Wide"));
        QVERIFY(child<QCheckBox>(form.get(), "chsmtj")->isChecked());
        QVERIFY(!child<QCheckBox>(form.get(), "chCp")->isChecked());
        // The Whisper check box is not shown for this model.
        QVERIFY(!child<QCheckBox>(form.get(), "chWp")->isVisible());

        // An absent channel: RX stays open for typing, the rest is off.
        auto *spin = child<QSpinBox>(form.get(), "sexd");
        // Changing the spin box makes channel 5 current without storing anything.
        spin->setValue(5);
        QCOMPARE(doc().CurrentChannel(), 5);
        QVERIFY(child<QLineEdit>(form.get(), "eRx")->isEnabled());
        QVERIFY(!child<QLineEdit>(form.get(), "eTX")->isEnabled());
        QVERIFY(!child<QComboBox>(form.get(), "cbQT")->isEnabled());
        QVERIFY(!doc().Modified());
        QVERIFY(steps.isEmpty());

        // A typed channel number out of range is clamped without a message.
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("99"));
        QTest::keyClick(spin, Qt::Key_Return);
        // 99 is beyond the 16 channels, so the value settles at 16.
        QCOMPARE(spin->value(), 16);
        QCOMPARE(doc().CurrentChannel(), 16);
        QVERIFY(messages->messages.isEmpty());
    }

    void formNewChannelFromTypedRx()
    {
        doc().SetCurrentChannel(3);
        open(form);
        form->LoadFromImage();
        auto *rx = child<QLineEdit>(form.get(), "eRx");
        rx->setFocus();
        // The x is dropped, leaving 446.00625, the same record as a new channel typed in the grid.
        QTest::keyClicks(rx, QStringLiteral("446.0x0625"));
        QVERIFY(steps.isEmpty()); // nothing on each keystroke
        QTest::keyClick(rx, Qt::Key_Return);
        QCOMPARE(record(doc(), 3).toHex().toUpper(), QByteArray(NewChannel));
        QCOMPARE(child<QLineEdit>(form.get(), "eTX")->text(), QStringLiteral("446.00625"));
        QVERIFY(child<QComboBox>(form.get(), "cbQT")->isEnabled());
        QVERIFY(doc().Modified());
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps.at(0).Description, QStringLiteral("Channel 3 RX Frequency"));
    }

    void formFields_data()
    {
        // An empty input clicks a check box; "=" followed by text types it, with "=" alone
        // emptying the box; any other input is chosen from the list.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Scan Add unchecked: bit 4 = 1") << "chsmtj"
                                                       << "" << 12 << QByteArray("FB");
        QTest::newRow("Busy Lock checked: bit 0 = 0") << "chfm"
                                                      << "" << 12 << QByteArray("EA");
        QTest::newRow("Narrow") << "cbkz"
                                << "Narrow" << 12 << QByteArray("EF");
        QTest::newRow("Low") << "cbfsgl"
                             << "Low" << 12 << QByteArray("E3");
        QTest::newRow("encode D023I chosen") << "cbDQT"
                                             << "D023I" << 10 << QByteArray("23C0");
        QTest::newRow("encode 67 typed") << "cbDQT"
                                         << "=67" << 10 << QByteArray("7006");
        QTest::newRow("decode 254.1 typed") << "cbQT"
                                            << "=254.1" << 8 << QByteArray("4125");
        QTest::newRow("TX typed, on the raster") << "eTX"
                                                 << "=447.0031" << 4 << QByteArray("00007044");
        QTest::newRow("TX emptied: no TX, no encode tone") << "eTX"
                                                           << "=" << 4 << QByteArray("FFFFFFFF7006FFFF");
    }
    void formFields()
    {
        QFETCH(QString, control);
        QFETCH(QString, input);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        setRecord(doc(), 1, Example);
        open(form);
        form->LoadFromImage();
        QWidget *w = form->findChild<QWidget *>(control);
        QVERIFY(w);
        if (auto *check = qobject_cast<QCheckBox *>(w)) {
            check->click();
        } else if (input.startsWith(u'=')) {
            w->setFocus();
            // A combo box is typed into through its line edit.
            auto *line = qobject_cast<QLineEdit *>(w) ? qobject_cast<QLineEdit *>(w)
                                                      : qobject_cast<QComboBox *>(w)->lineEdit();
            line->selectAll();
            // With input "=" nothing is typed, so Backspace empties the selected text.
            if (input.size() == 1)
                QTest::keyClick(w, Qt::Key_Backspace);
            QTest::keyClicks(w, input.mid(1));
            QTest::keyClick(w, Qt::Key_Return);
        } else {
            choose(qobject_cast<QComboBox *>(w), input);
        }
        QCOMPARE(record(doc(), 1).mid(offset, bytes.size() / 2).toHex().toUpper(), bytes);
        // Bit 7 (Whisper) is always 1 after a store from the form.
        QVERIFY(uchar(record(doc(), 1).at(12)) & 0x80);
        QCOMPARE(steps.size(), 1);
        // After a typed TX the focus moves on to the decode list.
        if (control == QLatin1String("eTX") && input.size() > 1)
            QCOMPARE(QApplication::focusWidget(), child<QComboBox>(form.get(), "cbQT"));
        // An emptied TX leaves no encode tone: cbDQT shows None and is disabled.
        if (control == QLatin1String("eTX") && input.size() == 1) {
            QCOMPARE(child<QComboBox>(form.get(), "cbDQT")->currentText(), QStringLiteral("None"));
            QVERIFY(!child<QComboBox>(form.get(), "cbDQT")->isEnabled());
        }
    }

    void formUnreadableFrequencyStoresNothing_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("RX") << "eRx";
        QTest::newRow("TX") << "eTX";
    }
    void formUnreadableFrequencyStoresNothing()
    {
        // A text that is no number gives the ErrRange warning and leaves the record whole;
        // the box shows the stored frequency again.
        QFETCH(QString, box);
        // This record's frequencies are checked unchanged below, both right after the warning and
        // after a later store.
        setRecord(doc(), 1, "250660440000004770062380EBFFFFFF");
        open(form);
        form->LoadFromImage();
        auto *line = form->findChild<QLineEdit *>(box);
        const QString before = line->text();
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("4.4.6"));
        QTest::keyClick(line, Qt::Key_Return);
        // Exactly one message, with the caption Caution.
        QCOMPARE(messages->texts(), QStringList{"This model cannot use this frequency."});
        QCOMPARE(messages->messages.at(0).caption, QStringLiteral("Caution"));
        QCOMPARE(record(doc(), 1).toHex().toUpper(), QByteArray("250660440000004770062380EBFFFFFF"));
        QCOMPARE(line->text(), before);
        QVERIFY(steps.isEmpty());
        // A later store from another control keeps the frequencies as they were.
        child<QCheckBox>(form.get(), "chCp")->click();
        // The first 8 bytes, RX and TX, are the same as before.
        QCOMPARE(record(doc(), 1).left(8).toHex().toUpper(), QByteArray("2506604400000047"));
    }

    void formEmptyRxErasesChannel()
    {
        setRecord(doc(), 1, Example);
        open(form);
        form->LoadFromImage();
        auto *rx = child<QLineEdit>(form.get(), "eRx");
        rx->setFocus();
        rx->selectAll();
        QTest::keyClick(rx, Qt::Key_Backspace);
        QTest::keyClick(rx, Qt::Key_Return);
        // DecodeChannel finds no channel once RX is emptied.
        QVERIFY(!DecodeChannel(doc().Image(), 1));
        QCOMPARE(record(doc(), 1).left(4).toHex().toUpper(), QByteArray("FFFFFFFF"));
        QVERIFY(!child<QLineEdit>(form.get(), "eTX")->isEnabled());
        QCOMPARE(child<QLineEdit>(form.get(), "eTX")->text(), QString());
        QCOMPARE(steps.size(), 1);
    }

    // --- The tone picker ------------------------------------------------------------------

    void pickerTables()
    {
        TfToneOption d;
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Channel Tone"));
        QCOMPARE(child<QListWidget>(&d, "lbValue")->count(), 133);
        QCOMPARE(child<QListWidget>(&d, "lbValue")->item(0)->text(), QStringLiteral("01-67.0-XZ"));
        QCOMPARE(child<QListWidget>(&d, "lbValue")->item(129)->text(), QStringLiteral("85-D754"));
        QCOMPARE(child<QGroupBox>(&d, "gbList")->title(), QStringLiteral("CTCSS"));
        auto *ctcss = child<QTableWidget>(&d, "gvCtcss");
        auto *dcsI = child<QTableWidget>(&d, "gvDcsI");
        QVERIFY(ctcss->isVisible() && !dcsI->isVisible());
        QCOMPARE(ctcss->columnCount(), 15);
        QCOMPARE(ctcss->rowCount(), 9);
        QCOMPARE(ctcss->rowHeight(0), 24);
        QCOMPARE(dcsI->columnCount(), 16);
        QCOMPARE(dcsI->rowCount(), 11);
        QCOMPARE(dcsI->rowHeight(0), 20);
        // CTCSS group 1: index, tone (bold, marked), code; group 5 ends with empty cells.
        QCOMPARE(ctcss->item(0, 0)->text(), QStringLiteral("01"));
        QCOMPARE(ctcss->item(0, 1)->text(), QStringLiteral("67.0"));
        QCOMPARE(ctcss->item(0, 2)->text(), QStringLiteral("XZ"));
        QCOMPARE(ctcss->item(0, 1)->data(Qt::UserRole).toString(), QStringLiteral("1"));
        QVERIFY(ctcss->item(0, 1)->font().bold());
        QVERIFY(!ctcss->item(0, 0)->font().bold());
        QCOMPARE(ctcss->item(0, 0)->background().color(), QColor(249, 141, 227));
        QCOMPARE(ctcss->item(0, 2)->background().color(), QColor(225, 249, 112));
        QCOMPARE(ctcss->item(0, 0)->textAlignment(), int(Qt::AlignCenter));
        QCOMPARE(ctcss->columnWidth(0), 32);
        // The bold tones may widen the column, so only a minimum is checked.
        QVERIFY(ctcss->columnWidth(1) >= 43); // wider when the bold tones need it
        QCOMPARE(ctcss->item(8, 13)->text(), QString());
        // DCS tables: number, code with its polarity.
        QCOMPARE(dcsI->item(0, 1)->text(), QStringLiteral("D023I"));
        QCOMPARE(child<QTableWidget>(&d, "gvDcsN")->item(0, 1)->text(), QStringLiteral("D023N"));
        QCOMPARE(dcsI->item(0, 0)->background().color(), QColor(47, 231, 220));
        QCOMPARE(dcsI->columnWidth(0), 25);
        QCOMPARE(dcsI->item(10, 15)->text(), QString());

        child<QRadioButton>(&d, "rDCSN")->click();
        QCOMPARE(child<QGroupBox>(&d, "gbList")->title(), QStringLiteral("DCS-N"));
        QVERIFY(child<QTableWidget>(&d, "gvDcsN")->isVisible() && !ctcss->isVisible());
    }

    void pickerDoubleClicks_data()
    {
        // c and r are 1-based; closes tells whether the double click closes the dialog and tone is
        // what ChosenTone must hold.
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("r");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("tone");
        QTest::newRow("67.0") << "rCTCSS"
                              << "gvCtcss" << 2 << 1 << true << "67.0";
        QTest::newRow("D023I") << "rDCSI"
                               << "gvDcsI" << 2 << 1 << true << "D023I";
        QTest::newRow("index cell") << "rCTCSS"
                                    << "gvCtcss" << 1 << 1 << false << "";
        QTest::newRow("code cell") << "rCTCSS"
                                   << "gvCtcss" << 3 << 2 << false << "";
        QTest::newRow("number cell") << "rDCSN"
                                     << "gvDcsN" << 1 << 1 << false << "";
        // An empty tone cell still closes the dialog, with an empty tone.
        QTest::newRow("empty tone cell") << "rCTCSS"
                                         << "gvCtcss" << 14 << 9 << true << "";
    }
    void pickerDoubleClicks()
    {
        QFETCH(QString, option);
        QFETCH(QString, table);
        QFETCH(int, c);
        QFETCH(int, r);
        QFETCH(bool, closes);
        QFETCH(QString, tone);
        TfToneOption d;
        d.show();
        // With no tone given, pickInDialog uses c and r as they are.
        pickInDialog(&d, qPrintable(option), qPrintable(table), c, r);
        QCOMPARE(d.isVisible(), !closes);
        QCOMPARE(d.ChosenTone, tone);
    }

    void pickerTonesStoredThroughBothWindows_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("206.5") << "rCTCSS"
                               << "gvCtcss"
                               << "206.5" << QByteArray("6520");
        QTest::newRow("D525N") << "rDCSN"
                               << "gvDcsN"
                               << "D525N" << QByteArray("2585");
        QTest::newRow("D245I") << "rDCSI"
                               << "gvDcsI"
                               << "D245I" << QByteArray("45C2");
        QTest::newRow("D351I") << "rDCSI"
                               << "gvDcsI"
                               << "D351I" << QByteArray("51C3");
    }
    void pickerTonesStoredThroughBothWindows()
    {
        QFETCH(QString, option);
        QFETCH(QString, table);
        QFETCH(QString, tone);
        QFETCH(QByteArray, bytes);
        // Registers a handler for the next modal tone picker; c 0 makes pickInDialog find the
        // tone's cell by its text.
        const auto pick = [&] {
            OnModal<TfToneOption>(
                [&](TfToneOption *d) { pickInDialog(d, qPrintable(option), qPrintable(table), 0, 0, tone); });
        };
        setRecord(doc(), 1, Example);
        setRecord(doc(), 2, Example);

        // The grid: channel 1's encode tone.
        open(grid);
        QComboBox *box = listAt(5, 2);
        QVERIFY(box);
        pick();
        // The double click on the list's line edit opens the picker that the handler answers.
        QTest::mouseDClick(box->lineEdit(), Qt::LeftButton);
        QCOMPARE(text(5, 2), tone);
        QCOMPARE(record(doc(), 1).mid(10, 2).toHex().toUpper(), bytes);

        // The form: channel 2's decode tone.
        doc().SetCurrentChannel(2);
        open(form);
        form->LoadFromImage();
        auto *qt = child<QComboBox>(form.get(), "cbQT");
        pick();
        QTest::mouseDClick(qt->lineEdit(), Qt::LeftButton);
        QCOMPARE(qt->currentText(), tone);
        QCOMPARE(record(doc(), 2).mid(8, 2).toHex().toUpper(), bytes);
        // One step for each window's store.
        QCOMPARE(steps.size(), 2);
    }
};

// Builds the test application's main function around TestChannels.
QTEST_MAIN(TestChannels)
#include "tst_channels.moc"
