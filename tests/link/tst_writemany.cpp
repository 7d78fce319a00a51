// The desktop program's write to several radios and its Verify Radio, offscreen, against
// tq6105-sim radios in processes of their own, as a bench with a hub of cables has them.

#include "TestSupport.h"
#include "lib/session/SessionSettings.h"

#include "gui/interchange/Compare.h"
#include "gui/link/ReadRadio.h"
#include "gui/link/WriteMany.h"
#include "lib/file/DataFile.h"
#include "lib/functions/Settings.h"
#include "lib/lang/Language.h"
#include "lib/link/Backups.h"
#include "lib/link/Ports.h"
#include "lib/model/ImageMap.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioImage.h"

#include "SimProcess.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// Runs action on the next modal dialog of class T once it is up.
template <class T> void OnModal(std::function<void(T *)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start();
}

} // namespace

class TestWriteMany : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScratchSession> session;
    std::unique_ptr<MsgRecorder> messages;
    // The main window's document: what the windows write and verify.
    std::unique_ptr<TRadioDocument> document;
    std::vector<std::unique_ptr<SimProcess>> radios;
    QStringList links;

    QString path(const QString &name) const { return session->path(name); }

    // A radio on link i (1 to 4), with options for tq6105-sim.
    void StartRadio(int i, const QStringList &options = {})
    {
        const QString link = path(QStringLiteral("radio%1").arg(i));
        QFile::remove(path(QStringLiteral("saved%1.dat").arg(i)));
        radios.push_back(std::make_unique<SimProcess>(
            link,
            QStringList{QStringLiteral("--save"), path(QStringLiteral("saved%1.dat").arg(i))} + options));
        QVERIFY(radios.back()->ready());
        if (!links.contains(link))
            links.append(link);
    }

    // The ports the window lists: the radios' links.
    void ListRadios()
    {
        const QStringList present = links;
        SetPortFinder([present] {
            QList<TPortInfo> out;
            for (const QString &l : present)
                out.append({l, QStringLiteral("simulated radio")});
            return out;
        });
    }

    // What radio i saved after its write; empty when it saved nothing.
    QByteArray Saved(int i, int waitMs = 5000)
    {
        const QString file = path(QStringLiteral("saved%1.dat").arg(i));
        for (int n = 0; n < waitMs / 20 && !QFile::exists(file); ++n)
            QTest::qWait(20);
        return ReadAll(file).mid(DataFileHeaderSize);
    }

    // A UHF image with a pattern in its channels, saved.
    void MakeImage()
    {
        document->SetModel(ModelInfoOfBandCode(244));
        {
            const TImageReplacement whole(*document);
            document->Bytes() = PatternImage(244);
        }
        document->SetModified(false);
    }

    static QTableWidget *Table(TfWriteMany &w)
    {
        return w.findChild<QTableWidget *>(QStringLiteral("tbRadios"));
    }
    static void Check(TfWriteMany &w, int row, bool on)
    {
        Table(w)->item(row, TfWriteMany::ColPort)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    static void Click(TfWriteMany &w, const char *name)
    {
        QTest::mouseClick(w.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    }
    static void SetSerialStart(TfWriteMany &w, const QString &text)
    {
        auto *edit = w.findChild<QLineEdit *>(QStringLiteral("edSerialStart"));
        edit->selectAll();
        for (const QChar c : text) {
            // QTest has key codes for Latin-1 only; other characters come as text alone.
            if (c.unicode() < 0x100)
                QTest::keyClick(edit, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static bool RunToEnd(TfWriteMany &w, int timeoutMs = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        while (w.Running() && clock.elapsed() < timeoutMs)
            QTest::qWait(20);
        return !w.Running();
    }

private Q_SLOTS:
    void init()
    {
        session = std::make_unique<ScratchSession>();
        messages = std::make_unique<MsgRecorder>();
        document = std::make_unique<TRadioDocument>();
        SetBackupFolder(path(QStringLiteral("backups")));
    }
    void cleanup()
    {
        radios.clear();
        links.clear();
        SetPortFinder(nullptr);
        SetBackupFolder(QString());
        messages.reset();
        document.reset();
        session.reset();
    }

    void serialNumbersShownBeforeTheStart();
    void portsAddedByHandStay();
    void fourRadiosOneHangingUpTwoOfTheOtherModel();
    void stopLeavesFinishedRadiosAlone();
    void aNumberWrittenIsNeverGivenAgain();
    void verifyRadio_data();
    void verifyRadio();
};

void TestWriteMany::serialNumbersShownBeforeTheStart()
{
    links = {QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1"), QStringLiteral("ttyUSB2")};
    ListRadios();
    TfWriteMany w(*document);
    auto *start = w.findChild<QPushButton *>(QStringLiteral("btStart"));
    auto *error = w.findChild<QLabel *>(QStringLiteral("lbSerialError"));
    QCOMPARE(Table(w)->rowCount(), 3);
    QVERIFY(!start->isEnabled()); // nothing checked
    Check(w, 0, true);
    Check(w, 2, true);
    QVERIFY(start->isEnabled());
    // Typed in lower case, taken as the serial box takes it; the number keeps its width.
    SetSerialStart(w, QStringLiteral("sn0099"));
    QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("edSerialStart"))->text(), QStringLiteral("SN0099"));
    QCOMPARE(w.RowSerial(0), QStringLiteral("SN0099"));
    QCOMPARE(w.RowSerial(1), QString());
    QCOMPARE(w.RowSerial(2), QStringLiteral("SN0100"));
    QVERIFY(start->isEnabled());

    // The rules of the command line's --serial-start; nothing can start while they fail.
    const QList<QPair<QString, QString>> wrong{
        {QStringLiteral("SN"), QStringLiteral("must end in digits")},
        {QStringLiteral("SN-1"), QStringLiteral("may hold only")},
        // Digits of another script would count up from nothing: SN00, SN01, ...
        {QStringLiteral("SN\u0660\u0667"), QStringLiteral("may hold only")},
        {QStringLiteral("ABCDEFGHIJKLMNO9"), QStringLiteral("\"ABCDEFGHIJKLMNO10\"")},
    };
    for (const auto &[text, reason] : wrong) {
        SetSerialStart(w, text);
        QVERIFY2(!start->isEnabled(), qPrintable(text));
        QVERIFY2(error->text().contains(reason), qPrintable(error->text()));
        QCOMPARE(w.RowSerial(0), QString());
    }
    // No start: every radio keeps the image's serial number.
    SetSerialStart(w, QString());
    w.findChild<QLineEdit *>(QStringLiteral("edSerialStart"))->clear();
    Q_EMIT w.findChild<QLineEdit *>(QStringLiteral("edSerialStart"))->textEdited(QString());
    QVERIFY(start->isEnabled());
    QCOMPARE(w.RowSerial(0), QString());
}

void TestWriteMany::portsAddedByHandStay()
{
    links = {QStringLiteral("ttyUSB0")};
    ListRadios();
    TfWriteMany w(*document);
    OnModal<QDialog>([](QDialog *d) {
        QTest::keyClicks(d->findChild<QLineEdit *>(), QStringLiteral("/dev/pts/7"));
        d->accept();
    });
    Click(w, "btAddPort");
    QCOMPARE(Table(w)->rowCount(), 2);
    QCOMPARE(Table(w)->item(1, 0)->text(), QStringLiteral("/dev/pts/7"));
    QCOMPARE(Table(w)->item(1, 0)->checkState(), Qt::Checked);
    // A port that comes later is listed; the one added by hand stays, and so do checks.
    links = {QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")};
    ListRadios();
    Check(w, 0, true);
    Click(w, "btRefresh");
    QCOMPARE(Table(w)->rowCount(), 3);
    QCOMPARE(Table(w)->item(0, 0)->checkState(), Qt::Checked);
    QCOMPARE(Table(w)->item(1, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(Table(w)->item(2, 0)->text(), QStringLiteral("/dev/pts/7"));
    QCOMPARE(Table(w)->item(2, 0)->checkState(), Qt::Checked);
}

void TestWriteMany::fourRadiosOneHangingUpTwoOfTheOtherModel()
{
    StartRadio(1);
    StartRadio(2, {QStringLiteral("--fault"), QStringLiteral("hangup@10")});
    // Two of the other model: one question for the whole run.
    StartRadio(3, {QStringLiteral("--model-code"), QStringLiteral("5105")});
    StartRadio(4, {QStringLiteral("--model-code"), QStringLiteral("5105")});
    ListRadios();
    MakeImage();
    const TImageBytes before = document->Image();
    const QByteArray channels = QByteArray(reinterpret_cast<const char *>(before.data()) + 0x010, 0x100);

    TfWriteMany w(*document);
    w.show();
    for (int r = 0; r < 4; ++r)
        Check(w, r, true);
    SetSerialStart(w, QStringLiteral("SN0098"));
    w.findChild<QCheckBox *>(QStringLiteral("chVerify"))->setChecked(true);
    messages->answers = {MsgYes};
    Click(w, "btStart");
    QVERIFY(w.Running());
    QVERIFY(RunToEnd(w));

    // The other model's question was asked once, and the answer wrote both radios.
    QCOMPARE(messages->texts(), QStringList{myLanguage->Modforce});
    QCOMPARE(w.RowStatus(0), QStringLiteral("Done"));
    // The radio that hung up took its port with it, as a pulled cable does.
    QCOMPARE(w.RowStatus(1),
             QStringLiteral("Failed: The port %1 went away during the transfer: the cable was pulled "
                            "out. Plug it in again and start over.")
                 .arg(links.at(1)));
    QCOMPARE(w.RowStatus(2), QStringLiteral("Done"));
    QCOMPARE(w.RowStatus(3), QStringLiteral("Done"));
    QCOMPARE(w.Summary(), QStringLiteral("3 written, 1 failed"));
    const QStringList serials{"SN0098", "SN0099", "SN0100", "SN0101"};
    for (int i : {1, 3, 4}) {
        const QByteArray memory = Saved(i);
        QCOMPARE(memory.mid(SerialAddress, SerialLength),
                 serials.at(i - 1).leftJustified(SerialLength).toLatin1());
        QCOMPARE(memory.mid(0x010, 0x100), channels);
    }
    // The radio that hung up saved nothing, and its number went to no other radio.
    QVERIFY(Saved(2, 200).isEmpty());
    // The image and its modified flag are as they were.
    QVERIFY(document->Image() == before);
    QVERIFY(!document->Modified());
    // Every radio that was sent its image has a backup of its own.
    QCOMPARE(QDir(path(QStringLiteral("backups"))).entryList({QStringLiteral("write-*.dat")}).size(), 4);

    // The done radios are unchecked; the failed one, once its cable is back, is written
    // with the number it was given, and a radio added now gets the next free one.
    QCOMPARE(Table(w)->item(0, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(Table(w)->item(1, 0)->checkState(), Qt::Checked);
    radios[1].reset();
    StartRadio(2);
    StartRadio(5);
    ListRadios();
    Click(w, "btRefresh");
    Check(w, 4, true);
    QCOMPARE(w.RowSerial(1), QStringLiteral("SN0099"));
    QCOMPARE(w.RowSerial(4), QStringLiteral("SN0102"));
    messages->clear();
    Click(w, "btStart");
    QVERIFY(RunToEnd(w));
    QCOMPARE(w.RowStatus(1), QStringLiteral("Done"));
    QCOMPARE(w.Summary(), QStringLiteral("2 written, 0 failed"));
    QCOMPARE(Saved(2).mid(SerialAddress, 6), QByteArray("SN0099"));
    QCOMPARE(Saved(5).mid(SerialAddress, 6), QByteArray("SN0102"));
    QVERIFY(messages->texts().isEmpty());
}

void TestWriteMany::stopLeavesFinishedRadiosAlone()
{
    // Two radios answer at once; two at 2400 baud take seconds.
    StartRadio(1);
    StartRadio(2);
    StartRadio(3, {QStringLiteral("--baud"), QStringLiteral("2400")});
    StartRadio(4, {QStringLiteral("--baud"), QStringLiteral("2400")});
    ListRadios();
    MakeImage();
    TfWriteMany w(*document);
    w.show();
    for (int r = 0; r < 4; ++r)
        Check(w, r, true);
    SetSerialStart(w, QStringLiteral("A1"));
    Click(w, "btStart");
    QTRY_VERIFY_WITH_TIMEOUT(
        w.RowStatus(0) == QLatin1String("Done") && w.RowStatus(1) == QLatin1String("Done"), 10000);
    QCOMPARE(w.RowStatus(2), QStringLiteral("Writing"));
    Click(w, "btStop");
    QVERIFY(RunToEnd(w, 5000));
    QCOMPARE(w.RowStatus(0), QStringLiteral("Done"));
    QCOMPARE(w.RowStatus(1), QStringLiteral("Done"));
    QCOMPARE(w.RowStatus(2), QStringLiteral("Stopped"));
    QCOMPARE(w.RowStatus(3), QStringLiteral("Stopped"));
    QCOMPARE(w.Summary(), QStringLiteral("2 written, 0 failed, 2 stopped"));
    QCOMPARE(Saved(1).mid(SerialAddress, 2), QByteArray("A1"));
    QCOMPARE(Saved(2).mid(SerialAddress, 2), QByteArray("A2"));
    QVERIFY(Saved(3, 500).isEmpty());
    QVERIFY(Saved(4, 200).isEmpty());
    QVERIFY(messages->texts().isEmpty());
}

void TestWriteMany::aNumberWrittenIsNeverGivenAgain()
{
    StartRadio(1);
    StartRadio(2);
    ListRadios();
    MakeImage();
    TfWriteMany w(*document);
    w.show();
    const auto run = [&](const QString &summary) {
        Click(w, "btStart");
        QVERIFY(RunToEnd(w));
        QCOMPARE(w.Summary(), summary);
    };
    const auto serialOf = [&](int i) { return Saved(i).mid(SerialAddress, 6); };
    Check(w, 0, true);
    Check(w, 1, true);
    SetSerialStart(w, QStringLiteral("SN0001"));
    run(QStringLiteral("2 written, 0 failed"));
    QCOMPARE(serialOf(1), QByteArray("SN0001"));
    QCOMPARE(serialOf(2), QByteArray("SN0002"));

    // The next radio goes on cable 1, and its row is checked again: the next number.
    radios[0].reset();
    StartRadio(1);
    Check(w, 0, true);
    QCOMPARE(w.RowSerial(0), QStringLiteral("SN0003"));
    QCOMPARE(w.RowSerial(1), QStringLiteral("SN0002")); // what cable 2 holds, shown
    run(QStringLiteral("1 written, 0 failed"));
    QCOMPARE(serialOf(1), QByteArray("SN0003"));

    // The same start typed again goes on after the numbers given, on either cable.
    radios.clear();
    StartRadio(1);
    StartRadio(2);
    SetSerialStart(w, QStringLiteral("SN0001"));
    Check(w, 0, true);
    Check(w, 1, true);
    QCOMPARE(w.RowSerial(0), QStringLiteral("SN0004"));
    QCOMPARE(w.RowSerial(1), QStringLiteral("SN0005"));
    run(QStringLiteral("2 written, 0 failed"));
    QCOMPARE(serialOf(1), QByteArray("SN0004"));
    QCOMPARE(serialOf(2), QByteArray("SN0005"));
    // A start below them skips them too.
    SetSerialStart(w, QStringLiteral("SN0000"));
    Check(w, 0, true);
    Check(w, 1, true);
    QCOMPARE(w.RowSerial(0), QStringLiteral("SN0000"));
    QCOMPARE(w.RowSerial(1), QStringLiteral("SN0006"));
    QVERIFY(messages->texts().isEmpty());
}

void TestWriteMany::verifyRadio_data()
{
    QTest::addColumn<bool>("same");
    QTest::newRow("the radio holds the image") << true;
    QTest::newRow("a channel differs") << false;
}

void TestWriteMany::verifyRadio()
{
    QFETCH(bool, same);
    MakeImage();
    const TImageBytes image = document->Image();
    // The radio holds the image, written a minute earlier; or one channel's receive
    // frequency is different.
    TImageBytes radio = image;
    if (!same)
        radio[0x010] = 0x55;
    WriteStamp(radio, QStringLiteral("2024-05-17 13:44:00"));
    QVERIFY(!WriteImageFile(path(QStringLiteral("radio.dat")), radio).isEmpty());
    document->SetFileName(QStringLiteral("site.dat"));
    document->SetModified(true);
    StartRadio(1, {QStringLiteral("--image"), path(QStringLiteral("radio.dat"))});
    SetSessionPort(links.at(0));

    QString result;
    QStringList rows;
    OnModal<TfReadRadio>(
        [](TfReadRadio *d) { QTest::mouseClick(d->findChild<QPushButton *>("btnOk"), Qt::LeftButton); });
    QTimer::singleShot(0, [&] {
        OnModal<TfCompare>([&](TfCompare *c) {
            result = c->Result();
            for (const TImageDifference &d : c->Differences())
                rows.append(d.Line());
            c->accept();
        });
    });
    TfCompare::VerifyRadio(nullptr, *document);
    QCOMPARE(messages->texts(), QStringList{myLanguage->ReadOk});
    if (same) {
        QCOMPARE(result, QStringLiteral("The radio holds this image."));
        QVERIFY(rows.isEmpty());
    } else {
        QCOMPARE(result, QStringLiteral("The radio does not hold this image. Fields that differ: 1"));
        QCOMPARE(rows.size(), 1);
        QVERIFY2(rows.at(0).startsWith(QStringLiteral("channel 1 rx: ")), qPrintable(rows.at(0)));
    }
    // The current image and its modified flag never change.
    QVERIFY(document->Image() == image);
    QVERIFY(document->Modified());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestWriteMany test;
    return QTest::qExec(&test, argc, argv);
}
#include "gui/lang/MsgBox.h"
#include "tst_writemany.moc"
