#pragma once

#include "lib/model/RadioDocument.h"

#include "gui/app/Commands.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>

class QTreeWidget;
class QTreeWidgetItem;

// The main window's tree: the root, a group node for each registered editor window that
// has a place in the tree (Editors.cpp), and under the channel group a node per channel.
// A double-clicked node hands its command on; a channel node first makes its channel
// the current one.
class TFunctionTree : public QObject
{
    Q_OBJECT

public:
    TFunctionTree(QTreeWidget *tree, TRadioDocument &document);

    // Sets the texts (the root's title, each group's caption) and makes the channel
    // nodes afresh, captioned "<channelWord> <n>".
    void Rebuild(const QString &title, const std::function<QString(TCommand)> &caption,
                 const QString &channelWord, int channelCount);
    // Makes the node of a channel the current node.
    void SelectChannel(int channel);

Q_SIGNALS:
    void CommandChosen(int command);

private:
    void DoubleClicked(QTreeWidgetItem *item);

    QTreeWidget *m_tree;
    TRadioDocument &m_document;
    std::map<int, QTreeWidgetItem *> m_groups; // by command
    QTreeWidgetItem *m_channels = nullptr;
    TCommand m_channelCommand = CmdNone;
};
