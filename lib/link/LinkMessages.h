#pragma once

// The sentences of the radio link: what a read or write session reports, what its backups
// say when they cannot be kept, and how a radio read back compares with its image. The
// link hands them up as messages; the window and the command-line tool show them.

#include "lib/lang/Language.h"
#include "lib/lang/Message.h"

namespace LinkText {

// A session's failures and its completion, as the language files have always named them.
inline constexpr const TMessageKey &ComError = LanguageKey::ComError;
inline constexpr const TMessageKey &ModError = LanguageKey::ModError;
inline constexpr const TMessageKey &PortError = LanguageKey::LPortError;
inline constexpr const TMessageKey &ReadOk = LanguageKey::ReadOk;
inline constexpr const TMessageKey &WriteOk = LanguageKey::WriteOk;
// The question a write asks about a radio of the other model of the same size.
inline constexpr const TMessageKey &OtherModel = LanguageKey::Modforce;

// Backups that cannot be kept: %1 the folder or file, %2 the system's reason.
inline constexpr TMessageKey BackupFolderFailed{"Link", "BackupFolderFailed",
                                                "Cannot create the folder %1 for the backups: %2"};
inline constexpr TMessageKey BackupFailed{"Link", "BackupFailed", "Cannot save the backup %1: %2"};

// A radio read back and compared with the image meant for it.
inline constexpr TMessageKey RadioHolds{"Link", "RadioHolds", "The radio holds the data of the file."};
inline constexpr TMessageKey AddressDiffers{"Link", "AddressDiffers", "%1 address differs."};
inline constexpr TMessageKey AddressesDiffer{"Link", "AddressesDiffer", "%1 addresses differ."};
inline constexpr TMessageKey NotReadBack{"Link", "NotReadBack", "The radio could not be read back."};

} // namespace LinkText
