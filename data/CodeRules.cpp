// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/CodeRules.h"

namespace {

// Every example code here is the one the exercise lists or the flow chart teach.
const char* const kRuleSentences[13] = {
    // 連體字取碼練習
    "連體字的筆劃互相連接，不能分成兩部分：四碼或以內依序全取（車JWJ），超過四碼只取首、次、三、尾四碼（鳥HAYF）。",
    // 分體字取碼練習
    "分體字分為字首和字身：字首最多取首、尾兩碼，字身最多取首、次、尾三碼（斬JJHML：車取十十，斤取竹一中）。",
    // 省略原則練習
    "字根多於可取的碼數時才省略：部分省略是略去中間超出限額的碼（輔JJIJB），包含省略是取尾碼時，若最後的字形被另一字形包住，就取外面的字形作尾碼（夠NNPR）。",
    // 複合字練習
    "複合字含有門、目、鬼、隹、阝、虍、幾、鬥等常見部件，這些部件有固定的取法，例如門取日弓（間ANA）、隹取人土（集OGD）、阝取弓中（陳NLDW）。",
    // 特別字首練習
    "有些字首的形狀特別，取碼有規定的拆法，要整個記住，例如帝YBLB、產YHHQM、岳OMU、曆MDA、詹NCYMR。",
    // 特殊字練習
    "束、夾、來、尞、柬等字形容易拆錯，要記住它們固定的拆法，例如束DL、夾KOO、來DOO、柬DWF、僚OKCF。",
    // 難字練習
    "難以用字根拆開的字形用「難」字母 X 代表，例如身HXH、臼HX、鹿IXP、齊YX。",
    // 書寫習慣引起的難拆字練習
    "有些字的印刷字形或筆順和手寫習慣不同，倉頡按印刷字形和標準筆順拆字，不能照自己的寫法拆，例如沒ENE、亙MBM、差TQM。",
    // 動腦筋拆字練習
    "這些字的字形要動腦筋分析：先分清是連體字還是分體字，再依書寫順序、取大優先拆出字根，例如乃NHS、兕SUHU、臧IMSLL。",
    // 綜合練習一
    "綜合練習一混合各類字形，要綜合運用所有取碼規則：連體字最多取四碼，分體字的字首最多兩碼、字身最多三碼。",
    // 綜合練習二
    "綜合練習二混合各類字形：先判斷是連體字還是分體字，再按字首、字身、次字首、次字身的限額取碼，需要時用省略原則。",
    // 綜合練習三
    "綜合練習三混合各類字形，可以設定時限作測驗：拆出字根後按規則取碼，一個字最多五碼。",
    // 沒有可能完成的練習
    "從資料檔讀入一萬多個字隨機出題，每個字都要靈活運用全部取碼規則。",
};

}  // namespace

QString codeRuleSentence(int entry) {
    if (entry < 0 || entry >= 13) return {};
    return QString::fromUtf8(kRuleSentences[entry]);
}

const QStringList& flowChartExampleChars() {
    static const QStringList chars = {
        QStringLiteral("車"), QStringLiteral("鳥"), QStringLiteral("取"), QStringLiteral("泯"), QStringLiteral("語"),
        QStringLiteral("頡"), QStringLiteral("緹"), QStringLiteral("漲"), QStringLiteral("搗"), QStringLiteral("慚"),
    };
    return chars;
}
