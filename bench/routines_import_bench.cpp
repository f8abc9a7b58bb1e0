// The routines file read into a database: a file of one routine with days of 10 items, for
// 10,000, 40,000 and 100,000 items (or the sizes given), into an empty first database; the time
// should grow with the items, not with their square. Then the plate search on plates of a
// thousandth beside plates of a tonne: the time and the memory it takes.
// Usage: routines_import_bench [items...]
#include <sys/resource.h>

#include <QFile>
#include <cstdio>

#include "bench_support.h"
#include "routines/plates.h"
#include "routines/routines_csv.h"
#include "support/temp_layout.h"

using namespace sorvenka;
using namespace sorvenka::bench;

namespace {

bool WriteRoutinesFile(const QString& path, int items) {
    QByteArray bytes(
        "\xEF\xBB\xBF区分,メニュー,予定,日,曜日,グループ,種目,種類,セット数,回数下限,回数上限,"
        "回数単位,時間秒,重量,単位,休憩秒,進め方,刻み,丸め,プレート使用,スーパーセット,起点日,"
        "バー,プレート\r\n");
    for (int i = 0; i < items; ++i)
        bytes += QStringLiteral(
                     "項目,全身,ローテーション,日%1,,胸,ベンチプレス,回数,3,8,12,回,0,"
                     "%2,kg,90,ダブル,2.5,2.5,1,,,,\r\n")
                     .arg(i / 10)
                     .arg(40 + i % 1000 * 0.5)
                     .toUtf8();
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {10000, 40000, 100000};
    std::printf("items\timport ms\tms per 1000 items\n");
    for (int items : sizes) {
        testing::OpenDatabase env;
        const QString path = env.layout.base() + QStringLiteral("/routines.csv");
        if (!WriteRoutinesFile(path, items)) return 1;
        const double start = NowMs(CLOCK_MONOTONIC);
        const RoutinesCsvResult result = ImportRoutinesCsv(env.db.connection(), path, false);
        const double took = NowMs(CLOCK_MONOTONIC) - start;
        if (!result.ok || result.items != items) {
            std::fprintf(stderr, "import failed: %s\n", qPrintable(result.error));
            return 1;
        }
        std::printf("%d\t%.0f\t%.1f\n", items, took, took * 1000 / items);
    }
    const PlateInventory wide{
        QStringLiteral("kg"), 20, {{1000, 99}, {10, 99}, {0.1, 99}, {0.001, 99}}};
    std::printf("\nplates 1000x99 10x99 0.1x99 0.001x99\tms\tresident MiB\n");
    for (double load : {100.04, 2020.0, 300000.0}) {
        const double start = NowMs(CLOCK_MONOTONIC);
        const LoadFit fit = FitLoad(wide, load + 0.001);  // a new search each time
        const std::vector<WarmupRow> ramp = WarmupRamp(wide, DefaultWarmup(), load);
        std::printf("%.3f kg (loadable %d, %zu warm-up rows)\t%.1f\t%.1f\n", load, fit.loadable,
                    ramp.size(), NowMs(CLOCK_MONOTONIC) - start, ResidentMiB());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident MiB (the whole run)\t%.1f\n", usage.ru_maxrss / 1024.0);
    return 0;
}
