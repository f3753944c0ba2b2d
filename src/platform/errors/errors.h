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

// The message text of any exception, for the general error report.
QString errorText(const std::exception &e);

} // namespace vorn
