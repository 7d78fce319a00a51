#pragma once

#include "link/LinkSession.h"
#include "model/ImageEdit.h"

class TMacType;

// Writes the radio image's addresses 0x000 to 0x16F into a radio. Before the blocks go
// out the radio's model is checked against the image's, and the image gets the model/band
// block and the stamp of this write. The modified flag is left alone.
class TWriteSession : public TLinkSession
{
    Q_OBJECT

public:
    explicit TWriteSession(std::unique_ptr<TLinkPort> port = {}, QObject *parent = nullptr);

    enum class ModelAnswer { Refuse, Write, Ask };

    // Writes the document's image, renewing its model/band block and stamp (an edit that
    // undo does not take back).
    void UseDocument(TRadioDocument &document) { m_document = &document; }
    // Writes these bytes, meant for a radio of this model, in place of the session's
    // image, which then stays as it is: one radio's copy in a write to several. The
    // model/band block is the caller's; the stamp of this write goes into the copy.
    void UseImage(const TImageBytes &image, const TMacType *model);
    // The bytes this session writes.
    const TImageBytes &Image() const { return m_own || !m_document ? m_image : m_document->Image(); }

    // The Ok button: opens the port again when a line error closed it after the last
    // write, rewrites the model/band block and starts a write.
    void Ok() override;
    // Starts a write from the handshake.
    void StartWrite();
    // What to do with the radio that answered: its model against the image's.
    ModelAnswer CheckModel() const;

protected:
    // Writes to a radio of the image's model, asks for a related one, refuses others.
    void IdentificationReply() override;
    // Acts on each acknowledge of the transfer.
    void TransferStep() override;
    void Complete() override;
    // Replies that come in while the user is asked whether to write wait for the answer.
    bool RepliesOnHold() const override { return m_asking; }
    void TryTimeExpired() override;
    void LineError() override;

private:
    void BeginTransfer();

    bool m_asking = false;
    bool m_own = false;
    TImageBytes m_image{};
    const TMacType *m_model = nullptr;
    TRadioDocument *m_document = nullptr;
};
