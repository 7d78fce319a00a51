// Write sessions with the real serial port against the simulated radio on a
// pseudo-terminal, at full speed.

#include "LinkTestSupport.h"

#include "lib/link/DocumentLink.h"
#include "lib/link/WriteSession.h"
#include "lib/model/ImageEdit.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioImage.h"

#include <QDir>
#include <QFile>

#include <atomic>

namespace {

const QString comError = QStringLiteral("Please check all connections and the communication port settings.");

// A UHF image whose channel bytes show their address, with the model/band block and the
// stamp cleared so that their rewriting shows.
void PrepareImage(TRadioDocument &document)
{
    FreshDocument(document, 0xF4); // 450 - 470MHz
    {
        const TImageReplacement whole(document);
        TImageBytes &image = document.Bytes();
        for (int a = 0x010; a < 0x110; ++a)
            image[size_t(a)] = uint8_t(a * 3);
        for (int a = 0x140; a < 0x148; ++a)
            image[size_t(a)] = 0;
        for (int a = 0x160; a < 0x170; ++a)
            image[size_t(a)] = 0;
    }
    document.SetModified(true);
}

QByteArray Stamp(int year, int month, int day, int hour, int minute, int second)
{
    return Bytes({year & 0xFF, year >> 8, month, day, hour, minute, second});
}

// A write of the document.
struct WriteRun
{
    explicit WriteRun(TRadioDocument &document)
    {
        WriteFromDocument(session, document);
        ShowMessages(session);
    }

    TWriteSession session;
    QSignalSpy ended{&session, &TLinkSession::SessionEnded};
    QSignalSpy closes{&session, &TLinkSession::CloseRequested};
};

} // namespace

class TestLinkWrite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void completeWriteAndWriteAgain();
    void otherModel_data();
    void otherModel();
    void failures_data();
    void failures();
    void lineError();
    void cablePulledAfterCompletion();
};

void TestLinkWrite::completeWriteAndWriteAgain()
{
    LinkScratch scratch;
    SimRadio sim(scratch);
    QVERIFY(sim.start());
    PrepareImage(scratch.document);

    WriteRun run(scratch.document);
    QVERIFY(run.session.Show());
    run.session.Ok();
    QVERIFY(WaitForCount(run.ended, 1, 5000));
    QCOMPARE(run.ended.at(0).at(0).toBool(), true);
    QCOMPARE(scratch.messages.texts(), QStringList{QStringLiteral("Writing completed.")});

    // The model/band block and the stamp were rewritten before the blocks went out.
    const QByteArray image = ImageBytes(scratch.document);
    QCOMPARE(image.mid(0x140, 8), Bytes({0x50, '6', '1', '0', '5', 0xF4, 0x00, 0x00}));
    QCOMPARE(image.mid(0x160, 7), Stamp(2024, 5, 17, 13, 45, 9));
    QTRY_COMPARE_WITH_TIMEOUT(sim.radio.SessionsEnded(), 1, 1000);
    QCOMPARE(sim.radio.Received(), WriteWire(image, 46, true));
    QCOMPARE(sim.radio.Memory().left(RadioExchangeSize), image.left(RadioExchangeSize));
    QCOMPARE(sim.radio.Memory().mid(RadioExchangeSize), QByteArray(0x40, char(0xFF)));
    QVERIFY(scratch.document.Modified()); // a write leaves the modified flag alone
    QCOMPARE(QList<int>(scratch.pauses.pauses.mid(0, 10)), (QList<int>{50, 450, 50, 2, 2, 2, 2, 2, 2, 5}));

    // The dialog stays ready for a further radio.
    QVERIFY(run.session.OkEnabled());
    QCOMPARE(run.session.Progress(), 0);
    QVERIFY(!run.session.TimerRunning());
    QCOMPARE(run.closes.count(), 0);

    // The image about to be written was kept as a backup.
    QFile backup(QDir(BackupFolder()).filePath(QStringLiteral("write-20240517-134509.dat")));
    QVERIFY(backup.open(QIODevice::ReadOnly));
    QCOMPARE(backup.readAll().mid(16), image);

    // Ok writes again, with a fresh stamp.
    SetClock([] { return QDateTime(QDate(2024, 6, 1), QTime(8, 0, 0)); });
    sim.radio.ClearReceived();
    run.session.Ok();
    QVERIFY(WaitForCount(run.ended, 2, 5000));
    QCOMPARE(run.ended.at(1).at(0).toBool(), true);
    QCOMPARE(ImageBytes(scratch.document).mid(0x160, 7), Stamp(2024, 6, 1, 8, 0, 0));
    QCOMPARE(sim.radio.Memory().mid(0x160, 7), Stamp(2024, 6, 1, 8, 0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(sim.radio.SessionsEnded(), 2, 1000);
    QCOMPARE(sim.radio.Received(), WriteWire(ImageBytes(scratch.document), 46, true));
    QCOMPARE(scratch.messages.texts().size(), 2);
    // The program's clock stamps the image only; the backup keeps the system's time.
    QVERIFY(QFile::exists(QDir(BackupFolder()).filePath(QStringLiteral("write-20240517-134509-2.dat"))));
}

void TestLinkWrite::otherModel_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes writes") << int(MsgYes);
    QTest::newRow("No sends nothing more") << int(MsgNo);
}

void TestLinkWrite::otherModel()
{
    QFETCH(int, answer);
    LinkScratch scratch;
    scratch.messages.answers.push_back(answer);
    SimRadio sim(scratch);
    sim.radio.SetModelCode("5105"); // a VHF radio for a UHF image
    QVERIFY(sim.start());
    PrepareImage(scratch.document);

    WriteRun run(scratch.document);
    QVERIFY(run.session.Show());
    run.session.Ok();
    QVERIFY(WaitForCount(run.ended, 1, 5000));
    QCOMPARE(scratch.messages.messages.first().text,
             QStringLiteral("The radio is of another model. Write the data anyway?"));
    QCOMPARE(scratch.messages.messages.first().kind, int(MsgQuestion));
    if (answer == MsgYes) {
        QCOMPARE(run.ended.at(0).at(0).toBool(), true);
        QCOMPARE(scratch.messages.texts().last(), QStringLiteral("Writing completed."));
        QTRY_COMPARE_WITH_TIMEOUT(sim.radio.SessionsEnded(), 1, 1000);
        QCOMPARE(sim.radio.Memory().left(RadioExchangeSize),
                 ImageBytes(scratch.document).left(RadioExchangeSize));
        return;
    }
    QCOMPARE(run.ended.at(0).at(0).toBool(), false);
    QVERIFY(!run.session.TimerRunning());
    // No block and no end byte; the dialog stays open with Ok disabled.
    QCOMPARE(sim.radio.Received(), QByteArrayLiteral("PROGRAM") + Bytes({0x02}));
    QCOMPARE(scratch.messages.texts().size(), 1);
    QCOMPARE(run.closes.count(), 0);
    QVERIFY(!run.session.OkEnabled());
    // The model/band block was rewritten at the start; the stamp was not.
    QCOMPARE(ImageBytes(scratch.document).mid(0x140, 2), Bytes({0x50, '6'}));
    QCOMPARE(ImageBytes(scratch.document).mid(0x160, 7), QByteArray(7, '\0'));
}

void TestLinkWrite::failures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("radioCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("okEnabled");
    QTest::addColumn<int>("blocksSent");
    QTest::addColumn<bool>("endSent");

    QTest::newRow("no identification reply")
        << QStringLiteral("no-ident") << QByteArray("6105")
        << comError + QStringLiteral(
                          "\nThe radio did not answer: it may be off, or the plug is not pushed fully home.")
        << false << -1 << false;
    QTest::newRow("model code not in the catalogue")
        << QStringLiteral("unknown-model") << QByteArray("6105") << QStringLiteral("The model type is wrong.")
        << false << -1 << true;
    QTest::newRow("model with another channel count")
        << QString() << QByteArray("7105") << QStringLiteral("The model type is wrong.") << false << -1
        << true;
    // The blocks before it were sent and acknowledged.
    QTest::newRow("no acknowledge for block 7")
        << QStringLiteral("no-ack@7") << QByteArray("6105") << comError << true << 8 << false;
}

void TestLinkWrite::failures()
{
    QFETCH(QString, fault);
    QFETCH(QByteArray, radioCode);
    QFETCH(QString, message);
    QFETCH(bool, okEnabled);
    QFETCH(int, blocksSent);
    QFETCH(bool, endSent);

    LinkScratch scratch;
    auto eight = std::make_unique<TMacType>(QStringLiteral("7105"), 8, QStringLiteral("Eight channels"));
    eight->AddBand(QStringLiteral(" 27 -  72MHz"));
    myMacList->Add(std::move(eight));
    SimRadio sim(scratch);
    if (!fault.isEmpty()) {
        TRadioSim::Fault f;
        QVERIFY(TRadioSim::ParseFault(fault, &f, nullptr));
        sim.radio.AddFault(f);
    }
    sim.radio.SetModelCode(radioCode);
    QVERIFY(sim.start());
    PrepareImage(scratch.document);

    WriteRun run(scratch.document);
    QVERIFY(run.session.Show());
    run.session.Ok();
    QVERIFY(WaitForCount(run.ended, 1, 5000));
    QCOMPARE(run.ended.at(0).at(0).toBool(), false);
    QVERIFY(WaitForCount(run.closes, 1, 1000));
    QVERIFY(!run.session.TimerRunning());
    QCOMPARE(scratch.messages.texts(), QStringList{message});
    QCOMPARE(run.session.OkEnabled(), okEnabled);
    QByteArray wire = QByteArrayLiteral("PROGRAM") + Bytes({0x02});
    if (blocksSent >= 0)
        wire = WriteWire(ImageBytes(scratch.document), blocksSent, false);
    if (endSent)
        wire += Bytes({0x45});
    // The radio may take the last byte a moment after the message.
    QTRY_COMPARE_WITH_TIMEOUT(sim.radio.Received(), wire, 1000);
}

void TestLinkWrite::lineError()
{
    LinkScratch scratch;
    SimRadio sim(scratch);
    sim.radio.AddFault({TRadioSim::FaultKind::Hangup, 4});
    QVERIFY(sim.start());
    PrepareImage(scratch.document);

    WriteRun run(scratch.document);
    QVERIFY(run.session.Show());
    run.session.Ok();
    QVERIFY(WaitForCount(run.ended, 1, 5000));
    // The radio hung up and its port went away, as when the cable is pulled out.
    QCOMPARE(
        scratch.messages.texts(),
        QStringList{QStringLiteral("The port %1 went away during the transfer: the cable was pulled out. "
                                   "Plug it in again and start over.")
                        .arg(sim.link)});
    // No restart and no close: the dialog stays with Ok disabled, and no timer is left to
    // bring a second message.
    QVERIFY(!run.session.TimerRunning());
    QCOMPARE(run.closes.count(), 0);
    QVERIFY(!run.session.OkEnabled());
    QCOMPARE(sim.radio.Hangups(), 1);
    QVERIFY(scratch.document.Modified());
}

void TestLinkWrite::cablePulledAfterCompletion()
{
    LinkScratch scratch;
    SimRadio sim(scratch);
    sim.radio.AddFault({TRadioSim::FaultKind::Hangup, 46}); // just after the end byte
    sim.radio.SetFaultSessions(1);
    std::atomic<bool> pluggedIn{false};
    sim.radio.OnNewTerminal = [&](const QString &) { pluggedIn = true; };
    QVERIFY(sim.start());
    PrepareImage(scratch.document);

    WriteRun run(scratch.document);
    QVERIFY(run.session.Show());
    QSignalSpy lineErrors(run.session.Port(), &TLinkPort::LineError);
    run.session.Ok();
    QVERIFY(WaitForCount(run.ended, 1, 5000));
    QVERIFY(WaitForCount(lineErrors, 1, 2000));
    // The radio has the image: the pulled cable is not reported.
    QCOMPARE(scratch.messages.texts(), QStringList{QStringLiteral("Writing completed.")});
    QVERIFY(!run.session.TimerRunning());
    QVERIFY(run.session.OkEnabled());
    QVERIFY(!run.session.Port()->IsOpen());
    QCOMPARE(sim.radio.Memory().left(RadioExchangeSize),
             ImageBytes(scratch.document).left(RadioExchangeSize));

    // With the cable back in, Ok opens the port again and writes the next radio.
    QTRY_VERIFY_WITH_TIMEOUT(pluggedIn, 2000);
    sim.radio.ClearReceived();
    run.session.Ok();
    QVERIFY(WaitForCount(run.ended, 2, 5000));
    QCOMPARE(run.ended.at(1).at(0).toBool(), true);
    QCOMPARE(scratch.messages.texts(),
             (QStringList{QStringLiteral("Writing completed."), QStringLiteral("Writing completed.")}));
    QTRY_COMPARE_WITH_TIMEOUT(sim.radio.SessionsEnded(), 2, 1000);
    QCOMPARE(sim.radio.Received(), WriteWire(ImageBytes(scratch.document), 46, true));
}

QTEST_GUILESS_MAIN(TestLinkWrite)
#include "gui/lang/MsgBox.h"
#include "tst_linkwrite.moc"
