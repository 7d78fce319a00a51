// Every window from the keyboard: Tab goes round each window's controls in reading order
// and comes back to where it started, Shift+Tab goes round the other way; the channel
// grid is edited with the keys alone; the tone picker picks with Enter.

#include "ChannelGridDriver.h"
#include "EveryWindow.h"

#include "gui/app/UndoHistory.h"
#include "gui/channels/ChGrid.h"
#include "gui/channels/ChInfo.h"
#include "lib/channels/ChannelPaste.h"

#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QUndoStack>

namespace {

// Whether a comes before b as a reader goes through a window: of the two parts of their
// nearest common parent that hold them, the one above comes first; side by side, the
// one on the left (a pane before the pane beside it).
bool readsBefore(const QWidget *a, const QWidget *b)
{
    QList<const QWidget *> upA, upB;
    for (const QWidget *p = a; p; p = p->parentWidget())
        upA.prepend(p);
    for (const QWidget *p = b; p; p = p->parentWidget())
        upB.prepend(p);
    int i = 0;
    while (i < upA.size() && i < upB.size() && upA.at(i) == upB.at(i))
        ++i;
    if (i >= upA.size() || i >= upB.size())
        return upA.size() < upB.size();
    const QRect ra = upA.at(i)->geometry();
    const QRect rb = upB.at(i)->geometry();
    if (ra.bottom() < rb.top())
        return true;
    if (rb.bottom() < ra.top())
        return false;
    if (ra.left() != rb.left())
        return ra.left() < rb.left();
    return ra.top() < rb.top();
}

QStringList names(const QList<QWidget *> &widgets)
{
    QStringList out;
    for (const QWidget *w : widgets)
        out << ControlName(w);
    return out;
}

// Presses key (Tab or Shift+Tab) from start until the focus is back on start, at most
// limit times; the controls the focus went to, in order, start last when it came back.
QList<QWidget *> walk(QWidget *start, Qt::KeyboardModifiers keys, int limit)
{
    QList<QWidget *> visited;
    for (int i = 0; i < limit; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        QTest::keyClick(focus, Qt::Key_Tab, keys);
        QWidget *now = QApplication::focusWidget() ? ControlOf(QApplication::focusWidget()) : nullptr;
        visited << now;
        if (now == start)
            break;
    }
    return visited;
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowBench> bench;

    TChGrid *grid()
    {
        return bench->main->EditorWindow(CmdChInfo)->findChild<TChGrid *>(QStringLiteral("gvData"));
    }
    QTableWidgetItem *cell(int c, int r) { return GridCell(grid(), c, r); }
    int steps() { return bench->main->UndoHistory()->Stack()->count(); }
    QComboBox *visibleList()
    {
        for (QComboBox *box : grid()->viewport()->findChildren<QComboBox *>()) {
            if (box->isVisible())
                return box;
        }
        return nullptr;
    }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), modifiers);
        settle();
    }
    // Types text key by key, each key going where the focus is, as a keyboard's do.
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        settle();
    }
    // The grid with the focus on cell (c, r), as the arrows leave it.
    void focusCell(int c, int r)
    {
        grid()->setFocus(Qt::TabFocusReason);
        grid()->setCurrentCell(r - 2, c - 2);
        QCOMPARE(QApplication::focusWidget(), grid());
    }

private Q_SLOTS:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void cleanup() { bench.reset(); }

    // Tab reaches every control that takes the focus, in reading order, and comes back
    // round; Shift+Tab goes the same way back. A radio button that is not chosen is
    // reached with the arrows from the chosen one, as in any group of radio buttons.
    void tabGoesRoundEveryWindow_data() { EveryWindowInBothLanguages(); }
    void tabGoesRoundEveryWindow()
    {
        QFETCH(int, lang);
        QFETCH(int, window);
        bench = std::make_unique<TWindowBench>(lang);
        QWidget *w = OpenAndActivate(*bench, window);
        QVERIFY(w);
        QWidget *top = w->window();

        QList<QWidget *> expected;
        QStringList unreachable;
        for (QWidget *c : InteractiveControls(top)) {
            auto *radio = qobject_cast<QRadioButton *>(c);
            if (c->focusPolicy() & Qt::TabFocus)
                expected << c;
            else if (!radio || radio->isChecked())
                unreachable << ControlName(c);
        }
        QVERIFY2(unreachable.isEmpty(),
                 qPrintable(QStringLiteral("Tab never stops at: ") + unreachable.join(u' ')));
        QVERIFY(!expected.isEmpty());
        std::stable_sort(expected.begin(), expected.end(), readsBefore);

        QWidget *start = expected.first();
        start->setFocus(Qt::TabFocusReason);
        QCOMPARE(ControlOf(QApplication::focusWidget()), start);
        const int limit = 2 * int(expected.size()) + 4;
        const QList<QWidget *> forward = walk(start, Qt::NoModifier, limit);
        QVERIFY2(!forward.isEmpty() && forward.last() == start,
                 qPrintable(QStringLiteral("Tab does not come back round: ") + names(forward).join(u' ')));
        QCOMPARE(names(forward), names(expected.mid(1) + expected.mid(0, 1)));

        const QList<QWidget *> backward = walk(start, Qt::ShiftModifier, limit);
        QList<QWidget *> reversed(expected.rbegin(), expected.rend());
        QCOMPARE(names(backward), names(reversed));
    }

    // --- The channel grid -----------------------------------------------------------------

    void gridArrowsMoveWithoutOpeningLists()
    {
        bench = std::make_unique<TWindowBench>(0);
        OpenAndActivate(*bench, WindowCase("main window with Channel Information"));
        focusCell(2, 2);
        for (int c = 3; c <= 11; ++c) {
            key(Qt::Key_Right);
            QCOMPARE(grid()->currentColumn(), c - 2);
            QCOMPARE(QApplication::focusWidget(), grid());
            QVERIFY(!visibleList());
        }
        key(Qt::Key_Down);
        QCOMPARE(grid()->currentRow(), 1);
        QCOMPARE(bench->doc().CurrentChannel(), 2); // the tree and the edit form follow the grid
        key(Qt::Key_Up);
        key(Qt::Key_Left);
        QCOMPARE(grid()->currentColumn(), 8);
        QCOMPARE(grid()->currentRow(), 0);
        QCOMPARE(steps(), 0);
    }

    void gridTypingEditsAFrequency()
    {
        bench = std::make_unique<TWindowBench>(0);
        OpenAndActivate(*bench, WindowCase("main window with Channel Information"));
        // Typing on an absent channel's RX starts the editor; Enter stores a new channel.
        focusCell(2, 4);
        type(QStringLiteral("462.5"));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("462.5"));
        QCOMPARE(editor->accessibleName(), QStringLiteral("Channel 3 RX Frequency"));
        key(Qt::Key_Return);
        QCOMPARE(cell(2, 4)->text(), QStringLiteral("462.50000"));
        QCOMPARE(DecodeChannel(bench->doc().Image(), 3)->rx, 462.5);
        QCOMPARE(QApplication::focusWidget(), grid());
        QCOMPARE(steps(), 1);

        // F2 opens the editor on the whole text; Escape drops what was typed.
        key(Qt::Key_Right);
        key(Qt::Key_F2);
        editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->selectedText(), QStringLiteral("462.50000"));
        type(QStringLiteral("463"));
        key(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), grid());
        QCOMPARE(cell(3, 4)->text(), QStringLiteral("462.50000"));
        QCOMPARE(steps(), 1);
        // and F2, typing and Enter store it.
        key(Qt::Key_F2);
        type(QStringLiteral("463"));
        key(Qt::Key_Return);
        QCOMPARE(DecodeChannel(bench->doc().Image(), 3)->tx, 463.0);
        QCOMPARE(steps(), 2);
    }

    void gridListsFromTheKeyboard()
    {
        bench = std::make_unique<TWindowBench>(0);
        OpenAndActivate(*bench, WindowCase("main window with Channel Information"));
        // F2 on TX Power opens its list; the arrows only show another item, Escape goes
        // back to the cell's value and stores nothing.
        focusCell(6, 2);
        key(Qt::Key_F2);
        QComboBox *list = visibleList();
        QVERIFY(list);
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->accessibleName(), QStringLiteral("Channel 1 TX Power"));
        QCOMPARE(list->currentText(), QStringLiteral("High"));
        key(Qt::Key_Up);
        QCOMPARE(list->currentText(), QStringLiteral("Low"));
        QCOMPARE(cell(6, 2)->text(), QStringLiteral("High"));
        QCOMPARE(steps(), 0);
        key(Qt::Key_Escape);
        QVERIFY(!list->isVisible());
        QCOMPARE(QApplication::focusWidget(), grid());
        QCOMPARE(cell(6, 2)->text(), QStringLiteral("High"));
        QCOMPARE(steps(), 0);
        // Space opens it too; Enter stores the item shown, as one step.
        key(Qt::Key_Space);
        QCOMPARE(visibleList(), list);
        key(Qt::Key_Up);
        key(Qt::Key_Return);
        QVERIFY(!list->isVisible());
        QCOMPARE(QApplication::focusWidget(), grid());
        QCOMPARE(cell(6, 2)->text(), QStringLiteral("Low"));
        QCOMPARE(DecodeChannel(bench->doc().Image(), 1)->bits[3], 0); // Low
        QCOMPARE(steps(), 1);
        // The arrows go on moving in the grid afterwards.
        key(Qt::Key_Down);
        QCOMPARE(grid()->currentRow(), 1);

        // Typing on an option's cell picks the item the letter starts; Tab away keeps it.
        focusCell(8, 2);
        type(QStringLiteral("y"));
        list = visibleList();
        QVERIFY(list);
        QCOMPARE(list->currentText(), QStringLiteral("Yes"));
        QCOMPARE(steps(), 1);
        key(Qt::Key_Tab);
        QVERIFY(!list->isVisible());
        QCOMPARE(cell(8, 2)->text(), QStringLiteral("Yes"));
        QCOMPARE(DecodeChannel(bench->doc().Image(), 1)->bits[4], 0); // scan add on
        QCOMPARE(steps(), 2);

        // Typing on a tone cell types the tone; Enter stores it.
        focusCell(4, 2);
        type(QStringLiteral("88"));
        list = visibleList();
        QVERIFY(list);
        QCOMPARE(list->currentText(), QStringLiteral("88"));
        key(Qt::Key_Return);
        QCOMPARE(cell(4, 2)->text(), QStringLiteral("88.0"));
        QCOMPARE(QApplication::focusWidget(), grid());
        QCOMPARE(steps(), 3);

        // Alt+Down opens the list with its pop-up.
        key(Qt::Key_Down, Qt::AltModifier);
        list = visibleList();
        QVERIFY(list && list->view()->isVisible());
        list->hidePopup();
        key(Qt::Key_Escape);
        QCOMPARE(steps(), 3);

        // An absent channel offers no list.
        focusCell(6, 5);
        key(Qt::Key_F2);
        QVERIFY(!visibleList());
        QCOMPARE(QApplication::focusWidget(), grid());
    }

    void gridDeleteClearsACell_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("stepsTaken");
        QTest::newRow("decode tone: none")
            << 4 << QStringList{"452.00000", "462.00000", "None", "D023N"} << 1;
        QTest::newRow("TX: empty, and no encode tone")
            << 3 << QStringList{"452.00000", "", "67.0", "None"} << 1;
        QTest::newRow("RX: the channel is erased") << 2 << QStringList{"", "", "", ""} << 1;
        QTest::newRow("an option keeps its value")
            << 6 << QStringList{"452.00000", "462.00000", "67.0", "D023N"} << 0;
    }
    void gridDeleteClearsACell()
    {
        QFETCH(int, column);
        QFETCH(QStringList, after);
        QFETCH(int, stepsTaken);
        bench = std::make_unique<TWindowBench>(0);
        {
            TImageEdit edit(bench->doc(), TImagePart::All, 0, QStringLiteral("tones"));
            SetChannelField(bench->doc(), 2, FieldDecode, QStringLiteral("67.0"));
            SetChannelField(bench->doc(), 2, FieldEncode, QStringLiteral("D023N"));
        }
        bench->main->UndoHistory()->Stack()->clear();
        OpenAndActivate(*bench, WindowCase("main window with Channel Information"));
        QCOMPARE(cell(5, 3)->text(), QStringLiteral("D023N"));
        const QStringList before = GridRowTexts(grid(), 3);
        focusCell(column, 3);
        key(Qt::Key_Delete);
        QCOMPARE(GridRowTexts(grid(), 3).mid(0, 4), after);
        QCOMPARE(steps(), stepsTaken);
        if (column == 6)
            QCOMPARE(GridRowTexts(grid(), 3), before);
        QCOMPARE(QApplication::focusWidget(), grid());
        QVERIFY(!visibleList());
    }

    void gridChannelsSelectedWithKeys()
    {
        // Shift+Space selects the current channel, Shift+Down takes in the next; the
        // clipboard keys then work on them, Delete erases them.
        bench = std::make_unique<TWindowBench>(0);
        OpenAndActivate(*bench, WindowCase("main window with Channel Information"));
        focusCell(4, 2);
        key(Qt::Key_Space, Qt::ShiftModifier);
        key(Qt::Key_Down, Qt::ShiftModifier);
        QVERIFY(!visibleList());
        QCOMPARE(grid()->currentRow(), 1);
        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), ChannelsToText(bench->doc().Image(), {1, 2}));
        key(Qt::Key_Down, Qt::ShiftModifier);
        key(Qt::Key_Up, Qt::ShiftModifier);
        key(Qt::Key_Delete);
        QVERIFY(!DecodeChannel(bench->doc().Image(), 1) && !DecodeChannel(bench->doc().Image(), 2));
        QCOMPARE(steps(), 1);
    }

    // --- The tone picker ------------------------------------------------------------------

    void tonePickerPicksWithEnter()
    {
        bench = std::make_unique<TWindowBench>(0);
        auto *picker =
            qobject_cast<TfToneOption *>(OpenAndActivate(*bench, WindowCase("Channel Tone Option")));
        QVERIFY(picker);
        auto *table = picker->findChild<QTableWidget *>(QStringLiteral("gvCtcss"));
        table->setFocus(Qt::TabFocusReason);
        QCOMPARE(table->currentItem()->text(), QStringLiteral("67.0"));
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QCOMPARE(picker->ChosenTone, QStringLiteral("69.3"));
        QVERIFY(!picker->isVisible());
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
