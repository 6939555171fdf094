#pragma once
// How the stores of the money bills end a save or a delete: the
// silent abort (a refusal already told to the user) is a refusal; any other failure has rolled the
// write transaction back and is told to the user once, with the store's own message.

#include "core/uFunction.h"
#include "platform/sys/Errors.h"

#include <exception>

namespace money {

enum class WriteResult { Done, Refused, Failed };

// `write` runs the whole save or delete in its own transaction and returns Done or Refused.
template <typename Write> WriteResult RunWrite(const QString& failure, Write&& write)
{
    try {
        return write();
    } catch (const sys::EAbort&) {
        return WriteResult::Refused;
    } catch (const std::exception&) {
        core::ShowInfo(failure);
        return WriteResult::Failed;
    }
}

} // namespace money
