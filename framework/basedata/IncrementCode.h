#pragma once
// The code proposed for a new goods item, partner, storage or staff member: the given code with
// its numeric ending counted up by one, keeping the ending's width ("SP0099" -> "SP0100").

#include <QString>

namespace framework
{

// Empty when the code has no numeric ending, or when the ending is beyond the 32-bit range
// (no number can be proposed then).
QString IncrementCode(const QString& code);

} // namespace framework
