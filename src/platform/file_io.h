#pragma once

#include <QByteArray>
#include <QString>

// The one way the program writes a file, and the one way it reads one.
//
// Writing goes to a temporary file beside the target that replaces it only
// once every byte is known to be on disk. QSaveFile::commit() alone is not
// proof of that: Qt 6.4 reports success after the buffered write failed
// (a full disk, a file-size limit) and puts the short file in place. So
// every write and the flush are checked as well, and any failure cancels
// the save and leaves the old file as it was. There is no fallback to
// writing over the file in place, which would empty it first.
//
// Reading takes only ordinary files and never more than the caller's cap
// plus one byte, so a huge file, a device or a pipe costs no memory and
// never blocks.

// Writes `bytes` to `path`, whole or not at all. An existing folder, device
// or other non-ordinary file of that name is refused and left alone. On
// failure, false with the reason in `error` (when given).
bool save_file(const QString& path, const QByteArray& bytes, QString* error = nullptr);

enum class ReadStatus { ok, unreadable, too_large };

// Reads the whole of the ordinary file at `path` into `bytes` when it holds
// at most `cap` bytes. Anything else (missing, a folder or device, a read
// error, larger than the cap) leaves `bytes` empty.
ReadStatus read_file(const QString& path, qint64 cap, QByteArray& bytes);

// A string field of the system's text files runs to the next double quote,
// so a text holding one would read back cut short and shift every field
// after it: such a text is not stored.
bool storable_in_text_file(const QString& text);

// "Specified <what> contains a double quote ("), which cannot be stored."
QString unstorable_message(const QString& what);
