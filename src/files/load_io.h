#pragma once

#include <QString>
#include <functional>

#include "files/loadfile.h"

struct AppContext;

// Saving and reading load configuration files from the windows.

// What a save came to: written; not tried (an empty name, or the user
// would not replace the file there); or failed, with its message shown.
enum class SaveStatus { saved, declined, failed };
struct SaveResult {
    SaveStatus status = SaveStatus::failed;
    explicit operator bool() const { return status == SaveStatus::saved; }
    bool failed() const { return status == SaveStatus::failed; }
};

// Writes the model to folder/name. Mode 1 (the Save dialog) asks before
// replacing a file and refuses an empty name; mode 2 (the quick save of the
// current file) never asks. A name without a three-letter extension gets
// ".lod", and name and folder are completed in place. The file is written
// whole or not at all: the old one stays when writing fails, with a
// message. On success the current file and the caption follow (mode 1) and
// the result is true.
SaveResult save_load(AppContext& ctx, QString& name, QString& folder, int mode);

// Reads folder/name as a file of the given version. Only a file that read
// well in full replaces the model (with its labels, caption, Units menu and
// drawing); anything else gives "File access error" and leaves everything as
// it was. A changed model is offered for saving first (see
// beam::may_discard_model); declining to go on leaves everything as it was
// without a message, and `go_on` is what a save made first from the Save
// dialog then carries out. True on success.
bool read_load(AppContext& ctx, const QString& folder, const QString& name, LoadFileVersion version,
               std::function<void()> go_on = nullptr);

// The name with ".lod" added unless it has an extension of three letters.
QString completed_name(const QString& name);
