#include "errors.h"

#include <new>

namespace vorn {

QString outOfMemoryText()
{
    return QStringLiteral("Databasefejl: der er ikke hukommelse nok."); // static text: nothing to allocate
}

db::OutOfMemoryError::OutOfMemoryError()
    : WriteError(outOfMemoryText())
{
}

bool isOutOfMemory(const std::exception &e)
{
    return dynamic_cast<const std::bad_alloc *>(&e) || dynamic_cast<const db::OutOfMemoryError *>(&e);
}

QString errorText(const std::exception &e)
{
    if (auto *err = dynamic_cast<const Error *>(&e))
        return err->message();
    if (dynamic_cast<const std::bad_alloc *>(&e))
        return outOfMemoryText();
    return QString::fromLocal8Bit(e.what());
}

} // namespace vorn
