#pragma once
// Writing a whole file at once through a temporary file in the target's folder and a rename:
// the target is either the old file or the complete new one, never a part.
#include "filecopy.h"

#include <QByteArray>
#include <QString>

namespace vorn::files {

// Writes bytes to target, replacing a file that is there.
CopyResult writeFile(const QString &target, const QByteArray &bytes);

} // namespace vorn::files
