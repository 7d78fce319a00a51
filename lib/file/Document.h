#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The open document's lifecycle: which file holds it, when to ask about unsaved changes,
// and saving it (atomically, through WriteDataFile). The window that shows the document
// listens to the signals; recent files, a dropped file and the command line call Open.
class TDocument : public QObject
{
    Q_OBJECT

public:
    enum class SaveResult { Saved, Cancelled, Failed };
    // Asks the user for a file name to save under; empty when the user cancels.
    using TNameAsker = std::function<QString()>;

    static TDocument *Instance();

    // The path of the current data file; empty when the image has no file.
    QString FileName() const { return m_fileName; }

    // Saves to the current file, or asks for one when there is none.
    SaveResult Save(const TNameAsker &askName);
    // Forgets the current file, then saves as Save does.
    SaveResult SaveAs(const TNameAsker &askName);
    // Before the image is replaced: when it has unsaved changes, asks whether to save
    // them and saves on Yes. Returns false when the save the user asked for failed; the
    // command then stops, keeping the changes.
    bool OfferToSave(const TNameAsker &askName);

    // A fresh image for the current model and band, with no file.
    void New();
    // Opens a data file. On a wrong model the file name is forgotten; on any other
    // failure the reason was shown and everything stays as it was.
    void Open(const QString &path);
    // The image now holds something else (a read, a model change): it has no file, and
    // the modified flag is set as told.
    void Replaced(const QString &fileName, bool modified);

Q_SIGNALS:
    // The image was replaced: every view reloads and the undo history starts again.
    void ImageReplaced(bool modified);
    // The image was saved as it is now.
    void Saved();
    void FileNameChanged(const QString &fileName);

private:
    void SetFileName(const QString &fileName);

    QString m_fileName;
};
