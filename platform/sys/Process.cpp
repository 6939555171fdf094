#include "platform/sys/Process.h"

#include <QtGlobal>
#include <ctime>

namespace sys {

void initProcess()
{
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    tzset();
    // LC_ALL would override the time category; a desktop that sets it keeps its own dates.
    if (qEnvironmentVariableIsEmpty("LC_ALL")) qputenv("LC_TIME", "zh_CN.UTF-8");
}

} // namespace sys
