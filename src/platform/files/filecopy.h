#pragma once
// Copying database files byte for byte, and writing whole files, with a reason the caller can
// show when it fails (never an exception, also when memory runs out).
#include <QByteArray>
#include <QString>

namespace vorn::files {

struct CopyResult {
    enum Status { Ok, TargetExists, Failed };
    Status status = Ok;
    QString reason; // Danish text for the user when status is not Ok

    bool ok() const { return status == Ok; }
};

// Copies source to target; fails with TargetExists when the target is there already. Every
// write is checked and the copy is on the disk (fsync) before it takes the target's name, so a
// failed copy leaves no file behind and an old target as it was.
CopyResult copyNoOverwrite(const QString &source, const QString &target);

// Replaces target with a copy of source through a temporary file in the target's folder and a
// rename, so a failed copy leaves the old target as it was.
CopyResult copyOverwrite(const QString &source, const QString &target);

// Writes bytes to target through a temporary file in the target's folder and a rename, replacing
// a file that is there: the target is either the old file or the complete new one, never a part.
CopyResult writeFile(const QString &target, const QByteArray &bytes);

// Removes what a copy killed midway left in folder: the temporary files of the copies above
// (".<name>.<8 hex digits>.tmp") that no running copy holds and that are older than a minute.
// Nothing else is touched.
void removeLeftoverCopies(const QString &folder);

// The reason of a failed system call (errno) in Danish, for the end of a message.
QString systemReason(int errnum);

// Canonical form of a path for comparisons: absolute, ".." and links resolved as far as the
// path exists.
QString canonicalPath(const QString &path);

// True when both paths name the same file.
bool samePath(const QString &a, const QString &b);

} // namespace vorn::files
