#pragma once
// The two kinds of failure the event loop knows: the silent abort, which ends a handler without
// a word after the user has been told what to correct, and every other error, whose text the
// default error box shows. Both are plain exceptions so that domain code can raise them too.

#include <QString>
#include <stdexcept>

namespace sys {

// An error whose text is meant for the user.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The silent abort: handlers end here without any message.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort() { throw EAbort(); }

} // namespace sys
