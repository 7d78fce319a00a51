#pragma once

#include "lib/lang/Message.h"
#include "lib/model/RadioDocument.h"

#include <QString>

#include <functional>

// The life of a document's file: asking about unsaved changes, saving (atomically,
// through WriteDataFile), a fresh image and opening a file. The window that shows the
// document listens to its signals and shows the messages these functions return; recent
// files, a dropped file and the command line call OpenDocument.

enum class TSaveResult { Saved, Cancelled };
// Asks the user for a file name to save under; empty when the user cancels.
using TNameAsker = std::function<QString()>;
// Asks the user whether to save the changes ("Save the changes?"): true for Yes.
using TSaveQuestion = std::function<bool()>;

// Saves to the document's file, or asks for one when there is none. Saved or Cancelled,
// or why the save failed.
TResult<TSaveResult> SaveDocument(TRadioDocument &document, const TNameAsker &askName);
// Forgets the document's file, then saves as SaveDocument does.
TResult<TSaveResult> SaveDocumentAs(TRadioDocument &document, const TNameAsker &askName);
// Before the image is replaced: when it has unsaved changes, asks whether to save them
// and saves on Yes. Returns why when the save the user asked for failed; the command
// then stops, keeping the changes.
TStatus OfferToSave(TRadioDocument &document, const TSaveQuestion &askSave, const TNameAsker &askName);

// A fresh image for a model and band: NewImage's bytes with the settings defaults.
TImageBytes FreshImage(const TModelInfo &model);
// Gives the document a fresh image for its model and band, with no file.
void NewDocument(TRadioDocument &document);
// Opens a data file into the document. On failure returns why; on a wrong model the file
// name is forgotten, on any other failure everything stays as it was.
TStatus OpenDocument(TRadioDocument &document, const QString &path);
