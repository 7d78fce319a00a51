#pragma once

#include "lib/link/LinkSession.h"
#include "lib/model/ImageBytes.h"

class TMacType;

// Writes an image's addresses 0x000 to 0x16F into a radio. Before the blocks go out the
// radio's model is checked against the image's, and the session's copy of the image gets
// the stamp of this write; Stamped hands that copy over. The image it was given is never
// changed: the caller decides what the stamp changes on its side.
class TWriteSession : public TLinkSession
{
    Q_OBJECT

public:
    explicit TWriteSession(std::unique_ptr<TLinkPort> port = {}, QObject *parent = nullptr);

    enum class ModelAnswer { Refuse, Write, Ask };

    // Writes these bytes, meant for a radio of this model. The model/band block is the
    // caller's; the stamp of each write goes into the session's copy.
    void UseImage(const TImageBytes &image, const TMacType *model);
    // The bytes this session writes; after a write, with its stamp.
    const TImageBytes &Image() const { return m_image; }

    // Asked whether to write a radio of the other model of the same size ("The radio is
    // of another model. Write the data anyway?"); true writes it. The owner answers: the
    // window asks the user, the command-line tool answers from --force. Without an
    // answer the radio is not written.
    using TQuestion = std::function<bool(const TMessage &question)>;
    void SetOtherModelQuestion(TQuestion ask) { m_otherModelQuestion = std::move(ask); }

    // The Ok button: opens the port again when a line error closed it after the last
    // write, lets the caller hand in fresh bytes (WriteStarting) and starts a write.
    void Ok() override;

Q_SIGNALS:
    // A write is about to start from Ok: the moment to renew the image's model/band
    // block and give it again with UseImage.
    void WriteStarting();
    // The radio is about to get the image, stamped with this write; the blocks follow.
    void Stamped(const TImageBytes &image);

protected:
    // Writes to a radio of the image's model, asks for a related one, refuses others.
    void IdentificationReply() override;
    // Acts on each acknowledge of the transfer.
    void TransferStep() override;
    void Complete() override;
    // Replies that come in while the user is asked whether to write wait for the answer.
    bool RepliesOnHold() const override { return m_asking; }
    void ReplyTimedOut() override;
    void LineError() override;

private:
    // Starts a write from the handshake.
    void StartWrite();
    // What to do with the radio that answered: its model against the image's.
    ModelAnswer CheckModel() const;
    void BeginTransfer();

    bool m_asking = false;
    TQuestion m_otherModelQuestion;
    TImageBytes m_image{};
    const TMacType *m_model = nullptr;
};
