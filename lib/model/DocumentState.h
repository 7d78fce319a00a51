#pragma once

#include <QObject>

// The state of the open document beside its bytes: whether it has unsaved changes and
// which channel the windows are on. This object is their one owner: every change goes
// through its setters, and each setter signals only when the value really changes, so a
// window that shows the state listens once instead of being told by whoever changed it.
class TDocumentState : public QObject
{
    Q_OBJECT

public:
    static TDocumentState *Instance();

    bool Modified() const { return m_modified; }
    void SetModified(bool modified);

    // The current channel, from 1.
    int CurrentChannel() const { return m_channel; }
    // source is the window that chose the channel (it already shows it), or nullptr.
    void SetCurrentChannel(int channel, QObject *source = nullptr);

Q_SIGNALS:
    void ModifiedChanged(bool modified);
    void CurrentChannelChanged(int channel, QObject *source);

private:
    bool m_modified = false;
    int m_channel = 1;
};

// Shorthands for the one instance.
inline bool IsModified()
{
    return TDocumentState::Instance()->Modified();
}
inline void SetModified(bool modified)
{
    TDocumentState::Instance()->SetModified(modified);
}
inline int CurrentChannel()
{
    return TDocumentState::Instance()->CurrentChannel();
}
inline void SetCurrentChannel(int channel, QObject *source = nullptr)
{
    TDocumentState::Instance()->SetCurrentChannel(channel, source);
}
