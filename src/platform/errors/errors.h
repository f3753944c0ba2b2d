#pragma once
// Error types that reach the user through the general error report.
#include <QString>
#include <stdexcept>

namespace vorn {

class Error : public std::runtime_error {
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// A database operation failed (connection, SQL, constraint, dataset state).
class DbError : public Error {
public:
    using Error::Error;
};

// A stored value that one item cannot be worked with (a reference row missing for the key the
// item gives): the caller refuses that item and goes on with the next.
class DataError : public DbError {
public:
    using DbError::DbError;
};

// A floating-point division by zero or an invalid operation: an error, never inf or NaN.
class MathError : public Error {
public:
    using Error::Error;
};

// A filter text that cannot be parsed or names an unknown field.
class FilterError : public DbError {
public:
    using DbError::DbError;
};

namespace db {

// The file or the machine failed a statement (a full disk, no memory, a read-only or damaged
// file): the transaction it was part of may be gone with all it held.
class WriteError : public DbError {
public:
    using DbError::DbError;
};

// SQLite had no memory for a statement: told as std::bad_alloc is, and like any write that
// failed, it takes the transaction with it.
class OutOfMemoryError : public WriteError {
public:
    OutOfMemoryError();
};

} // namespace db

// What the user is told when memory runs out, whoever found it.
QString outOfMemoryText();

// True for std::bad_alloc and db::OutOfMemoryError.
bool isOutOfMemory(const std::exception &e);

// The message text of any exception, for the general error report.
QString errorText(const std::exception &e);

} // namespace vorn
