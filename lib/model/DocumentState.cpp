/*
 * One state object, made on first use; each setter returns early on an unchanged value, so its
 * signal fires only on real changes.
 */
#include "DocumentState.h"

TDocumentState *TDocumentState::Instance()
{
    static TDocumentState state;
    return &state;
}

void TDocumentState::SetModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    Q_EMIT ModifiedChanged(modified);
}

void TDocumentState::SetCurrentChannel(int channel, QObject *source)
{
    if (m_channel == channel)
        return;
    m_channel = channel;
    Q_EMIT CurrentChannelChanged(channel, source);
}
