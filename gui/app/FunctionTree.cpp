/*
 * Builds the main window's tree from the editor registry and keeps its texts current. The
 * constructor makes the root and one group per entry with a TreeGroup, in TreeGroup order; Rebuild
 * sets their texts and makes the channel nodes anew. Each node stores its command under
 * CommandRole, and a double-click on the current node emits it, a channel node first setting the
 * document's current channel.
 */
#include "FunctionTree.h"

#include "gui/app/Artwork.h"
#include "gui/app/Editors.h"

#include <QTreeWidget>

namespace {

constexpr int CommandRole = Qt::UserRole;

} // namespace

TFunctionTree::TFunctionTree(QTreeWidget *tree, TRadioDocument &document)
    : QObject(tree), m_tree(tree), m_document(document)
{
    auto *root = new QTreeWidgetItem(tree);
    root->setIcon(0, ImageListGlyph(GlyphTreeRoot));
    // The map orders the groups by TreeGroup; of two entries with the same TreeGroup, only the
    // later one in command order gets a node.
    std::map<int, const TEditorEntry *> places;
    for (const TEditorEntry &entry : EditorEntries()) {
        if (entry.TreeGroup != TEditorEntry::Nowhere)
            places[entry.TreeGroup] = &entry;
    }
    for (const auto &[place, entry] : places) {
        auto *group = new QTreeWidgetItem(root);
        group->setData(0, CommandRole, int(entry->Command));
        group->setIcon(0, TreeNodeIcon());
        m_groups[entry->Command] = group;
        if (entry->ChannelNodes != CmdNone) {
            m_channels = group;
            m_channelCommand = entry->ChannelNodes;
        }
    }
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &TFunctionTree::DoubleClicked);
}

void TFunctionTree::Rebuild(const QString &title, const std::function<QString(TCommand)> &caption,
                            const QString &channelWord, int channelCount)
{
    // The root is the tree's first top-level item, as the constructor made it.
    m_tree->topLevelItem(0)->setText(0, title);
    for (const auto &[command, group] : m_groups)
        group->setText(0, caption(TCommand(command)));
    if (!m_channels)
        return;
    // Old channel nodes are taken out and deleted first, so a smaller channelCount leaves none
    // behind.
    qDeleteAll(m_channels->takeChildren());
    for (int n = 1; n <= channelCount; ++n) {
        auto *node = new QTreeWidgetItem(m_channels);
        node->setText(0, channelWord + u' ' + QString::number(n));
        node->setData(0, CommandRole, int(m_channelCommand));
        node->setIcon(0, TreeNodeIcon());
    }
}

void TFunctionTree::SelectChannel(int channel)
{
    // Channels are 1-based, so channel 3 is child 2; a channel with no node gets nullptr from
    // child and the selection stays.
    if (QTreeWidgetItem *node = m_channels ? m_channels->child(channel - 1) : nullptr)
        m_tree->setCurrentItem(node);
}

void TFunctionTree::DoubleClicked(QTreeWidgetItem *item)
{
    // A double-click acts only on the current item.
    if (!item || item != m_tree->currentItem())
        return;
    if (m_channels && item->parent() == m_channels)
        m_document.SetCurrentChannel(m_channels->indexOfChild(item) + 1);
    Q_EMIT CommandChosen(item->data(0, CommandRole).toInt());
}
