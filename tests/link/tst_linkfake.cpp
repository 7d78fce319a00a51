// What a pseudo-terminal cannot show reliably, with a port in memory: a reply split over
// several data events, more than 49 bytes, an output queue that never empties, a port
// that fails when a session starts, a pulled cable that stays out.

#include "LinkTestSupport.h"

#include "lib/link/DocumentLink.h"
#include "lib/link/ReadSession.h"
#include "lib/link/WriteSession.h"
#include "lib/model/MacType.h"
#include "lib/model/RadioImage.h"

#include <memory>
#include <type_traits>

namespace {

const QString comError = QStringLiteral("Please check all connections and the communication port settings.");

QByteArray IdentReply(const QByteArray &code = "6105")
{
    return Bytes({0x02}) + code + QByteArray(11, '\0');
}

template <class Session> struct FakeRun
{
    // A session that reads into or writes from the document.
    explicit FakeRun(TRadioDocument &document)
    {
        auto owned = std::make_unique<FakePort>();
        port = owned.get();
        session = std::make_unique<Session>(std::move(owned));
        if constexpr (std::is_same_v<Session, TReadSession>)
            ReadIntoDocument(*session, document);
        else
            WriteFromDocument(*session, document);
        ShowMessages(*session);
        ended = std::make_unique<QSignalSpy>(session.get(), &TLinkSession::SessionEnded);
        closes = std::make_unique<QSignalSpy>(session.get(), &TLinkSession::CloseRequested);
    }

    // Shows the dialog, presses Ok and answers up to the start of the transfer.
    void startTransfer()
    {
        QVERIFY(session->Show());
        session->Ok();
        port->Feed(Bytes({0x06}));
        port->Feed(IdentReply());
        port->Feed(Bytes({0x06}));
    }

    FakePort *port = nullptr;
    std::unique_ptr<Session> session;
    std::unique_ptr<QSignalSpy> ended;
    std::unique_ptr<QSignalSpy> closes;
};

void UhfImage(TRadioDocument &document)
{
    FreshDocument(document, 0xF4);
}

} // namespace

class TestLinkFake : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitReplyHandledOnce();
    void moreThan49BytesEndsTheWait();
    void drainWaitBound_data();
    void drainWaitBound();
    void failureWhileStarting_data();
    void failureWhileStarting();
    void cancelLeavesImageAlone();
    void restartAfterLineError_data();
    void restartAfterLineError();
    void okAfterCablePulledPastWrite();
};

void TestLinkFake::splitReplyHandledOnce()
{
    LinkScratch scratch;
    FakeRun<TReadSession> run(scratch.document);
    QVERIFY(run.session->Show());
    run.session->Ok();
    QCOMPARE(run.port->written, QByteArrayLiteral("PROGRAM"));
    run.port->Feed(Bytes({0x06}));
    run.port->written.clear();

    const QByteArray ident = IdentReply();
    run.port->Feed(ident.left(3));
    run.port->Feed(ident.mid(3, 7));
    QCOMPARE(run.port->written, QByteArray()); // nothing until the last byte is in
    run.port->Feed(ident.mid(10));
    QCOMPARE(run.port->written, Bytes({0x06}));
    QCOMPARE(run.session->Step(), TLinkStep::Transfer);
}

void TestLinkFake::moreThan49BytesEndsTheWait()
{
    LinkScratch scratch;
    FakeRun<TReadSession> run(scratch.document);
    run.startTransfer();
    QCOMPARE(run.port->written.right(4), Bytes({0x52, 0x00, 0x00, 0x08}));
    run.port->written.clear();

    // Ten bytes are not yet a data reply; 45 more make 55, of which 49 are kept, and the
    // reply handler is not run on an overfull buffer.
    run.port->Feed(QByteArray(10, char(0x11)));
    run.port->Feed(QByteArray(45, char(0x22)));
    QCOMPARE(run.session->ReceivedCount(), 49);
    QCOMPARE(run.port->written, QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(scratch.messages.texts(), QStringList{comError}, 2000);
    QVERIFY(WaitForCount(*run.closes, 1, 1000));
}

void TestLinkFake::drainWaitBound_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<int>("pauses");
    QTest::newRow("read: 51 pauses of 20 ms") << false << 20 << 51;
    QTest::newRow("write: 101 pauses of 50 ms") << true << 50 << 101;
}

void TestLinkFake::drainWaitBound()
{
    QFETCH(bool, write);
    QFETCH(int, pauseMs);
    QFETCH(int, pauses);
    LinkScratch scratch;
    UhfImage(scratch.document);
    FakeRun<TReadSession> read(scratch.document);
    FakeRun<TWriteSession> writeRun(scratch.document);
    TLinkSession *session = write ? static_cast<TLinkSession *>(writeRun.session.get()) : read.session.get();
    FakePort *port = write ? writeRun.port : read.port;

    QVERIFY(write ? writeRun.session->Show() : read.session->Show());
    scratch.pauses.pauses.clear();
    port->stuckOutput = true;
    if (write)
        writeRun.session->Ok();
    else
        read.session->Ok();
    // The handshake goes out without a drain wait; the identification request waits for
    // an output queue that never empties, but only so long.
    QCOMPARE(scratch.pauses.pauses, (QList<int>{450, 50, 2, 2, 2, 2, 2, 2}));
    scratch.pauses.pauses.clear();
    port->Feed(Bytes({0x06}));
    QCOMPARE(port->written.right(1), Bytes({0x02}));
    QCOMPARE(scratch.pauses.pauses, QList<int>{5} + QList<int>(pauses, pauseMs));
    QCOMPARE(session->Step(), TLinkStep::Identification);
}

void TestLinkFake::failureWhileStarting_data()
{
    QTest::addColumn<bool>("write");
    QTest::newRow("read") << false;
    QTest::newRow("write") << true;
}

void TestLinkFake::failureWhileStarting()
{
    QFETCH(bool, write);
    LinkScratch scratch;
    UhfImage(scratch.document);
    FakeRun<TReadSession> read(scratch.document);
    FakeRun<TWriteSession> writeRun(scratch.document);
    if (write)
        QVERIFY(writeRun.session->Show());
    else
        QVERIFY(read.session->Show());
    FakePort *port = write ? writeRun.port : read.port;
    port->failClear = true;
    if (write)
        writeRun.session->Ok();
    else
        read.session->Ok();

    QCOMPARE(scratch.messages.texts(),
             QStringList{QStringLiteral("Cannot open the communication port.\nInput/output error")});
    QCOMPARE(port->written, QByteArray());
    // The dialog stays open. The read has disabled its Ok button by then; the write fails
    // before it gets that far.
    QVERIFY(
        !(write ? static_cast<TLinkSession *>(writeRun.session.get()) : read.session.get())->TimerRunning());
    QCOMPARE((write ? writeRun.closes : read.closes)->count(), 0);
    QCOMPARE(write ? writeRun.session->OkEnabled() : read.session->OkEnabled(), write);
}

void TestLinkFake::cancelLeavesImageAlone()
{
    LinkScratch scratch;
    UhfImage(scratch.document);
    scratch.document.SetModified(false);
    const QByteArray before = ImageBytes(scratch.document);
    FakeRun<TReadSession> run(scratch.document);
    run.startTransfer();
    for (int block = 0; block < 3; ++block) {
        run.port->Feed(Bytes({0x57, 0x00, block * 8, 0x08}) + QByteArray(8, char(0x33)));
        run.port->Feed(Bytes({0x06}));
    }
    QCOMPARE(run.session->StoreLen(), 24);

    run.session->Close(); // Cancel
    QVERIFY(!run.port->open);
    QVERIFY(!run.session->TimerRunning());
    QCOMPARE(scratch.messages.texts(), QStringList());
    QCOMPARE(ImageBytes(scratch.document), before);
    QVERIFY(!scratch.document.Modified());
    QVERIFY(!run.session->ReadDone());
    QCOMPARE(run.port->written.right(4), Bytes({0x52, 0x00, 0x18, 0x08})); // no end byte
}

void TestLinkFake::restartAfterLineError_data()
{
    QTest::addColumn<bool>("cableBack");
    QTest::newRow("the port opens again: the read starts over") << true;
    QTest::newRow("the port stays gone: ComError") << false;
}

void TestLinkFake::restartAfterLineError()
{
    QFETCH(bool, cableBack);
    LinkScratch scratch;
    FakeRun<TReadSession> run(scratch.document);
    run.startTransfer();
    run.port->failOpen = !cableBack;
    run.port->written.clear();
    run.port->Fail();
    QVERIFY(!run.port->open);
    QCOMPARE(run.session->Step(), TLinkStep::Idle);

    if (cableBack) {
        QTRY_COMPARE_WITH_TIMEOUT(run.port->written, QByteArrayLiteral("PROGRAM"), 2000);
        QCOMPARE(run.port->opens, 2);
        QCOMPARE(run.session->Step(), TLinkStep::Handshake);
        QCOMPARE(scratch.messages.texts(), QStringList());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(scratch.messages.texts(), QStringList{comError}, 2000);
    QVERIFY(WaitForCount(*run.closes, 1, 1000));
    QCOMPARE(run.port->written, QByteArray());
}

void TestLinkFake::okAfterCablePulledPastWrite()
{
    LinkScratch scratch;
    UhfImage(scratch.document);
    FakeRun<TWriteSession> run(scratch.document);
    run.startTransfer();
    for (int block = 0; block < 46; ++block)
        run.port->Feed(Bytes({0x06}));
    QCOMPARE(scratch.messages.texts(), QStringList{QStringLiteral("Writing completed.")});

    // The cable comes out after the write: nothing failed, nothing is shown.
    run.port->Fail();
    QCOMPARE(scratch.messages.texts().size(), 1);
    QVERIFY(!run.session->TimerRunning());
    QVERIFY(run.session->OkEnabled());

    // Ok with the cable still out says that the port cannot be opened, and stays ready.
    run.port->failOpen = true;
    run.port->written.clear();
    run.session->Ok();
    QCOMPARE(scratch.messages.texts().last(),
             QStringLiteral("Cannot open the communication port.\nNo such device."));
    QCOMPARE(run.port->written, QByteArray());
    QVERIFY(run.session->OkEnabled());

    // With the cable back, Ok opens the port and writes.
    run.port->failOpen = false;
    run.session->Ok();
    QCOMPARE(run.port->opens, 3);
    QCOMPARE(run.port->written, QByteArrayLiteral("PROGRAM"));
}

QTEST_GUILESS_MAIN(TestLinkFake)
#include "tst_linkfake.moc"
