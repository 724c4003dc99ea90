// SPDX-License-Identifier: GPL-3.0-or-later
// The seventeen built-in exercise lists, in list order, as UTF-8; they are turned into Big5
// once, on first use. Blanks after a code belong to the item.
#include "data/Lists.h"

#include "core/Big5.h"

namespace {

// Holds the exercises as UTF-8 literals, one row per list, and hands them out as Big5 byte strings
// by list number. An item is a character followed directly by its code letters: "晶AAA" is 晶 with
// the code AAA, and takes five bytes once in Big5, two for the character and three for the
// letters. The first call of builtinList turns the whole table into lists that live as long as the
// program, and later calls only pick one by number. The width 183 is the 182 items of list 14 plus
// the nullptr that ends its row, so a longer list needs a wider table.
const char* const kLists[17][183] = {
    // List 1: 基本字形練習, 24 items
    {
        "日A", "月B", "金C", "木D", "水E", "火F", "土G", "竹H", "戈I", "十J", "大K", "中L", "一M", "弓N", "人O",
        "心P", "手Q", "口R", "尸S", "廿T", "山U", "女V", "田W", "卜Y", nullptr},
    // List 2: 哲理類字形練習, 36 items
    {
        "日A", "晶AAA", "銷CFB", "林DD", "淋EDD", "梢DFB", "昌AA", "淦EC", "杰DF", "杳DA", "棚DBB", "棘DBDB",
        "脊FCB", "涅EAG", "炙BF", "榮FFBD", "米FD", "焚DDF", "冉GB", "釷CG", "肖FB", "消EFB", "深EBCD",
        "森DDD", "灶FG", "月B", "杜DG", "采BD", "桂DGG", "明AB", "杲AD", "肚BG", "棗DBDB", "滑EBBB", "淡EFF",
        "骨BBB", nullptr},
    // List 3: 筆劃類字形練習, 49 items
    {
        "汗EMJ", "竺HMM", "沙EFH", "沃EHK", "汀EMN", "示MMF", "柏DHA", "去GI", "杉DHHH", "珀MGHA", "串LL",
        "昕AHML", "父CK", "反HE", "枉DMG", "泉HAE", "叉EI", "針CJ", "淺EII", "封GGDI", "泓ENI", "衫LHHH",
        "皈HAHE", "袒LAM", "秋HDF", "肢BJE", "私HDI", "汰EKI", "帕LBHA", "犬IK", "央LBK", "角NBG", "白HA",
        "天MK", "早AJ", "未JD", "鈔CFH", "史LK", "了NN", "平MFJ", "策HDB", "多NINI", "夕NI", "寸DI", "旦AM",
        "王MG", "笑HHK", "弔NL", "桓DMAM", nullptr},
    // List 4: 人體類字形練習, 54 items
    {
        "侶ORHR", "浩EHGR", "批QPP", "旬PA", "欠NO", "牲HQHQM", "沽EJR", "矢OK", "埃GIOK", "欽CNO", "洵EPA",
        "能IBPP", "棍DAPP", "找QI", "坎GNO", "晴AQMB", "叱RP", "活EHJR", "唱RAA", "洽EOMR", "損QRBC",
        "混EAPP", "釦CR", "保ORD", "珞MGHER", "枚DOK", "俏OFB", "待HOGDI", "杓DPI", "沱EJP", "牧HQOK",
        "的HAPI", "性PHQM", "志GP", "勿PHH", "年OQ", "攻MOK", "告HGR", "怪PEG", "笙HHQM", "捱QMGG", "只RC",
        "扣QR", "你ONF", "怛PAM", "倩OQMB", "脂BPA", "牟IHQ", "皆PPHA", "石MR", "吵RFH", "余OMD", "玖MGNO",
        "沁EP", nullptr},
    // List 5: 字形類字形練習, 49 items
    {
        "取SJE", "言YMMR", "初LSH", "外NIY", "洋ETQ", "豆MRT", "況ERHU", "昔TA", "洪ETC", "戶HS", "文YK",
        "始VIR", "分CSH", "苦TJR", "仙OU", "如VR", "困WD", "妖VHK", "住OYG", "沼ESHR", "罟WLJR", "曲TW",
        "埋GWG", "忙PYV", "奴VE", "佔OYR", "汝EV", "胭BWK", "思WP", "招QSHR", "姑VJR", "胃WB", "叩RSL",
        "咩RTQ", "卦GGY", "叫RVL", "立YT", "幻VIS", "泥ESP", "妃VSU", "址GYLM", "汾ECSH", "花TOP", "岐UJE",
        "哄RTC", "出UU", "恨PAV", "芯TP", "札DU", nullptr},
    // List 6: 連體字取碼練習, 59 items
    {
        "世PT", "美TGK", "垂HJTM", "華TMTJ", "丞NEM", "事JLLN", "矛NINH", "弟CNLH", "為IKNF", "予NINN",
        "婁LWLV", "疋NYO", "亦YLNC", "舟HBYI", "求IJE", "鳥HAYF", "央LBK", "秉HDL", "禹HLBI", "片LLML",
        "真JBMC", "爾MFBK", "雨MLBY", "卓YAJ", "馬SQSF", "烏HRYF", "焉MYLF", "叢TCTE", "正MYLM", "步YLMH",
        "卡YMY", "島HAYU", "屯PU", "兩MLBO", "也PD", "象NAPO", "甬NIBQ", "承NNQO", "甚TMMV", "凸BSS",
        "頁MBUC", "豕MSHO", "凹SSU", "允IHU", "具BMMC", "亞MLLM", "業TCTD", "酋TCWM", "重HJWG", "車JWJ",
        "乘HDLP", "缶OJU", "函NUE", "尤IKU", "蚩UMLI", "氏HVP", "民RVP", "妻JLV", "申LWL", nullptr},
    // List 7: 分體字取碼練習, 58 items
    {
        "洶EPUK", "藝TGII", "序ININ", "強NILI", "狂KHMG", "斬JJHML", "粽FDJMF", "漆EDOE", "側OBCN", "廁IBCN",
        "彼HODHE", "蛋NOLMI", "螞LISQF", "棋DTMC", "頰KOMBC", "佛OLLN", "倡OAA", "符HODI", "汽EOMN",
        "佈OKLB", "忍SIP", "城GIHS", "命OMRL", "胖BFQ", "特HQGDI", "娃VGG", "伏OIK", "徐HOOMD", "指QPA",
        "惰PKMB", "件OHQ", "患LLP", "老JKP", "盟ABBT", "朔TUB", "娘VIAV", "展STV", "峙UGDI", "藍TSIT",
        "灌ETRG", "摸QTAK", "淘EPOU", "岸UMMJ", "倦OFQU", "單RRWJ", "授QBBE", "傑ONQD", "念OINP", "津ELQ",
        "義TGHQI", "密JPHU", "福IFMRW", "理MGWG", "接QYTV", "望YBHG", "跟RMAV", "添EHKP", "恢PKF", nullptr},
    // List 8: 省略原則練習, 35 items
    {
        "卻CRSL", "淅EDHL", "儉OOMO", "彊NMWM", "期TCB", "惡MMP", "項MMBC", "飲OINO", "烈MNF", "愛BBPE",
        "膊BIBI", "甫IJB", "輔JJIJB", "澳EHBK", "橋DHKB", "輛JJMLB", "須HHMBC", "讓YRYRV", "整DKMYM",
        "館OIJRR", "酒EMCW", "萬TWLB", "夥WDNIN", "遍YHSB", "牆VMGOW", "桶DNIB", "禹HLBI", "夠NNPR", "奐NBK",
        "愚WBP", "欄DANW", "離YBOG", "融MBLMI", "解NBSHQ", "輪JJOMB", nullptr},
    // List 9: 複合字練習, 42 items
    {
        "間ANA", "們OAN", "潤EANG", "簡HANA", "閥ANOI", "憫PANK", "闆ANRRR", "相DBU", "鼎BUVML", "見BUHU",
        "看HQBU", "渺EBUH", "箱HDBU", "塊GHI", "魏HVHI", "槐DHI", "傀OHI", "魁HIYJ", "愧PHI", "魂MIHI",
        "鬨LNTC", "鬧LNYLB", "鬮LNNXU", "鬨LNTC", "鬥LN", "憔POGF", "雖RIOG", "集OGD", "售OGR", "陳NLDW",
        "邦QJNL", "隱NLBMP", "院NLJMU", "陪NLYTR", "郭YDNL", "虎YPHU", "虔YPYK", "處YPHEN", "幾VIHI",
        "機DVII", "贏YRBBN", "瀛EYRN ", nullptr},
    // List 10: 特別字首練習, 29 items
    {
        "贍BCNCR", "膽BNCR", "瞻BUNCR", "蟾LINCR", "詹NCYMR", "擔QNCR", "旁YBYHS", "諦YRYBB", "帝YBLB",
        "蒂TYBB", "磅MRYBS", "憂MBPHE", "優OMBE ", "擾QMBE ", "鏟CYHM", "產YHHQM", "顏YHMBC", "諺YRYHH",
        "岳OMU ", "乒OMH  ", "乓OMI   ", "兵OMC", "歷MDYLM", "瀝EMDM", "靂MBMDM", "曆MDA", "囊JBRRV",
        "蠹JBMRI", "嚏RJBO", nullptr},
    // List 11: 特殊字練習, 43 items
    {
        "來DOO", "勝BFQS", "剌DLLN", "爽KKKK", "闌ANDWF", "茉TDJ", "滕BFQE", "漱EDLO", "練VFDWF", "陳NLDW",
        "倦OFQU", "賴DLSHC", "夾KOO", "豢FQMSO", "束DL", "夷KN", "棟DDW", "速YDL", "柬DWF", "療KKCF",
        "睞BUDOO", "諫YRDWF", "秉HDL", "悚PDL", "胰BKN", "萊TDOO", "笨HDM", "頰KOMBC", "棘DBDB", "狹KHKOO",
        "燎FKCF", "俠OKOO", "本DM", "徠HODOO", "拳FQQ", "僚OKCF", "鍊CDWF", "乘HDLP", "峽UKOO", "姨VKN",
        "暸AKCF", "東DW", "末DJ", nullptr},
    // List 12: 難字練習, 76 items
    {
        "身HXH", "兒HXHU", "姊VLXH", "倪OHXU", "舂QKHX", "陷NLNHX", "鹿IXP", "插QHJX", "焰FNHX", "臼HX",
        "肅LX", "腴BHXO", "嫌VTXC", "嫂VHXE", "廉ITXC", "搜QHXE", "滔EBHX", "睨BUHXU", "躲HHHND", "舅HXWKS",
        "鼠HXVYV", "與HXYC", "齊YX", "兼TXC", "叟HXLE", "舀BHX", "庾IHXO", "淵ELXL", "嘯RLX", "寫JHXF",
        "薦TIXF", "餿OIHXE", "瀟ETLX", "繩VFRXU", "韜DQBHX", "颼HNHXE", "慶IXE", "樁DQKX", "霽MBYX",
        "鼇GKRXU", "嶼UHXC", "擠QYX", "濟EYX", "謙YRTXC", "賺BCTXC", "蹈RMBHX", "輿HXJC", "齋YXF", "舊TOGX",
        "麓DDIXP", "鏽CLX", "澠ERXU", "燄NXFF", "盥HXBT", "塵IPG", "諛YRHXO", "儕OYX", "劑YXLN", "閻ANNHX",
        "霓MBHXU", "餡OINHX", "龜NXU", "縑VFTXC", "興HXBC", "艘HYHXE", "蕭TLX", "躋RMYX", "竄JCHXV", "簫HLX",
        "繡VFLX", "射HHDI", "麝IPHHI", "潟EHXF", "瘦KHXE", "稻HDBHX", "諂YRNHX", nullptr},
    // List 13: 書寫習慣引起的難拆字練習, 69 items
    {
        "囪HWKK", "蔥THWP", "窗JCHWK", "沉EBHU", "虎YPHU", "叉EI", "沿ECR", "船HYCR", "拐QRSH", "枴DRSH",
        "為IKNF", "偽OIKF", "衷YLHV", "昂AHVL", "賴DLSHC", "負NBUC", "免NAHU", "沒ENE", "歿MNNE", "圖WRYW",
        "亙MBM", "恆PMBM", "高YRBR", "訊YRNJ", "迅YNJ", "筑HMNJ", "朵HND", "匯SEOG", "起GORU", "焰FNHX",
        "絕VFSHU", "廚IGTI", "廈IMUE", "鉤CPR", "麵JNMWL", "眾WLOOO", "鰥NFWLE", "敘ODOK", "牙MVDH",
        "穿JCMVH", "弟CNLH", "冊BT", "刪BTLN", "姍VBT", "溫EWOT", "媼VWOT", "污EMMS", "差TQM", "搓QTQM",
        "羞TQNG", "雨MLBY", "雞BKOG", "毒QMWYI", "點WFYR", "殺KCHNE", "術HOICN", "麻IJCC", "述YIJC",
        "啟HROK", "群SRTQ", "沛EJB", "肺BJB", "勳HFKS", "神IFLWL", "祝IFRHU", "福IFMRW", "強NILI", "峰UHEJ",
        "戶HS", nullptr},
    // List 14: 動腦筋拆字練習, 182 items
    {
        "乙NU", "四WC", "七JU", "八HO", "九KN", "入OH", "力KS", "刀SH", "又NK", "匕UH", "也PD", "刁SM", "乃NHS",
        "丫CL", "丈JK", "孑NNM", "孓NNO", "乞ON", "小NC", "工MLM", "巾LB", "束DL", "之INO", "丑NG", "凶UK",
        "勻PIM", "屯PU", "止YLM", "片LLML", "北LMP", "市YLB", "極DMEM", "亟MEM", "凹SSU", "兕SUHU", "凸BSS",
        "彥YHHHH", "產YHHQM", "諺YRYHH", "簷HNCR", "氏HVP", "紙VFHVP", "祇IFHVP", "氐HPM", "低OHPM",
        "底IHPM", "夔TCHE", "繭TBLI", "順LLLC", "韭LMMM", "非LMYYY", "面MWYL", "屬SYYI", "臧IMSLL", "藏TIMS",
        "臟BTIS", "牆VMGOW", "蔣TVMI", "免NAHU", "兔NUI", "菟TNUI", "逸YNUI", "匆PKK", "象NAPO", "隊NLTPO",
        "麗MMBBP", "隙NLFHF", "武MPYLM", "鼠HXVYV", "貧CSHC", "貪OINC", "鼻HUWML", "處YPHEN", "練VFDWF",
        "蘭TANW", "養TOIAV", "寡JMCH", "憂MBPHE", "旁YBYHS", "愛BBPE", "寧JPBN", "喪GRRV", "噩MGRR",
        "兜HVHU", "甚TMMV", "既AIMVU", "脊FCB", "夏MUHE", "裹YWDV", "牽YVBQ", "專JIDI", "傳OJII", "雋OGLMS",
        "麥JONI", "番HDW", "審JHDW", "夜YONK", "哥MRNR", "丘OM", "乒OMH", "兵OMC", "邱OMNL", "丑NG", "扭QNG",
        "羞TQNG", "弗LLN", "亞MLLM", "壺GBLM", "曳LWP", "洩ELWP", "淵ELXL", "羲TGHDS", "卵HHSLI", "盈NSBT",
        "沈ELBU", "無OTF", "瓜HVIO", "巧MMVS", "年OQ", "戶HS", "怎HSP", "承NNQO", "丞NEM", "業TCTD", "叢TCTE",
        "梁EID", "鼠HXVYV", "臾HXO", "盥HXBT", "學HBND", "興HXBC", "與HXYC", "舉HCQ", "譽HCYMR", "亙MBM",
        "冰IME", "各HER", "多NINI", "成IHS", "光FMU", "耳SJ", "臣SLSL", "舟HBYI", "老JKP", "考JKYS", "我HQI",
        "扭QNG", "卑HHJ", "函NUE", "屆SUG", "毒QMWYI", "述YIJC", "修OLOH", "兼TXC", "弱NMNIM", "俾OHHJ",
        "柴YPD", "兜HVHU", "悲LYP", "華TMTJ", "發NONHE", "牌LLHHJ", "無OTF", "費LNBUC", "置WLJBM", "過YBBR",
        "監SIBT", "翡LYSMM", "輒JJSJU", "轟JJJJJ", "遞YHYU", "樂VID", "齒YMUOO", "燕TLPF", "辨YJILJ",
        "麗MMBBP", "競YUYTU", "耀FUSMG", "鹹YWIHR", "醬VIMCW", "", "", nullptr},
    // List 15: 綜合練習一, 50 items
    {
        "目BU", "春QKA", "樹DGTI", "雲MBMMI", "草TAJ", "河EMNR", "門AN", "雷MBW", "湖EJRB", "地GPD", "雪MBSM",
        "果WD", "足RYO", "電MBWU", "風HNHLI", "書LGA", "星AHQM", "筆HLQ", "家JMSO", "牛HQ", "桌YAD", "國WIRM",
        "店IYR", "校DYCK", "頭MTMBC", "錢CII", "園WGRV", "羊TQ", "品RRR", "燈FNOT", "魚NWF", "鐘CYTG",
        "熊IPF", "食OIAV", "路RMHER", "紅VFM", "飯OIHE", "友KE", "長SMV", "黃TMWC", "好VND", "晚ANAU",
        "想DUP", "時AGDI", "子ND", "是AMYO", "喜GRTR", "讀YRGWC", "意YTAP", "習SMHA", nullptr},
    // List 16: 綜合練習二, 50 items
    {
        "吏JLK", "噩MGRR", "片LLML", "事JLLN", "真JBMC", "兒HXHU", "典TBC", "兆LMUO", "並TTC", "勾PI",
        "毛HQU", "耳SJ", "棘DBDB", "所HSHML", "以VIO", "英TLBK", "五MDM", "乎HFD", "夠NNPR", "敏OYOK",
        "離YBOG", "奧HBK", "覽SWBUU", "豺BHDH", "眉AHBU", "幾VIHI", "集OGD", "視IFBUU", "爽KKKK", "棗DBDB",
        "姊VLXH", "滔EBHX", "半FQ", "確MROBG", "也PD", "精FDQMB", "鄰FQNL", "架KRD", "唐ILR", "協JKSS",
        "刷SBLN", "翅JESMM", "翁CISM", "印HPSL", "師HRMLB", "盤HEBT", "歡TGNO", "看HQBU", "鑿TEC", "鞠TJPFD", nullptr},
    // List 17: 綜合練習三, 50 items
    {
        "憫PANK", "皆PPHA", "今OIN", "世PT", "非LMYYY", "酒EMCW", "色NAU", "為IKNF", "田W", "工MLM",
        "絲VFVIF", "小NC", "見BUHU", "柒EPD", "綠VFVNE", "奔KJT", "偶OWLB", "海EOWY", "庸ILB", "粵HWMVS",
        "莓TOWY", "摘QYCB", "應IGP", "雀FOG", "隻OGE", "虐YPSM", "頁MBUC", "幾VIHI", "算HBUT", "沫EDJ",
        "龜NXU", "啟HROK", "卑HHJ", "匆PKK", "瓜HVIO", "巧MMVS", "梁EID", "克JRHU", "懷PYWV", "云MMI", "天MK",
        "已SU", "才DH", "騰BFQF", "回WR", "斤HML", "互MVNM", "母WYI", "北LMP", "幼VIKS", nullptr},
};

}  // namespace

// Gives a reference into storage that lasts until the program ends, so a caller may keep it
// without copying the list. Numbers start at 1 while the stored lists start at 0: builtinList(14)
// is lists[13]. A number without a built-in list gets an empty list, not an error, and that
// includes 18, the endless list, whose items do not come from this table.
const QList<QByteArray>& builtinList(int n) {
    // The lambda runs the first time control reaches this line, and the language makes other
    // threads wait until it is done, so no caller sees a half-filled table. Filling it here
    // instead of in a global also keeps the conversion out of program start, where the order of
    // initialisation between source files is not fixed. The result is const, which is what lets
    // the references handed out stay good.
    static const QList<QList<QByteArray>> lists = [] {
        QList<QList<QByteArray>> all;
        // The rows are taken in order because position is the only thing that numbers a list: the
        // first row becomes all[0] and is asked for as 1. Inserting a row in the middle renumbers
        // every list after it. The reference binds to the whole row, so no pointers are copied.
        for (const auto& src : kLists) {
            // Starts empty for each row; declared outside the loop, it would carry the items of
            // list 1 into list 2 and so on.
            QList<QByteArray> items;
            // The end is a null pointer, not a blank or short text, so the test looks at the
            // pointer and never at the characters. Rows shorter than 183 are padded with null
            // pointers by the language, but a row filled with 183 items would have none and the
            // loop would run past it. Items are taken as they stand, repeats included: 鬨LNTC
            // appears twice in list 9 and keeps both places, so positions and counts match the
            // table.
            for (int i = 0; src[i]; ++i) items.append(B5(src[i]));
            // One list is added for every row, with no row skipped, so the index stays the list
            // number minus one, as the lookup below relies on.
            all.append(items);
        }
        // Handing the local list back is cheap: it is moved or built in place, and the items are
        // not converted or copied again.
        return all;
    }();
    // The answer for numbers out of range. It has to be static because the function returns a
    // reference, and a list local to the call would be gone before the caller could read it.
    static const QList<QByteArray> none;
    // The range is tested before the index is used: 0 would ask for lists[-1] and 18 for
    // lists[17], one past the end. The 17 repeats the number of rows in kLists, so the two must
    // change together; a row added without raising it would be converted but never returned. Both
    // choices are const lists of the same type, so the result refers to the stored list itself and
    // not to a temporary copy.
    return n >= 1 && n <= 17 ? lists[n - 1] : none;
}
