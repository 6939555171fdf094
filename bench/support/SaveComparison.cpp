/*
 * Times a raw and a layered way of saving the same number of items and prints their rates and
 * ratios. The synced figures are out before the unsynced runs start, so a later exception leaves
 * them printed and still ends in exit code 1.
 */
#include "bench/support/SaveComparison.h"

#include "bench/support/BenchInstallation.h"

#include <QByteArray>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace bench {

int compareSaves(const char* plural, const char* singular, int count, const SaveRun& raw, const SaveRun& layer)
{
    // 500 items in 250000000 ns give 2000 per second; a time of zero gives 0 instead of a division
    // by zero.
    const auto perSecond = [count](qint64 ns) { return ns > 0 ? count / (double(ns) / 1e9) : 0; };
    const auto figure = [](const QByteArray& name, double value) { printFigure(name.constData(), value); };
    const QByteArray items(plural);
    const QByteArray item(singular);
    try {
        const qint64 rawSynced = raw(true);
        const qint64 layerSynced = layer(true);
        figure("layer_" + items + "_per_second", perSecond(layerSynced));
        figure("raw_" + items + "_per_second", perSecond(rawSynced));
        figure("layer_ms_per_" + item, double(layerSynced) / 1e6 / count);
        // Layer time over raw time, so 1.5 means the layer takes half as long again.
        figure("per_" + item + "_ratio", double(layerSynced) / double(rawSynced));
        // Keeping the shorter of two runs lessens the effect of a chance disturbance on the ratio.
        const qint64 rawFast = std::min(raw(false), raw(false));
        const qint64 layerFast = std::min(layer(false), layer(false));
        figure("layer_" + items + "_per_second_without_commit", perSecond(layerFast));
        figure("raw_" + items + "_per_second_without_commit", perSecond(rawFast));
        figure("ratio", double(layerFast) / double(rawFast));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace bench
