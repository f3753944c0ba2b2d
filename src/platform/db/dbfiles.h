#pragma once
// Copies of whole database files. SQLite keeps a crash journal (or a write-ahead log) beside a
// database under the file's name; left there when the file is replaced, it would be played into
// the new file at its first read. Every copy onto a database's name deals with it first.
#include "platform/files/filecopy.h"

#include <QString>

namespace vorn::db {

// Rolls a crash journal or write-ahead log beside path back into the file (SQLite does so at
// the first read) and removes what is left of it. Empty when done; otherwise the Danish reason,
// and nothing was removed. Never call it with a connection open on path.
QString settleDatabaseFile(const QString &path);

// A crash journal or write-ahead log lies beside the file: SQLite would play it into the file
// (or read it with the file) at the first read.
bool journalBeside(const QString &path);

// Copies the database at path to the new file target, with the crash journal or write-ahead log
// beside it beside the copy: settled, the copy is the file as SQLite would read it.
files::CopyResult copyWithJournal(const QString &path, const QString &target);

// Why a database file is shorter than its own header says, or is not made of whole pages (a copy
// or a download cut off: SQLite would read the missing end of the last page as zeros and call
// the file sound). Empty when the size fits; a file that does not begin as an SQLite database,
// or an empty one, is not judged here. Only the first 100 bytes are read. Settle the file first:
// until its crash journal is rolled back, a file may have another size.
QString fileSizeProblem(const QString &path);

// files::copyOverwrite / copyNoOverwrite onto a settled target.
files::CopyResult copyDatabaseOver(const QString &source, const QString &target);
files::CopyResult copyDatabaseNew(const QString &source, const QString &target);

} // namespace vorn::db
