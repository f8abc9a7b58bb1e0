#include "set_marks/set_marks.h"

#include <cmath>

namespace sorvenka {

bool IsValidRpe(double rpe) {
    // Halves only: 1, 1.5, ..., 10.
    return std::isfinite(rpe) && rpe >= 1.0 && rpe <= 10.0 && std::floor(rpe * 2.0) == rpe * 2.0;
}

bool IsValidRir(int rir) {
    return rir >= 0 && rir <= 10;
}

QString RpeText(double rpe) {
    return QString::number(rpe, 'g', 3);
}

QString EffortText(const SetMarks& marks) {
    QString text;
    if (marks.rpe) text = QLatin1Char('@') + RpeText(*marks.rpe);
    if (marks.rir) {
        if (!text.isEmpty()) text += QLatin1Char(' ');
        text += QStringLiteral("RIR %1").arg(*marks.rir);
    }
    return text;
}

}  // namespace sorvenka
