// A row of Sorvenka's own CSV mapped to its set: loads read as the standard conversion reads
// them, and values of fixed forms read as stored, the export's guard undone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "csv/csv_mapping.h"

namespace sorvenka::testing {
namespace {

CsvRow OwnHeaderRow() {
    CsvRow row;
    row.line = 1;
    for (const QString& name : SorvenkaCsvColumns()) row.fields.emplace_back(name.toUtf8());
    return row;
}

// A good row with one column's text put in its place.
CsvRow OwnRow(int column, const QByteArray& text) {
    CsvRow row;
    row.line = 2;
    const char* good[] = {"2024/05/01", "01", "01", "1", "08:00:00", "", "60", "kg",
                          "10",         "回", "",   "",  "0",        "", "胸", "ベンチ"};
    for (const char* value : good) row.fields.emplace_back(QByteArray(value));
    row.fields[column] = text;
    return row;
}

// The row mapped, kept beside the set that refers to it.
struct Mapped {
    CsvHeader header;
    CsvRow row;
    OwnSet set;
    QString reason;
    bool ok = false;
    Mapped(int column, const QByteArray& text) : row(OwnRow(column, text)) {
        QString headerReason;
        EXPECT_TRUE(header.read(OwnHeaderRow(), ',', headerReason)) << headerReason.toStdString();
        ok = MapOwnRow(header, row, set, reason);
    }
};

TEST(CsvOwnRow, LoadsAreTheCorrectlyRoundedValuesOfTheirTexts) {
    // Short plain decimals, and the lengths around the fifteen digits a double holds exactly.
    const char* loads[] = {"0",
                           "5",
                           "42.5",
                           "0.1",
                           "0.3",
                           "2.675",
                           "5.",
                           ".5",
                           "007.50",
                           "123456789012345",
                           "12345678901234.5",
                           "1.23456789012345",
                           "0.00000000000001",
                           "0.000000000000001",
                           "1234567890123456",
                           "99999999999999.99",
                           "9007199254740993",
                           "179769313486231570000000000000000000000000000000000000000000"};
    for (const char* text : loads) {
        const Mapped mapped(6, text);
        ASSERT_TRUE(mapped.ok) << text << ": " << mapped.reason.toStdString();
        const double expected = std::strtod(text, nullptr);
        EXPECT_EQ(std::memcmp(&mapped.set.target, &expected, sizeof expected), 0)
            << text << " read as " << mapped.set.target;
    }
}

TEST(CsvOwnRow, FixedFormsAreCheckedAsStored) {
    struct Case {
        int column;
        QByteArray text;
        const char* reason;  // empty: the row maps
    };
    const std::vector<Case> cases{
        {6, "'+5", ""},  // the guard taken off leaves a number
        {6, "'-5", "targetが負の数です（-5）"},
        {6, "5;'=1", "targetが数ではありません（5;=1）"},
        {8, "'-3", "cntが負の数です（-3）"},
        {10, "1\\\\0", "cnt_minが整数ではありません（1\\0）"},
        {0, "'2024/05/01", "日付が正しくありません（'2024/05/01）"},
        {0, "'=2024/05/01", "日付が正しくありません（=2024/05/01）"},
        {3, "'=1", "set_numが1以上の整数ではありません（=1）"},
        {4, "'@07:00:00", "hms_staが時刻ではありません（@07:00:00）"},
        {5, "07:00:00;'+", "hms_endが時刻ではありません（07:00:00;+）"},
        {11, "60", "cnt_secが59を超えています（60）"},
    };
    for (const Case& c : cases) {
        const Mapped mapped(c.column, c.text);
        EXPECT_EQ(mapped.ok, *c.reason == '\0') << c.text.toStdString();
        EXPECT_EQ(mapped.reason, QString::fromUtf8(c.reason)) << c.text.toStdString();
    }
    const Mapped guarded(6, "'+5");
    EXPECT_EQ(guarded.set.target, 5.0);
    ASSERT_TRUE(guarded.set.value(6));
    EXPECT_EQ(*guarded.set.value(6), QByteArray("+5"));
}

// One set maps row after row, as an import does: each row's day is its own, whatever the row
// before held.
TEST(CsvOwnRow, EachRowHasItsOwnDay) {
    CsvHeader header;
    QString reason;
    ASSERT_TRUE(header.read(OwnHeaderRow(), ',', reason));
    OwnSet set;
    const std::pair<const char*, int> days[] = {
        {"2024/05/01", 20240501}, {"2024/05/01", 20240501}, {"2024/05/02", 20240502},
        {"2024/05/32", 0},        {"2024/05/0", 0},         {"2024/05/01 ", 0},
        {"2024/02/29", 20240229}, {"2023/02/29", 0},        {"2024/05/01", 20240501},
    };
    for (const auto& [ymd, day] : days) {
        const CsvRow row = OwnRow(0, ymd);
        reason.clear();
        EXPECT_EQ(MapOwnRow(header, row, set, reason), day != 0) << ymd;
        if (day != 0) {
            EXPECT_EQ(set.day, day) << ymd;
        }
        set.release();
    }
}

}  // namespace
}  // namespace sorvenka::testing
