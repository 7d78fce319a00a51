#pragma once

#include "link/LinkSession.h"
#include "model/ImageEdit.h"

#include <QString>

// Reads radio addresses 0x000 to 0x16F into the radio image. Nothing reaches the image
// before the whole memory is in: an interrupted read leaves it as it was.
class TReadSession : public TLinkSession
{
    Q_OBJECT

public:
    explicit TReadSession(std::unique_ptr<TLinkPort> port = {}, QObject *parent = nullptr);

    // True after the program sent an acknowledge and waits for the radio's; false while
    // a data reply is awaited.
    bool AwaitAck = false;
    // Bytes stored in ReadStore.
    int StoreLen = 0;
    // The data replies in address order: byte N holds radio address N.
    std::array<uint8_t, RadioImageSize> ReadStore{};
    // The model code the radio reported.
    QString RadioModel;
    // A read has completed and reached the image.
    bool ReadDone = false;
    // The first line error of this dialog restarts the read once, without a message.
    bool RetryLeft = true;

    // Runs the automatic restart.
    QTimer ReTime;

    // Reads into this document: once the whole memory is in, it replaces the document's
    // image and model and sets its modified flag.
    void ReadInto(TRadioDocument &document) { m_document = &document; }
    // Reads into an image of its own, which starts as base: the session's image, its
    // model and its modified flag stay as they are (a comparison with the radio).
    void ReadApart(const TImageBytes &base);
    // What the radio holds, after a read apart has completed.
    const TImageBytes &ApartImage() const { return m_apart; }

    bool Show() override;
    // The Ok button: starts a read from the handshake.
    void Ok() override;
    // Takes the read memory into the document's image and makes its band and model current.
    void CopyToImage();

    void Close() override;
    bool TimerRunning() const override;

protected:
    // A radio of a model of the catalogue is read; any other is refused.
    void IdentificationReply() override;
    // Acts on each acknowledge and data reply of the transfer.
    void TransferStep() override;
    void Complete() override;
    void TryTimeExpired() override;
    void LineError() override;
    bool ClearsOnOpen() const override { return true; }

private:
    bool m_readApart = false;
    TRadioDocument *m_document = nullptr;
    TImageBytes m_apart{};
    void Restart();
};
