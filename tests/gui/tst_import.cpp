// The channel import window, driven offscreen by its object names: checking rows, the
// Shift-click range, the first channel moving the landing column, the warning when the
// checked rows do not fit, Import as one undo step and Cancel changing nothing.
//
// Two functions serve outside ctest: shots (TQ_SHOTS_DIR set: PNGs of the window in both
// languages) and openLargeFile (TQ_BENCH_ROWS set: how long opening the window takes).

#include "GuiTestSupport.h"

#include "gui/interchange/ImportChannels.h"
#include "lib/channels/Channel.h"
#include "lib/file/Document.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioImage.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <ctime>
#include <functional>

namespace {

bool isKelso(int row)
{
    return row % 55 == 7;
}
QString townFrequency(int row)
{
    return QString::number(450.0 + row * 0.025, 'f', 6);
}

// A channel list as the other tool exports it: rows numbered from 0, one in a mode this
// radio cannot do, one off the channel raster.
QString channelList(int rows)
{
    QString text = QStringLiteral("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                                  "DtcsPolarity,Mode,TStep,Skip,Power,Comment\n");
    for (int i = 0; i < rows; ++i) {
        const QString mode = i == 4       ? QStringLiteral("AM")
                             : i % 3 == 0 ? QStringLiteral("NFM")
                                          : QStringLiteral("FM");
        const QString rx =
            i == 6 ? QStringLiteral("462.567500") : QStringLiteral("%1").arg(462.0 + i * 0.0125, 0, 'f', 6);
        const QString tone =
            i % 2 ? QStringLiteral("Tone,100.0,88.5,023,NN") : QStringLiteral("DTCS,88.5,88.5,754,NR");
        text += QStringLiteral("%1,Site %2,%3,,0.000000,%4,%5,5.00,,%6,Row %7\n")
                    .arg(i)
                    .arg(i + 1)
                    .arg(rx, tone, mode, i % 5 ? QStringLiteral("5.0W") : QStringLiteral("1.0W"))
                    .arg(i);
    }
    return text;
}

// A list as long as the real ones: a town's name in every row, frequencies rising down the
// file. Kelso has 11 rows: one names it only in its comment, one is in a mode this radio
// cannot do (row 117).
QString townList(int rows)
{
    static const char *const towns[] = {"Ashby", "Bude", "Corby", "Deal",  "Ely",  "Frome",
                                        "Hove",  "Looe", "Poole", "Ripon", "Selby"};
    QString text = QStringLiteral("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                                  "DtcsPolarity,Mode,TStep,Skip,Power,Comment\n");
    for (int i = 0; i < rows; ++i) {
        const bool kelso = isKelso(i);
        const QString name = i == 62 ? QStringLiteral("Relay %1").arg(i)
                             : kelso ? QStringLiteral("Kelso %1").arg(i)
                                     : QStringLiteral("%1 %2").arg(QLatin1String(towns[i % 11])).arg(i);
        const QString comment = i == 62 ? QStringLiteral("Kelso hill relay")
                                : i % 2 ? QStringLiteral("Repeater")
                                        : QString();
        text +=
            QStringLiteral("%1,%2,%3,,0.000000,,88.5,88.5,023,NN,%4,5.00,,5.0W,%5\n")
                .arg(i)
                .arg(name, townFrequency(i), i == 117 ? QStringLiteral("AM") : QStringLiteral("FM"), comment);
    }
    return text;
}

} // namespace

class TestImport : public QObject
{
    Q_OBJECT

    std::unique_ptr<GuiSession> session;
    std::unique_ptr<MsgRecorder> messages;
    // The document the import window writes into.
    std::unique_ptr<TRadioDocument> document;
    QString csv;

    void start(int langIndex, int rows)
    {
        session = std::make_unique<GuiSession>(langIndex);
        messages = std::make_unique<MsgRecorder>();
        document = std::make_unique<TRadioDocument>();
        document->SetModel(ModelInfoOfBandCode(244)); // UHF, 450 - 470MHz
        QCOMPARE(document->Model().BandMinFreq, 450.0);
        QCOMPARE(document->Model().BandMaxFreq, 470.0);
        NewDocument(*document);
        csv = session->path(QStringLiteral("list.csv"));
        QVERIFY(WriteBytes(csv, channelList(rows).toUtf8()));
    }

    template <class T> static T *child(QWidget *w, const char *name)
    {
        T *c = w->findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("no %s", name);
        return c;
    }
    static QString cell(QTableView *table, int row, int column)
    {
        return table->model()->index(row, column).data().toString();
    }
    static bool checked(QTableView *table, int row)
    {
        return table->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    static void clickCheck(QTableView *table, int row, Qt::KeyboardModifiers modifiers = {})
    {
        clickCell(table, row, 0, modifiers);
    }
    static void clickCell(QTableView *table, int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        table->scrollTo(table->model()->index(row, column));
        const QRect r = table->visualRect(table->model()->index(row, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, r.center());
    }
    static void clickTitle(QTableView *table, int column)
    {
        QHeaderView *head = table->horizontalHeader();
        const int x = head->sectionViewportPosition(column) + head->sectionSize(column) / 2;
        QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, QPoint(x, head->height() / 2));
    }
    // A column of the rows shown, top to bottom.
    static QStringList column(QTableView *table, int column, int rows = -1)
    {
        QStringList cells;
        const int n = rows < 0 ? table->model()->rowCount() : std::min(rows, table->model()->rowCount());
        for (int r = 0; r < n; ++r)
            cells.append(cell(table, r, column));
        return cells;
    }

private Q_SLOTS:
    void cleanup()
    {
        // The windows closed are freed before the document they write into.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        document.reset();
        messages.reset();
        session.reset();
    }

    void checkingAndPlacing()
    {
        start(0, 40);
        document->SetCurrentChannel(3); // the channel selected in the grid
        TfImportChannels *w = OpenImportChannels(nullptr, *document, csv);
        QVERIFY(w);
        QCOMPARE(w->objectName(), QStringLiteral("fImportChannels"));
        auto *table = child<QTableView>(w, "tbRows");
        auto *first = child<QSpinBox>(w, "seFirstChannel");
        auto *count = child<QLabel>(w, "lbCount");
        auto *import = child<QPushButton>(w, "btImport");
        QAbstractItemModelTester tester(table->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(first->value(), 3);
        QCOMPARE(first->maximum(), 16);
        QCOMPARE(table->model()->rowCount(), 40);

        // The rows as the file has them; the one this radio cannot use is greyed out with
        // the reason, the one off the raster shows what it becomes.
        QCOMPARE(cell(table, 0, 1), QStringLiteral("0"));
        QCOMPARE(cell(table, 0, 3), QStringLiteral("Site 1"));
        QCOMPARE(cell(table, 0, 6), QStringLiteral("D754N"));
        QCOMPARE(cell(table, 0, 7), QStringLiteral("D754I"));
        QCOMPARE(cell(table, 1, 6), QStringLiteral("100.0"));
        QCOMPARE(cell(table, 1, 7), QStringLiteral("None"));
        QCOMPARE(cell(table, 6, 4), QStringLiteral("462.567500 \u2192 462.56250"));
        QVERIFY(!(table->model()->flags(table->model()->index(4, 0)) & Qt::ItemIsEnabled));
        QCOMPARE(cell(table, 4, 11), QStringLiteral("Mode \"AM\" is one this radio cannot do (FM or NFM)"));

        // Every usable row is checked at first: 39 rows do not fit on channels 3 to 16.
        QVERIFY(checked(table, 0) && !checked(table, 4));
        QCOMPARE(count->text(),
                 QStringLiteral("39 rows are checked, but only 14 channels are free from channel 3."));
        QVERIFY(!import->isEnabled());

        QTest::mouseClick(child<QPushButton>(w, "btCheckNone"), Qt::LeftButton);
        QCOMPARE(count->text(), QStringLiteral("No row is checked."));
        QVERIFY(!import->isEnabled());
        QCOMPARE(cell(table, 0, 2), QString());

        // A click checks a row, a Shift-click the range up to it; the greyed row stays out.
        clickCheck(table, 0);
        QVERIFY(checked(table, 0));
        QCOMPARE(count->text(), QStringLiteral("1 row on channel 3"));
        clickCheck(table, 9, Qt::ShiftModifier);
        QCOMPARE(w->CheckedRows(), (QList<int>{0, 1, 2, 3, 5, 6, 7, 8, 9}));
        QCOMPARE(count->text(), QStringLiteral("9 rows on channels 3 to 11"));
        clickCheck(table, 4);
        QVERIFY(!checked(table, 4));
        clickCheck(table, 2);
        QVERIFY(!checked(table, 2));
        clickCheck(table, 2);
        QVERIFY(import->isEnabled());

        // The landing column follows the first channel.
        QCOMPARE(cell(table, 0, 2), QStringLiteral("3"));
        QCOMPARE(cell(table, 5, 2), QStringLiteral("7"));
        QCOMPARE(cell(table, 4, 2), QString());
        first->setValue(8);
        QCOMPARE(cell(table, 0, 2), QStringLiteral("8"));
        QCOMPARE(cell(table, 9, 2), QStringLiteral("16"));
        QCOMPARE(count->text(), QStringLiteral("9 rows on channels 8 to 16"));
        first->setValue(9);
        QCOMPARE(count->text(),
                 QStringLiteral("9 rows are checked, but only 8 channels are free from channel 9."));
        QVERIFY(!import->isEnabled());
        QVERIFY(count->palette().color(QPalette::WindowText) == QColor(Qt::red));
        first->setValue(8);

        // Import: one undo step, the window closes.
        QList<TImageStep> steps;
        document->SetStepRecorder([&steps](const TImageStep &s) { steps.append(s); });
        QPointer<TfImportChannels> alive(w);
        QTest::mouseClick(import, Qt::LeftButton);
        document->SetStepRecorder(nullptr);
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps.at(0).Description, QStringLiteral("Import Channels"));
        QVERIFY(document->Modified());
        QCOMPARE(DecodeChannel(document->Image(), 8)->rx, 462.0);
        QCOMPARE(DecodeChannel(document->Image(), 8)->decode, QStringLiteral("D754I"));
        QCOMPARE(DecodeChannel(document->Image(), 13)->rx, 462.5625); // row 6, moved onto the raster
        QCOMPARE(DecodeChannel(document->Image(), 16)->rx, 462.1125);
        QVERIFY(!DecodeChannel(document->Image(), 7));
        // The caution of the row moved onto the raster, and of the columns the file lacks.
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->messages.at(0).caption, myLanguage->Caution);
        QVERIFY2(
            messages->messages.at(0).text.contains(QStringLiteral("Line 8: Frequency 462.56750 MHz is off")),
            qPrintable(messages->messages.at(0).text));
        QTRY_VERIFY(!alive);
    }

    void cancelChangesNothing()
    {
        start(0, 12);
        document->SetCurrentChannel(0); // nothing selected: channel 1
        const TImageBytes before = document->Image();
        QList<TImageStep> steps;
        document->SetStepRecorder([&steps](const TImageStep &s) { steps.append(s); });
        TfImportChannels *w = OpenImportChannels(nullptr, *document, csv);
        QCOMPARE(child<QSpinBox>(w, "seFirstChannel")->value(), 1);
        QCOMPARE(child<QLabel>(w, "lbCount")->text(), QStringLiteral("11 rows on channels 1 to 11"));
        QPointer<TfImportChannels> alive(w);
        QTest::mouseClick(child<QPushButton>(w, "btCancel"), Qt::LeftButton);
        document->SetStepRecorder(nullptr);
        QVERIFY(steps.isEmpty());
        QVERIFY(document->Image() == before);
        QVERIFY(!document->Modified());
        QTRY_VERIFY(!alive);
    }

    // A file without rows, or that cannot be read, opens no window: one message says why.
    void unusableFileOpensNoWindow()
    {
        start(1, 0); // Chinese
        QVERIFY(!OpenImportChannels(nullptr, *document, csv));
        QCOMPARE(messages->texts(), QStringList{"第 1 行：文件没有信道行。"});
        QVERIFY(!OpenImportChannels(nullptr, *document, session->path(QStringLiteral("missing.csv"))));
        QCOMPARE(messages->messages.size(), 2);
    }

    // A spreadsheet's empty rows are no rows; cell text with line breaks and escape
    // sequences shows on one line, escaped, and so does the reason it cannot be used.
    void controlTextAndEmptyRows()
    {
        start(0, 0);
        QVERIFY(
            WriteBytes(csv, QStringLiteral("Location,Name,Frequency\n,,\n1,\"Gate\nnorth\x1B[31m\",462.5625\n"
                                           ";;\n2,x,\"462.6\nLine 9: fake\"\n , ,\n")
                                .toUtf8()));
        TfImportChannels *w = OpenImportChannels(nullptr, *document, csv);
        QVERIFY(w);
        auto *table = child<QTableView>(w, "tbRows");
        QCOMPARE(table->model()->rowCount(), 2);
        QCOMPARE(cell(table, 0, 3), QStringLiteral("Gate\\nnorth\\x1B[31m"));
        QCOMPARE(cell(table, 1, 4), QStringLiteral("462.6\\nLine 9: fake"));
        QCOMPARE(cell(table, 1, 11), QStringLiteral("Frequency \"462.6\\nLine 9: fake\" is not a number"));
        QCOMPARE(child<QLabel>(w, "lbCount")->text(), QStringLiteral("1 row on channel 1"));
        w->close();

        // Lines that each open a quote nothing closes: one greyed row each.
        QString quotes = QStringLiteral("Location,Frequency\n");
        for (int i = 0; i < 2000; ++i)
            quotes += QStringLiteral("a\",\"\n");
        QVERIFY(WriteBytes(csv, quotes.toUtf8()));
        w = OpenImportChannels(nullptr, *document, csv);
        QVERIFY(w);
        table = child<QTableView>(w, "tbRows");
        QCOMPARE(table->model()->rowCount(), 2000);
        QCOMPARE(cell(table, 1999, 11), QStringLiteral("a quote opened on this line is never closed"));
        QVERIFY(!child<QPushButton>(w, "btImport")->isEnabled());
        w->close();
    }

    // The rows are checkable items: a click or Space checks one, assistive technology
    // sees a check box with its state, and an unusable row cannot be checked.
    void rowsAreCheckableItems()
    {
        start(0, 12);
        TfImportChannels *w = OpenImportChannels(nullptr, *document, csv);
        auto *table = child<QTableView>(w, "tbRows");
        auto *count = child<QLabel>(w, "lbCount");
        QAbstractItemModel *rows = table->model();
        w->CheckNone();
        QCOMPARE(rows->flags(rows->index(0, 0)),
                 Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        QVERIFY(!(rows->flags(rows->index(0, 3)) & Qt::ItemIsUserCheckable));
        QCOMPARE(rows->flags(rows->index(4, 0)), Qt::NoItemFlags);

        // A click on a row's name, then Space: the row is checked, and Space again unchecks it.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        clickCell(table, 2, 3);
        QCOMPARE(table->currentIndex(), rows->index(2, 0));
        QTest::keyClick(table, Qt::Key_Space);
        QCOMPARE(w->CheckedRows(), QList<int>{2});
        QCOMPARE(count->text(), QStringLiteral("1 row on channel 1"));
        QTest::keyClick(table, Qt::Key_Space);
        QVERIFY(w->CheckedRows().isEmpty());

        // The unusable row: a click and setData leave it unchecked, and the keys pass over
        // it, so Space never reaches it.
        clickCheck(table, 4);
        QVERIFY(!rows->setData(rows->index(4, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(w->CheckedRows().isEmpty());
        table->setCurrentIndex(rows->index(3, 0));
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->currentIndex(), rows->index(5, 0));

        // What a screen reader is told: a check box named after the row, its state, and for
        // an unusable row why it cannot be used and no check box.
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(table);
        QVERIFY(access && access->tableInterface());
        QAccessibleInterface *box = access->tableInterface()->cellAt(1, 0);
        QVERIFY(box && box->state().checkable && !box->state().checked);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Site 2"));
        clickCheck(table, 1);
        QVERIFY(access->tableInterface()->cellAt(1, 0)->state().checked);
        QAccessibleInterface *unusable = access->tableInterface()->cellAt(4, 0);
        QVERIFY(!unusable->state().checkable && !unusable->state().checked);
        QCOMPARE(unusable->text(QAccessible::Description),
                 QStringLiteral("Mode \"AM\" is one this radio cannot do (FM or NFM)"));
        w->close();
    }

    // The filter on name, frequency and comment, whatever the case; an empty one shows all.
    void filter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("locations");
        QTest::newRow("name") << "SITE 1"
                              << QStringList{"0", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18"};
        QTest::newRow("frequency") << "462.1" << QStringList{"8", "9", "10", "11", "12", "13", "14", "15"};
        QTest::newRow("what an off-raster one becomes") << "462.5625" << QStringList{"6"};
        QTest::newRow("comment") << "row 3" << QStringList{"3",  "30", "31", "32", "33", "34",
                                                           "35", "36", "37", "38", "39"};
        QTest::newRow("blanks around") << "  site 40 " << QStringList{"39"};
        QTest::newRow("no row") << "Kelso" << QStringList{};
        QTest::newRow("mode is not searched") << "NFM" << QStringList{};
    }
    void filter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, locations);
        start(0, 40);
        TfImportChannels *w = OpenImportChannels(nullptr, *document, csv);
        auto *table = child<QTableView>(w, "tbRows");
        auto *filter = child<QLineEdit>(w, "edFilter");
        QTest::keyClicks(filter, text);
        QCOMPARE(column(table, 1), locations);
        filter->clear();
        QCOMPARE(table->model()->rowCount(), 40);
        w->close();
    }

    // A click on a title sorts by that column, numbers by value and names as a reader
    // would; a second click reverses, a third goes back to the file's order.
    void sorting_data()
    {
        QTest::addColumn<int>("title");
        QTest::addColumn<QStringList>("ascending");
        QTest::addColumn<QStringList>("descending");
        QTest::newRow("location") << 1 << QStringList{"0", "1", "2"} << QStringList{"39", "38", "37"};
        QTest::newRow("name") << 3 << QStringList{"0", "1", "2"} << QStringList{"39", "38", "37"};
        // Row 6 gives 462.5675, off the raster: the file's frequency counts.
        QTest::newRow("frequency") << 4 << QStringList{"0", "1", "2"} << QStringList{"6", "39", "38"};
        QTest::newRow("landing channel") << 2 << QStringList{"0", "1", "2"} << QStringList{"3", "2", "1"};
        // Checked rows first (0 to 3), then unchecked, then the unusable one (4).
        QTest::newRow("check box") << 0 << QStringList{"0", "1", "2"} << QStringList{"4", "5", "6"};
        QTest::newRow("power") << 9 << QStringList{"0", "5", "10"} << QStringList{"1", "2", "3"};
    }
    void sorting()
    {
        QFETCH(int, title);
        QFETCH(QStringList, ascending);
        QFETCH(QStringList, descending);
        start(0, 40);
        TfImportChannels *w = OpenImportChannels(nullptr, *document, csv);
        auto *table = child<QTableView>(w, "tbRows");
        w->CheckNone();
        for (const int row : {0, 1, 2, 3})
            clickCheck(table, row);
        QStringList fileOrder;
        for (int r = 0; r < 40; ++r)
            fileOrder.append(QString::number(r));
        clickTitle(table, title);
        QCOMPARE(column(table, 1, 3), ascending);
        clickTitle(table, title);
        QCOMPARE(column(table, 1, 3), descending);
        clickTitle(table, title);
        QCOMPARE(column(table, 1), fileOrder);
        w->close();
    }

    // A 603-row list: typing a town's name leaves its rows; checking them and sorting the
    // other way round, the checked rows still land in file order; checked rows the filter
    // hides stay checked and are counted.
    void findingATownInALongList()
    {
        start(0, 0);
        QVERIFY(WriteBytes(csv, townList(603).toUtf8()));
        TfImportChannels *w = OpenImportChannels(nullptr, *document, csv);
        QVERIFY(w);
        auto *table = child<QTableView>(w, "tbRows");
        auto *filter = child<QLineEdit>(w, "edFilter");
        auto *count = child<QLabel>(w, "lbCount");
        QCOMPARE(table->model()->rowCount(), 603);
        QCOMPARE(filter->placeholderText(), QStringLiteral("Name, frequency or comment"));
        QCOMPARE(QAccessible::queryAccessibleInterface(filter)->text(QAccessible::Name),
                 QStringLiteral("Filter:"));

        QTest::keyClicks(filter, QStringLiteral("kELSO"));
        QStringList kelso;
        for (int i = 0; i < 603; ++i)
            if (isKelso(i))
                kelso.append(QString::number(i));
        QCOMPARE(kelso.size(), 11);
        QCOMPARE(column(table, 1), kelso);
        // Every usable row is checked at first; 592 of them are hidden now.
        QCOMPARE(count->text(), QStringLiteral("602 rows are checked, but only 16 channels are free from "
                                               "channel 1. (592 hidden by the filter)"));
        QTest::mouseClick(child<QPushButton>(w, "btCheckNone"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, "btCheckAll"), Qt::LeftButton);
        QCOMPARE(w->CheckedRows().size(), 10); // row 117 cannot be used
        QCOMPARE(count->text(), QStringLiteral("10 rows on channels 1 to 10"));

        // Another town: the Kelso rows stay checked, out of sight, and counted.
        filter->setText(QStringLiteral("ripon"));
        QCOMPARE(table->model()->rowCount(), 54);
        QCOMPARE(count->text(), QStringLiteral("10 rows on channels 1 to 10 (10 hidden by the filter)"));

        // Back to Kelso, highest frequency first; Shift-click checks the rows shown between.
        filter->setText(QStringLiteral("Kelso"));
        clickTitle(table, 4);
        clickTitle(table, 4);
        QCOMPARE(column(table, 1, 3), (QStringList{"557", "502", "447"}));
        w->CheckNone();
        clickCheck(table, 1);
        clickCheck(table, 6, Qt::ShiftModifier);
        QCOMPARE(w->CheckedRows(), (QList<int>{227, 282, 337, 392, 447, 502}));
        // The landing column tells where they go: file order, whatever the sort.
        QCOMPARE(column(table, 2, 7), (QStringList{"", "6", "5", "4", "3", "2", "1"}));

        filter->clear();
        QCOMPARE(table->model()->rowCount(), 603);
        QCOMPARE(count->text(), QStringLiteral("6 rows on channels 1 to 6"));
        QTest::mouseClick(child<QPushButton>(w, "btImport"), Qt::LeftButton);
        const QList<int> taken{227, 282, 337, 392, 447, 502};
        for (int n = 1; n <= 6; ++n) {
            const auto channel = DecodeChannel(document->Image(), n);
            QVERIFY(channel);
            QCOMPARE(QString::number(channel->rx, 'f', 6), townFrequency(taken.at(n - 1)));
        }
        QVERIFY(!DecodeChannel(document->Image(), 7));
    }

    void translated()
    {
        start(1, 40);
        TfImportChannels *w = OpenImportChannels(nullptr, *document, csv);
        QCOMPARE(w->windowTitle(), QStringLiteral("导入信道"));
        QCOMPARE(child<QPushButton>(w, "btCheckAll")->text(), QStringLiteral("勾选所有可用行"));
        auto *table = child<QTableView>(w, "tbRows");
        QCOMPARE(table->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("信道"));
        QCOMPARE(cell(table, 1, 7), QStringLiteral("无"));
        auto *count = child<QLabel>(w, "lbCount");
        QCOMPARE(count->text(), QStringLiteral("已勾选 39 行，但从信道 1 起只有 16 个空闲信道。"));

        QCOMPARE(child<QLabel>(w, "lbFilter")->text(), QStringLiteral("筛选(&F)："));
        auto *filter = child<QLineEdit>(w, "edFilter");
        QCOMPARE(filter->placeholderText(), QStringLiteral("名称、频率或备注"));
        QVERIFY(QAccessible::queryAccessibleInterface(filter)->text(QAccessible::Name).startsWith(u"筛选"));
        filter->setText(QStringLiteral("site 1"));
        QCOMPARE(count->text(),
                 QStringLiteral("已勾选 39 行，但从信道 1 起只有 16 个空闲信道。（其中 28 行被筛选隐藏）"));
        w->close();
    }

    // Outside ctest: the window in both languages as PNGs in TQ_SHOTS_DIR.
    void shots()
    {
        const QString dir = qEnvironmentVariable("TQ_SHOTS_DIR");
        if (dir.isEmpty())
            QSKIP("TQ_SHOTS_DIR is not set");
        for (const int lang : {0, 1}) {
            start(lang, 40);
            document->SetCurrentChannel(5);
            TfImportChannels *w = OpenImportChannels(nullptr, *document, csv);
            w->CheckNone();
            auto *table = child<QTableView>(w, "tbRows");
            clickCheck(table, 0);
            clickCheck(table, 9, Qt::ShiftModifier);
            table->scrollToTop();
            QTest::qWait(300);
            QVERIFY(w->grab().save(dir + QStringLiteral("/import-%1.png").arg(lang ? "chinese" : "english")));
            w->CheckAll();
            QTest::qWait(100);
            QVERIFY(w->grab().save(
                dir + QStringLiteral("/import-%1-too-many.png").arg(lang ? "chinese" : "english")));
            child<QLineEdit>(w, "edFilter")->setText(QStringLiteral("site 1"));
            clickTitle(table, 4);
            clickTitle(table, 4);
            QTest::qWait(100);
            QVERIFY(w->grab().save(
                dir + QStringLiteral("/import-%1-filtered.png").arg(lang ? "chinese" : "english")));
            w->close();
            cleanup();
        }
    }

    // Outside ctest: opening the window on a long file (TQ_BENCH_ROWS rows), or on the
    // file TQ_BENCH_FILE names, timed.
    void openLargeFile()
    {
        const QString given = qEnvironmentVariable("TQ_BENCH_FILE");
        int rows = qEnvironmentVariableIntValue("TQ_BENCH_ROWS");
        if (rows <= 0 && given.isEmpty())
            QSKIP("neither TQ_BENCH_ROWS nor TQ_BENCH_FILE is set");
        start(0, std::max(rows, 0));
        if (!given.isEmpty()) {
            QFile::remove(csv);
            QVERIFY(QFile::copy(given, csv));
        }
        QElapsedTimer clock;
        clock.start();
        QString text, why;
        QVERIFY(ReadCsvFile(csv, &text, &why));
        const TCsvFile file = ReadChannelsCsv(text, CsvRadioOf(document->Model()));
        if (given.isEmpty())
            QCOMPARE(file.Rows.size(), rows);
        rows = int(file.Rows.size());
        const qint64 read = clock.elapsed();
        // The processor time as well: on a busy machine the wall time also counts the
        // other programs.
        const auto cpuMs = [] { return qint64(std::clock() * 1000.0 / CLOCKS_PER_SEC); };
        clock.restart();
        qint64 cpu = cpuMs();
        TfImportChannels *w = OpenImportChannels(nullptr, *document, csv);
        QCoreApplication::processEvents();
        const qint64 opened = clock.elapsed();
        const qint64 openedCpu = cpuMs() - cpu;
        auto *table = child<QTableView>(w, "tbRows");
        clock.restart();
        clickCheck(table, 0);
        const qint64 click = clock.elapsed();
        clock.restart();
        child<QSpinBox>(w, "seFirstChannel")->setValue(2);
        const qint64 move = clock.elapsed();
        // A letter typed into the filter, then a second, the filter cleared, and a click on
        // the frequency title: each until the window has shown the result.
        auto *filter = child<QLineEdit>(w, "edFilter");
        const auto timed = [&clock](const std::function<void()> &step) {
            clock.restart();
            step();
            QCoreApplication::processEvents();
            return clock.elapsed();
        };
        cpu = cpuMs();
        const qint64 letter = timed([&] { QTest::keyClick(filter, Qt::Key_7); });
        const qint64 letterCpu = cpuMs() - cpu;
        const qint64 second = timed([&] { QTest::keyClick(filter, Qt::Key_1); });
        const qint64 cleared = timed([&] { filter->clear(); });
        const qint64 sorted = timed([&] { clickTitle(table, 4); });
        // The slowest column to sort by.
        qint64 slowest = 0;
        int slowestColumn = 0;
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            const qint64 ms = timed([&] { clickTitle(table, c); });
            if (ms >= slowest)
                slowest = ms, slowestColumn = c;
        }
        std::printf(
            "BENCH rows=%d open_ms=%lld click_ms=%lld first_channel_ms=%lld letter_ms=%lld "
            "second_letter_ms=%lld clear_ms=%lld sort_ms=%lld slowest_sort_ms=%lld (column %d; reading "
            "the file alone: %lld ms; processor time: open %lld ms, letter %lld ms)\n",
            rows, qint64(opened), qint64(click), qint64(move), qint64(letter), qint64(second),
            qint64(cleared), qint64(sorted), qint64(slowest), slowestColumn, qint64(read), openedCpu,
            letterCpu);
        w->close();
    }
};

QTEST_MAIN(TestImport)
#include "tst_import.moc"
