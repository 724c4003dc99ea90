// SPDX-License-Identifier: GPL-3.0-or-later
// The auxiliary shapes the learner is shown, in the shape chart and in the help notes, against a
// reference table whose every shape is proved by example characters from the Cangjie database
// (version 3) of the learner's input method: in each example's code, the letter at the given
// place comes from that shape.
#include "tests/core/CangjieCodes.h"
#include "data/AuxShapes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace {

struct Example {
    const char* ch;
    const char* code;
    int place;  // index into the code of the letter the shape gives
};

struct Shape {
    char letter;
    const char* shape;
    std::vector<Example> examples;
};

// Verified against the ibus cangjie3 table's codes by the test below.
const std::vector<Shape> kReference = {
    {'A', "曰", {{"書", "LGA", 2}, {"曹", "TWA", 2}}},
    {'A', "冃", {{"冒", "ABU", 0}, {"帽", "LBABU", 2}}},
    {'B', "冂", {{"同", "BMR", 0}, {"周", "BGR", 0}}},
    {'B', "⺝", {{"骨", "BBB", 2}, {"有", "KB", 1}}},
    {'B', "爫", {{"采", "BD", 0}, {"受", "BBE", 0}}},
    {'B', "冖", {{"軍", "BJWJ", 0}, {"冗", "BHN", 0}}},
    {'C', "八", {{"分", "CSH", 0}, {"公", "CI", 0}}},
    {'C', "丷", {{"兌", "CRHU", 0}, {"曾", "CWA", 0}}},
    {'D', "一亅", {{"寸", "DI", 0}, {"才", "DH", 0}, {"村", "DDI", 1}}},
    {'E', "氵", {{"江", "EM", 0}}},
    {'E', "又", {{"取", "SJE", 2}, {"反", "HE", 1}}},
    {'E', "氺", {{"求", "IJE", 2}, {"泰", "QKE", 2}}},
    {'F', "灬", {{"熊", "IPF", 2}, {"點", "WFYR", 1}}},
    {'F', "⺌", {{"光", "FMU", 0}, {"肖", "FB", 0}}},
    {'F', "小", {{"京", "YRF", 2}, {"尖", "FK", 0}}},
    {'G', "士", {{"志", "GP", 0}, {"吉", "GR", 0}}},
    {'H', "丿", {{"白", "HA", 0}, {"千", "HJ", 0}}},
    {'H', "𠂆", {{"反", "HE", 0}, {"后", "HMR", 0}}},
    {'H', "⺮", {{"策", "HDB", 0}}},
    {'I', "丶", {{"犬", "IK", 0}}},
    {'I', "厶", {{"去", "GI", 1}, {"私", "HDI", 2}}},
    {'I', "广", {{"唐", "ILR", 0}, {"床", "ID", 0}}},
    {'J', "宀", {{"字", "JND", 0}, {"密", "JPHU", 0}}},
    {'K', "乂", {{"艾", "TK", 1}, {"父", "CK", 1}}},
    {'K', "𠂇", {{"左", "KM", 0}, {"有", "KB", 0}}},
    {'K', "疒", {{"病", "KMOB", 0}}},
    {'L', "丨", {{"引", "NL", 1}}},
    {'L', "衤", {{"初", "LSH", 0}}},
    {'M', "厂", {{"原", "MHAF", 0}}},
    {'M', "丆", {{"石", "MR", 0}}},
    {'M', "㇀", {{"冰", "IME", 1}, {"次", "IMNO", 1}}},
    {'N', "乙", {{"乞", "ON", 1}}},
    {'N', "⺈", {{"免", "NAHU", 0}, {"色", "NAU", 0}}},
    {'N', "亅", {{"小", "NC", 0}, {"了", "NN", 1}}},
    {'O', "亻", {{"你", "ONF", 0}}},
    {'O', "𠆢", {{"今", "OIN", 0}}},
    {'O', "𠂉", {{"年", "OQ", 0}, {"矢", "OK", 0}}},
    {'P', "忄", {{"性", "PHQM", 0}}},
    {'P', "勹", {{"勾", "PI", 0}, {"旬", "PA", 0}}},
    {'P', "匕", {{"北", "LMP", 2}, {"比", "PP", 0}}},
    {'P', "七", {{"切", "PSH", 0}}},
    {'P', "⺗", {{"恭", "TCP", 2}, {"慕", "TAKP", 3}}},
    {'Q', "扌", {{"批", "QPP", 0}}},
    {'S', "匚", {{"匯", "SEOG", 0}}},
    {'S', "𠃌", {{"刀", "SH", 0}, {"司", "SMR", 0}}},
    {'T', "艹", {{"花", "TOP", 0}}},
    {'T', "䒑", {{"羊", "TQ", 0}, {"前", "TBLN", 0}}},
    {'T', "卄", {{"卉", "JT", 1}, {"奔", "KJT", 2}}},
    {'T', "廾", {{"弄", "MGT", 2}, {"開", "ANMT", 3}}},
    {'T', "龷", {{"共", "TC", 0}, {"昔", "TA", 0}}},
    {'U', "凵", {{"出", "UU", 0}, {"凶", "UK", 0}}},
    {'U', "乚", {{"札", "DU", 1}, {"孔", "NDU", 2}}},
    {'V', "𠃋", {{"幼", "VIKS", 0}}},
    {'V', "𠄌", {{"以", "VIO", 0}, {"似", "OVIO", 1}}},
    {'V', "巛", {{"巡", "YVVV", 1}, {"災", "VVF", 0}}},
    {'W', "囗", {{"困", "WD", 0}, {"因", "WK", 0}}},
    {'Y', "亠", {{"文", "YK", 0}, {"市", "YLB", 0}}},
    {'Y', "辶", {{"速", "YDL", 0}}},
    {'Y', "⺊", {{"上", "YM", 0}, {"卡", "YMY", 0}}},
};

// Shapes that are several radicals, not one letter's auxiliary shape: what a character they
// head starts with, and examples.
struct Compound {
    const char* shape;
    const char* heads;
    std::vector<const char*> examples;  // character followed by its code
};
const std::vector<Compound> kCompounds = {
    {"罒", "WL", {"買WLBUC", "罪WLLMY", "羅WLVFG", "置WLJBM"}},
};

using ShapeTable = QMap<char, QStringList>;

ShapeTable referenceTable() {
    ShapeTable t;
    for (const Shape& s : kReference) t[s.letter] << QString::fromUtf8(s.shape);
    return t;
}

std::string show(const ShapeTable& t) {
    QString s;
    for (auto it = t.begin(); it != t.end(); ++it) s += QChar(it.key()) + QStringLiteral(":") + it->join(' ') + ' ';
    return s.toStdString();
}

// The notes' shape table: from its anchor to the end of the table, each row either starts a
// letter (its key) or continues the last one; the shapes are the spans of class "aux".
ShapeTable notesTable(const QString& html) {
    ShapeTable t;
    const qsizetype from = html.indexOf(QStringLiteral("name=\"auxshapes\""));
    if (from < 0) return t;
    const qsizetype to = html.indexOf(QStringLiteral("</table>"), from);
    const QString table = html.mid(from, to - from);
    const QRegularExpression key(QStringLiteral("<span class=\"key\">([A-Z])</span>"));
    const QRegularExpression aux(QStringLiteral("<span class=\"aux\">([^<]+)</span>"));
    char letter = 0;
    for (const QString& row : table.split(QStringLiteral("<tr>"))) {
        if (const auto k = key.match(row); k.hasMatch()) {
            letter = k.captured(1).at(0).toLatin1();
            t[letter];  // a letter without shapes still has its row
        }
        for (auto it = aux.globalMatch(row); it.hasNext();) t[letter] << it.next().captured(1);
    }
    return t;
}

ShapeTable chartTable() {
    ShapeTable t;
    for (const AuxShapeRow& r : kAuxShapeRows)
        t[r.letter] = QString::fromUtf8(r.shapes).split(' ', Qt::SkipEmptyParts);
    return t;
}

}  // namespace

TEST(AuxShapes, ReferenceAgreesWithTheInputMethod) {
    const auto& db = ibusTableCodes("cangjie3");
    ASSERT_GT(db.size(), 10000) << "the ibus cangjie3 table cannot be read";
    for (const Shape& s : kReference) {
        ASSERT_FALSE(s.examples.empty()) << s.shape;
        for (const Example& e : s.examples) {
            const QString code = QString::fromLatin1(e.code);
            const QStringList known = db.value(QString::fromUtf8(e.ch));
            EXPECT_TRUE(known.contains(code)) << e.ch << " " << e.code << " (database: " << known.join(',').toStdString() << ")";
            ASSERT_LT(e.place, code.size()) << e.ch;
            EXPECT_EQ(code.at(e.place), QChar(s.letter)) << s.shape << " in " << e.ch << " " << e.code;
        }
    }
    for (const Compound& c : kCompounds) {
        for (const char* item : c.examples) {
            const QString s = QString::fromUtf8(item);
            const QString ch = s.left(1), code = s.mid(1);
            EXPECT_TRUE(db.value(ch).contains(code)) << item;
            EXPECT_TRUE(code.startsWith(QLatin1String(c.heads))) << item;
        }
    }
}

TEST(AuxShapes, ChartShowsTheReferenceShapes) {
    const ShapeTable chart = chartTable();
    EXPECT_EQ(chart.size(), 24);  // every key letter but X and Z has a row
    EXPECT_TRUE(chart.contains('R') && chart['R'].isEmpty());
    ShapeTable expected = referenceTable();
    expected['R'];
    EXPECT_EQ(chart, expected) << "chart: " << show(chart) << "\nreference: " << show(expected);
    for (const Compound& c : kCompounds)
        for (const QStringList& shapes : chart) EXPECT_FALSE(shapes.contains(QString::fromUtf8(c.shape)));
}

TEST(AuxShapes, NotesShowTheReferenceShapes) {
    QFile f(QString::fromLocal8Bit(qgetenv("QUARB_APPDIR")) + "QUARB16.html");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const ShapeTable notes = notesTable(QString::fromUtf8(f.readAll()));
    ShapeTable expected = referenceTable();
    expected['R'];
    EXPECT_EQ(notes, expected) << "notes: " << show(notes) << "\nreference: " << show(expected);
}

TEST(AuxShapes, TheChecksCatchAMisplacedShape) {
    // The fault once in both tables: 罒 listed under W, and 心 without 七 and ⺗.
    const QString html = QStringLiteral(
        "<a name=\"auxshapes\"></a><table>"
        "<tr><td><span class=\"key\">P</span></td><td><span class=\"aux\">忄</span></td></tr>"
        "<tr><td><span class=\"aux\">勹</span></td></tr>"
        "<tr><td><span class=\"key\">W</span></td><td><span class=\"aux\">囗</span></td></tr>"
        "<tr><td><span class=\"aux\">罒</span></td></tr></table>"
        "<span class=\"aux\">外</span>");
    const ShapeTable t = notesTable(html);
    EXPECT_EQ(t.value('P'), (QStringList{QStringLiteral("忄"), QStringLiteral("勹")}));
    EXPECT_EQ(t.value('W'), (QStringList{QStringLiteral("囗"), QStringLiteral("罒")}));
    EXPECT_NE(t.value('W'), referenceTable().value('W'));
    EXPECT_NE(t.value('P'), referenceTable().value('P'));
}
