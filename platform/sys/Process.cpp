#include "platform/sys/Process.h"

#include <QtGlobal>
#include <ctime>

namespace sys {

void initProcess()
{
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    tzset();
}

} // namespace sys
