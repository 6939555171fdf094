#pragma once
// Errors of the database layer. They carry the engine's text (or ours) and reach the default
// error box unless a caller handles them.

#include "platform/sys/Errors.h"

namespace db {

class DbError : public sys::Error {
public:
    explicit DbError(const QString& message, int code = 0) : sys::Error(message), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

} // namespace db
