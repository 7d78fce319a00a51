#pragma once

#include "lib/link/LinkSession.h"
#include "lib/model/ImageBytes.h"

#include <QString>

// Reads radio addresses 0x000 to 0x16F. The session keeps what it read to itself: once the
// whole memory is in, ImageRead hands the image over, and Image() holds it from then on. An
// interrupted read hands nothing over. Every completed read is kept as a backup.
class TReadSession : public TLinkSession
{
    Q_OBJECT

public:
    explicit TReadSession(std::unique_ptr<TLinkPort> port = {}, QObject *parent = nullptr);

    // What lies past the radio's memory (0x1A0 on) in the image read, and in its backup:
    // the image the read replaces, or the file the radio is compared with. Zero unless set.
    void SetBeyondRadio(const TImageBytes &base) { m_image = base; }
    // The image read: radio addresses 0x000 to 0x16F from the radio, zero up to 0x19F, and
    // the rest as set by SetBeyondRadio. Complete once ReadDone holds.
    const TImageBytes &Image() const { return m_image; }
    // The model code the radio reported.
    const QString &RadioModel() const { return m_radioModel; }
    // A read has completed and its image was handed over.
    bool ReadDone() const { return m_readDone; }
    // Bytes of radio memory received so far in this attempt.
    int StoreLen() const { return m_storeLen; }
    // Whether the first line error of this dialog would still restart the read quietly.
    bool RetryLeft() const { return m_retryLeft; }

    bool Show() override;
    // The Ok button: starts a read from the handshake.
    void Ok() override;

    void Close() override;
    bool TimerRunning() const override;

Q_SIGNALS:
    // The whole memory is in, and the user has been told so. Emitted before SessionEnded.
    void ImageRead(const TImageBytes &image);

protected:
    // A radio of a model of the catalogue is read; any other is refused.
    void IdentificationReply() override;
    // Acts on each acknowledge and data reply of the transfer.
    void TransferStep() override;
    void Complete() override;
    void ReplyTimedOut() override;
    void LineError() override;
    bool ClearsOnOpen() const override { return true; }

private:
    void Restart();

    // True after the program sent an acknowledge and waits for the radio's; false while
    // a data reply is awaited.
    bool m_awaitAck = false;
    // Bytes stored in m_store.
    int m_storeLen = 0;
    // The data replies in address order: byte N holds radio address N.
    std::array<uint8_t, RadioImageSize> m_store{};
    TImageBytes m_image{};
    QString m_radioModel;
    bool m_readDone = false;
    // The first line error of this dialog restarts the read once, without a message.
    bool m_retryLeft = true;
    // Runs the automatic restart.
    QTimer m_restartTimer;
};
