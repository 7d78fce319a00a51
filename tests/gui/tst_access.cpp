// Every control has a name a screen reader can speak, in English and in Chinese, and the
// channel grid's cells say which channel and column they are.

#include "ChannelGridDriver.h"
#include "EveryWindow.h"

#include "gui/channels/ChGrid.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

// The name assistive technology gives a control: its own accessible name, else what Qt's
// interface calls its name (a button's text, a text box's label), else the text of the
// label that names it. A list's "name" on Linux is the item it shows, which names
// nothing, so a list needs its own name or a label.
QString spokenName(QWidget *w)
{
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    if (!a)
        return QString();
    if (a->role() != QAccessible::ComboBox && !a->text(QAccessible::Name).trimmed().isEmpty())
        return a->text(QAccessible::Name);
    for (const auto &[label, relation] : a->relations(QAccessible::Label)) {
        if (label && !label->text(QAccessible::Name).trimmed().isEmpty())
            return label->text(QAccessible::Name);
    }
    return QString();
}

} // namespace

class TestAccess : public QObject
{
    Q_OBJECT

    std::unique_ptr<TWindowBench> bench;

private Q_SLOTS:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void cleanup() { bench.reset(); }

    // Each control a user works with has a name of words (not "X"); in Chinese it is
    // Chinese, but for the names of serial ports.
    void everyControlHasAName_data() { EveryWindowInBothLanguages(); }
    void everyControlHasAName()
    {
        QFETCH(int, lang);
        QFETCH(int, window);
        bench = std::make_unique<TWindowBench>(lang);
        QWidget *w = OpenAndActivate(*bench, window);
        QVERIFY(w);
        const QRegularExpression words(QStringLiteral("\\p{L}{2}|\\p{Han}"));
        const QRegularExpression chinese(QStringLiteral("\\p{Han}"));
        QStringList wrong;
        int checked = 0;
        for (QWidget *c : InteractiveControls(w->window())) {
            QVERIFY(QAccessible::queryAccessibleInterface(c));
            const QString name = spokenName(c).trimmed();
            ++checked;
            if (!name.contains(words))
                wrong << QStringLiteral("%1 has no name (\"%2\")").arg(ControlName(c), name);
            else if (lang == 1 && !name.contains(chinese) &&
                     !c->objectName().startsWith(QStringLiteral("cxDevice")))
                wrong << QStringLiteral("%1 is named in English: %2").arg(ControlName(c), name);
        }
        QVERIFY(checked > 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // A cell says its channel and column beside its value; the table's headers name the
    // column and the channel too. The cell editor and a cell's list take the cell's words
    // as their name.
    void gridCellsSayChannelAndColumn_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("rxCell");
        QTest::addColumn<QString>("rxTitle");
        QTest::addColumn<QString>("powerList");
        QTest::newRow("English") << 0 << "Channel %1 RX Frequency"
                                 << "RX Frequency"
                                 << "Channel 1 TX Power";
        QTest::newRow("Chinese") << 1 << "信道 %1 接收频率"
                                 << "接收频率"
                                 << "信道 1 发射功率";
    }
    void gridCellsSayChannelAndColumn()
    {
        QFETCH(int, lang);
        QFETCH(QString, rxCell);
        QFETCH(QString, rxTitle);
        QFETCH(QString, powerList);
        bench = std::make_unique<TWindowBench>(lang);
        OpenAndActivate(*bench, WindowCase("main window with Channel Information"));
        auto *grid = bench->main->EditorWindow(CmdChInfo)->findChild<TChGrid *>(QStringLiteral("gvData"));
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(table && table->tableInterface());
        QAccessibleInterface *cell = table->tableInterface()->cellAt(1, 0);
        QVERIFY(cell && cell->tableCellInterface());
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("452.00000"));
        QCOMPARE(cell->text(QAccessible::Description), rxCell.arg(2));
        const QList<QAccessibleInterface *> columns = cell->tableCellInterface()->columnHeaderCells();
        QVERIFY(!columns.isEmpty());
        QCOMPARE(columns.first()->text(QAccessible::Name), rxTitle);
        const QList<QAccessibleInterface *> rows = cell->tableCellInterface()->rowHeaderCells();
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.first()->text(QAccessible::Name), QStringLiteral("2"));
        // Qt hands the header cells over to the caller, who frees them through the cache.
        for (QAccessibleInterface *header : columns + rows)
            QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
        // An empty cell of an absent channel still says where it is.
        QCOMPARE(table->tableInterface()->cellAt(2, 0)->text(QAccessible::Description), rxCell.arg(3));

        ClickGridCell(grid, 6, 2);
        auto *list = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY(list);
        QCOMPARE(spokenName(list), powerList);
        QTest::keyClick(list, Qt::Key_Escape);
        ClickGridCell(grid, 2, 4);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(spokenName(editor), rxCell.arg(3));
        QTest::keyClick(editor, Qt::Key_Escape);
    }

    // --- Seen on the screen ---------------------------------------------------------------

    // A first start in a small window: the window grows, as far as the screen allows, so
    // that the tree's texts are whole; what the area cannot show of the grid, it scrolls to.
    void firstStartShowsTheTreeWhole()
    {
        GuiSession session;
        MsgRecorder messages;
        TfMainFrm win;
        win.resize(500, 400);
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        QCoreApplication::processEvents();
        const QRect room = win.screen()->availableGeometry();
        QVERIFY(win.width() > 500);
        QVERIFY(room.contains(win.frameGeometry()));
        auto *tree = win.findChild<QTreeWidget *>(QStringLiteral("cxTQ6105"));
        QVERIFY(tree->header()->sectionSize(0) <= tree->viewport()->width());
        auto *area = win.findChild<QMdiArea *>();
        const QWidget *grid = win.EditorWindow(CmdChInfo)->parentWidget();
        QVERIFY(grid->geometry().right() < area->viewport()->width() ||
                area->horizontalScrollBar()->isVisible());
    }

    // A dialog larger than the screen (a large font, 175 %) is made to fit it.
    void dialogsStayOnTheScreen()
    {
        bench = std::make_unique<TWindowBench>(0);
        QWidget *w = OpenAndActivate(*bench, WindowCase("Import Channels")); // 1120 wide by design
        QVERIFY(w);
        const QRect room = w->screen()->availableGeometry();
        QVERIFY2(room.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                                                                   .arg(w->width())
                                                                   .arg(w->height())
                                                                   .arg(room.width())
                                                                   .arg(room.height())));
    }

    // Outside ctest: every window in both languages as PNGs in TQ_SHOTS_DIR, to be looked
    // at (run it under a display of its own, with QT_SCALE_FACTOR for other scales).
    void shots()
    {
        const QString dir = qEnvironmentVariable("TQ_SHOTS_DIR");
        if (dir.isEmpty())
            QSKIP("TQ_SHOTS_DIR is not set");
        const std::vector<TWindowCase> cases = EveryWindowCases();
        for (int lang : {0, 1}) {
            for (int i = 0; i < int(cases.size()); ++i) {
                bench = std::make_unique<TWindowBench>(lang);
                QWidget *w = OpenAndActivate(*bench, i);
                QVERIFY(w);
                QTest::qWait(200);
                QString name = QString::fromLatin1(cases[i].name).toLower();
                name.replace(QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("-"));
                const QString file =
                    QStringLiteral("%1/%2-%3.png").arg(dir, lang ? "chinese" : "english", name);
                QVERIFY(w->window()->grab().save(file));
                qInfo("%s: %s", qPrintable(file), qPrintable(w->window()->windowTitle()));
                bench.reset();
            }
        }
    }
};

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
