/*
 * Invents the base data of a generated account set from sizes and a seed, keeps it in memory as
 * the books, and writes it to a database. The constructor draws from one random generator in a
 * fixed order, so adding or moving a draw changes everything drawn later. List entries refer to
 * one another by index, so the lists must not be reordered afterwards. ReadSet takes the settings
 * over from an account set, and SetDay chooses the date from which NextNumber builds bill numbers.
 * The rounding methods follow the settings in force when they are called.
 */
#include "bench/support/books/Books.h"

#include "bench/support/books/RawRows.h"
#include "bills/posting/NextBillNo.h"
#include "core/uFunction.h"

#include <sqlite3.h>
#include <algorithm>
#include <stdexcept>

namespace bench::books {

// ------------------------------------------------------------------------------- random

quint64 Rng::next()
{
    // This is the SplitMix64 generator: the state moves on by a constant and the mixed copy is
    // returned. The unsigned arithmetic is meant to wrap around.
    quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Rng::below(int n)
{
    // For n of 1 or less nothing is drawn, so the sequence does not advance. Changing a list from
    // one entry to two therefore shifts all later draws.
    return n <= 1 ? 0 : int(next() % quint64(n));
}

int Rng::between(int low, int high)
{
    // Both ends are included: between(3, 5) gives 3, 4 or 5. A high end below the low one gives
    // the low one.
    return low + below(high - low + 1);
}

double Rng::unit()
{
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result
    // can be 0 but stays below 1.
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

// ------------------------------------------------------------------------------- base data

namespace {

const char* const TopCategories[] = {"食品饮料", "日用百货", "家用电器", "五金工具", "办公用品", "服装鞋帽", "电子数码",
                                     "建材装饰", "化工原料", "汽车配件", "医药保健", "文体用品", "厨房用品", "家具家居",
                                     "农资种子", "母婴用品", "美妆个护", "包装材料", "电工电料", "机械设备"};
const char* const SubCategories[] = {"精品", "普通", "进口", "国产", "散装", "礼盒", "特价", "工业", "民用"};
const char* const Nouns[] = {"果汁", "毛巾", "电饭煲", "扳手", "订书机", "衬衫", "耳机", "瓷砖", "溶剂", "滤芯",
                             "口罩", "羽毛球", "炒锅", "书架", "化肥", "奶瓶", "面霜", "纸箱", "插座", "电机"};
const char* const Brands[] = {"华丰", "金达", "永泰", "宏远", "新星", "佳美", "恒通", "东方", "长城", "海天",
                              "green", "Sun"};
const char* const Units[] = {"个", "件", "箱", "台", "套", "瓶", "包", "米", "千克", "把"};
const char* const Cities[] = {"杭州", "宁波", "温州", "上海", "苏州", "南京", "合肥", "福州", "厦门", "广州",
                              "深圳", "东莞", "佛山", "长沙", "武汉", "郑州", "济南", "青岛", "天津", "北京",
                              "石家庄", "太原", "西安", "成都", "重庆", "昆明", "南宁", "南昌", "沈阳", "哈尔滨"};
const char* const FirmWords[] = {"恒达", "兴业", "宏图", "鑫源", "瑞丰", "华联", "永安", "金桥", "天成", "博远",
                                 "汇通", "嘉禾", "盛世", "诚信", "正泰", "顺发", "德美", "联创", "中信", "和平",
                                 "万家", "长青", "新华", "大成", "富民", "利达", "同心", "振兴", "光明", "远航",
                                 "安泰", "明珠", "百川", "春晖", "海纳", "锦程", "凯旋", "龙腾", "美亚", "祥和"};
const char* const FirmKinds[] = {"商贸有限公司", "贸易商行", "实业有限公司", "百货店"};
const char* const Surnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                                "徐", "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗"};
const char* const GivenNames[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋",
                                  "勇", "艳", "杰", "娟", "涛", "明", "超", "秀英", "霞", "平",
                                  "刚", "桂英", "建华", "文", "华", "玉兰", "红", "志强", "海燕", "建国"};
const char* const DepartmentNames[] = {"销售一部", "销售二部", "销售三部", "采购部", "仓储部", "财务部", "生产一车间",
                                       "生产二车间", "市场部", "客服部", "行政部", "质检部", "物流部", "工程部",
                                       "电商部", "华东办", "华南办", "华北办", "西南办", "总经办"};
const char* const AccountNames[] = {"现金", "工商银行", "建设银行", "农业银行", "招商银行"};
const double AccountOpenings[] = {50000, 800000, 500000, 300000, 200000};

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

template <size_t N> QString pick(const char* const (&list)[N], int i)
{
    // The index wraps around, so callers may pass any running number: 12 in the ten units gives
    // the third one.
    return U(list[size_t(i) % N]);
}

// 1 ... 99 in Chinese numerals, as storages are named.
QString chineseNumber(int n)
{
    static const char* const digits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    // A leading one is not spoken and a zero is left out: 10 gives "十", 11 "十一" and 20 "二十".
    const int tens = n / 10, ones = n % 10;
    QString out;
    if (tens > 1) out += U(digits[tens]);
    if (tens > 0) out += U("十");
    return out + U(digits[ones]);
}

QString code(const char* prefix, int n, int width)
{
    // Padding does not cut: code("E", 7, 3) is "E007", and a number wider than the width makes a
    // longer code.
    return QString::fromLatin1(prefix) + QString::number(n).rightJustified(width, u'0');
}

} // namespace

Books::Books(const BooksSize& size) : Size(size), Random(size.Seed)
{
    // Runs with the initial settings, as ReadSet can be called only on a finished object; prices
    // and opening sums are rounded by those decimals.
    makeBaseData();
    SetDay(0);
}

void Books::makeBaseData()
{
    Rng& r = Random;
    // One top category in ten leaves room for nine below it: 50 categories become 5 tops with 45
    // children.
    const int tops = std::max(1, Size.Categories / 10);
    for (int t = 0; t < tops; ++t) {
        const QString key = QStringLiteral("00") + QString::number(t + 1).rightJustified(2, u'0');
        Categories.append({key, pick(TopCategories, t), QStringLiteral("00")});
    }
    QVector<int> leaves;
    for (int t = 0; t < tops; ++t)
        for (int s = 0; s < 9 && int(Categories.size()) < Size.Categories; ++s) {
            // A child's key extends its parent's by two digits: "0001" has "000101" to "000109"
            // below it.
            const QString key = Categories[t].Key.Q + QString::number(s + 1).rightJustified(2, u'0');
            leaves.append(int(Categories.size()));
            Categories.append({key, pick(SubCategories, s) + Categories[t].Name.Q, Categories[t].Key});
        }
    // With room for a single category there are no children, so the goods go into the top one.
    if (leaves.isEmpty()) leaves.append(0);

    for (int s = 0; s < Size.Storages; ++s) {
        StorageItem st;
        st.Id = code("", s + 1, 2);
        st.Name = chineseNumber(s + 1) + QStringLiteral("号仓");
        Storages.append(st);
    }

    // From the 21st department on the names repeat with a number: index 20 gives "销售一部2".
    for (int d = 0; d < Size.Departments; ++d)
        Departments.append(d < 20 ? pick(DepartmentNames, d) : pick(DepartmentNames, d) + QString::number(d / 20 + 1));
    for (int e = 0; e < Size.Staff; ++e) {
        StaffItem s;
        s.Id = code("E", e + 1, 3);
        // The given name shifts by 21 places whenever the surname comes round again, so the first
        // 200 staff members have different full names.
        s.Name = pick(Surnames, e) + pick(GivenNames, e / 20 + e * 7);
        // Needs at least one department as soon as there is staff, since the remainder by zero is
        // undefined.
        s.Department = Departments[e % Departments.size()];
        Staff.append(s);
    }

    // One goods item in a hundred is a service; the rest are kept in one to three storages.
    const int stores = int(Storages.size());
    for (int g = 0; g < Size.Goods; ++g) {
        GoodsItem it;
        it.Category = leaves[r.below(int(leaves.size()))];
        it.Id = code("G", g + 1, 5);
        // The noun depends on the category, so goods of one category share it.
        const int noun = (it.Category / 3) % 20;
        it.Service = g % 100 == 99;
        it.Name = it.Service ? pick(Nouns, noun) + QStringLiteral("安装服务%1").arg(g + 1)
                             : pick(Brands, g) + pick(Nouns, noun) + QStringLiteral("%1型").arg(100 + g % 900);
        it.Unit = it.Service ? QStringLiteral("次") : pick(Units, noun + g);
        it.Model = QStringLiteral("M-%1").arg(100 + g % 900);
        it.Standard = QStringLiteral("%1×%2").arg(10 * (1 + g % 9)).arg(5 * (1 + g % 13));
        it.Brand = pick(Brands, g);
        it.Factory = pick(Cities, g / 7);
        // Eleven padded digits after "69" make 13 characters: index 1 gives "6901000007919".
        it.Barcode = QStringLiteral("69%1").arg(qint64(1000000000) + qint64(g) * 7919 % 8999999999, 11, 10, QLatin1Char('0'));
        it.InPrice = Price(1.5 + r.unit() * 300);
        it.BatchPrice = Price(it.InPrice * 1.2);
        it.SinglePrice = Price(it.InPrice * 1.35);
        it.SalePrice1 = Price(it.InPrice * 1.25);
        if (!it.Service) {
            const int count = std::min(stores, 1 + r.below(3));
            const int first = r.below(stores);
            // Steps of seven spread the storages: from 5 among 10 they are 5, 2 and 9. With 7
            // storages each step lands on the same one, so duplicates are removed below.
            for (int k = 0; k < count; ++k) it.Storages.append((first + k * 7) % stores);
            std::sort(it.Storages.begin(), it.Storages.end());
            it.Storages.erase(std::unique(it.Storages.begin(), it.Storages.end()), it.Storages.end());
            // The reverse list, from storage to goods, is filled after the duplicates are gone, so
            // an item enters a storage once.
            for (int s : it.Storages) Storages[s].Goods.append(g);
        }
        it.LastInPrice = it.InPrice;
        if (it.Service) ServiceGoods.append(g);
        Goods.append(it);
    }
    // One slot per pair of goods and storage, the storages of an item side by side. Both lists
    // must be complete here, because the index calculation relies on their sizes.
    m_stock.resize(size_t(Goods.size()) * size_t(stores));

    PartnerSorts = {U("批发客户"), U("零售客户"), U("长期供应商"), U("临时供应商"), U("其他单位")};
    // Seven partners in ten are clients, two suppliers, one both.
    for (int p = 0; p < Size.Partners; ++p) {
        Partner pa;
        // The last digit of the index decides: 0 to 6 are clients, 7 and 8 suppliers, and 9 is
        // both.
        const int kind = p % 10;
        pa.IsClient = kind < 7 || kind == 9;
        pa.IsSupplier = kind >= 7;
        const char* prefix = kind == 9 ? "KG" : (pa.IsClient ? "KH" : "GY");
        pa.Id = code(prefix, p + 1, 5);
        // City, word and kind change at 1, 30 and 1200 partners, so 30 × 40 × 4 = 4800 names are
        // used up before a number is appended.
        pa.Name = pick(Cities, p) + pick(FirmWords, p / 30) + pick(FirmKinds, p / 1200) +
                  (p >= 4800 ? QString::number(p / 4800) : QString());
        pa.Addr = pick(Cities, p) + QStringLiteral("市%1路%2号").arg(pick(FirmWords, p / 7)).arg(1 + p % 300);
        pa.Contact = pick(Surnames, p / 3) + pick(GivenNames, p);
        pa.Tel = QStringLiteral("1%1").arg(3800000000ll + qint64(p) * 104729 % 99999999, 10, 10, QLatin1Char('0'));
        // Clients are wholesale, retail or other; suppliers regular or occasional.
        const int sort = pa.IsClient ? (p % 3 == 2 ? 4 : p % 3) : 2 + p % 2;
        // Code and name come from the same index, so they match the sort rows WriteBaseData
        // writes.
        pa.SortCode = PartnerSortKey(sort);
        pa.SortName = PartnerSorts[sort];
        // The role is tested first, so a partner that is no client takes no random number here.
        // Swapping the two conditions would change the rest of the data.
        if (pa.IsClient && r.chance(0.3)) pa.FirstOwe = Money(500 + r.unit() * 20000);
        if (pa.IsSupplier && r.chance(0.4)) pa.SFirstOwe = Money(1000 + r.unit() * 50000);
        if (pa.IsClient) Clients.append(p);
        if (pa.IsSupplier) Suppliers.append(p);
        Partners.append(pa);
    }

    // The goods' usual supplier.
    for (GoodsItem& g : Goods)
        if (!g.Service && !Suppliers.isEmpty()) g.Supplier = Suppliers[r.below(int(Suppliers.size()))];

    // The bound of five is the length of both the name and the opening list, which have to grow
    // together with it.
    for (int a = 0; a < 5; ++a) {
        AccountItem acc;
        acc.Id = U(AccountNames[a]);
        acc.Opening = AccountOpenings[a];
        acc.Balance = acc.Opening;
        Accounts.append(acc);
    }
    const QStringList expenseNames = {U("房租"), U("水电费"), U("运输费"), U("办公费"), U("通讯费"),
                                      U("差旅费"), U("工资"), U("招待费"), U("维修费"), U("广告费")};
    // Past the ten names, numbered variants of them: 房租2, 水电费2 ...
    for (int f = 0; f < Size.ExpenseItems; ++f)
        ExpenseItems.append(expenseNames[f % expenseNames.size()] +
                            (f < expenseNames.size() ? QString() : QString::number(f / expenseNames.size() + 1)));
    IncomeItems = {U("利息收入"), U("租金收入"), U("废品收入"), U("补贴收入")};
    OutcomeItems = {U("罚款支出"), U("捐赠支出"), U("利息支出"), U("赔偿支出")};
    Summaries = {U("本月"), U("上月"), U("季度"), U("临时"), U("年度")};
}

bool Books::HasStock(int goods, int storage) const
{
    // A row id of 0 marks a slot for which no stock row exists yet.
    return m_stock[size_t(goods) * size_t(Storages.size()) + size_t(storage)].RowId != 0;
}

void Books::SetDay(int day)
{
    Day = day;
    Date = Size.FirstDay.addDays(day);
    DateText = Text(Date.toString(QStringLiteral("yyyy-MM-dd")));
    // The date part depends on the bill number format as well as on the day, so it has to be
    // renewed when either changes.
    m_datePart = bills::BillDatePart(Date, Settings.Billfmt);
}

QString Books::NextNumber(const QString& table, const QString& prefix)
{
    const QString key = prefix + m_datePart;
    // One counter per table, prefix and date part, so a new day starts again at 1 and returning to
    // an earlier one continues its count. Folding the case makes "jh" and "JH" share a counter.
    int& last = m_sequences[table.toLower() + u'|' + key.toUpper()];
    ++last;
    // Date part and running number fill 11 digits together: a date part of "240101" leaves five,
    // so the seventh "JH" bill is "JH24010100007".
    const int digits = 11 - int(m_datePart.size());
    const QString number = key + QString::number(last).rightJustified(digits, u'0');
    // Padding does not shorten a number that has outgrown its digits, so the length reveals it.
    // Throwing here keeps a malformed number out of the books.
    if (number.size() != prefix.size() + 11) throw std::runtime_error("a day ran out of bill numbers");
    return number;
}

double Books::Money(double v) const
{
    // Halves go away from zero: with two decimals 0.125 becomes 0.13 and -0.125 becomes -0.13.
    return core::RoundHalfAway(Settings.SumDeci, v);
}

double Books::Price(double v) const
{
    return core::RoundHalfAway(Settings.PriceDeci, v);
}

QString Books::PartnerSortKey(int sort)
{
    return QStringLiteral("00") + QString::number(sort + 1).rightJustified(2, u'0');
}

QString Books::TypedText(double v) const
{
    // Formats the stored binary value, so with two decimals 1.005, held slightly below that, reads
    // "1.00". This can differ from what Money returns.
    return QString::number(v, 'f', Settings.SumDeci);
}

double Books::Typed(double v) const
{
    // Going through the text gives exactly the number a reader of that text would get.
    return TypedText(v).toDouble();
}

double Books::Currency(double v)
{
    // Four decimals whatever the account set's settings say.
    return core::RoundHalfAway(4, v);
}

void Books::ReadSet(sqlite3* db)
{
    // Finalizes the statements below on leaving, also when an exception is thrown; the handle
    // stays open for the caller.
    RawSqlite raw(db);
    sqlite3_stmt* info = raw.prepare("SELECT QuantDeci, PriceDeci, SumDeci, IfTaxPrice, TaxRate, Billfmt, "
                                     "substr(StartDate, 1, 10) FROM AcctInfo LIMIT 1");
    if (sqlite3_step(info) != SQLITE_ROW) throw std::runtime_error("the account set has no AcctInfo row");
    Settings.QuantDeci = sqlite3_column_int(info, 0);
    Settings.PriceDeci = sqlite3_column_int(info, 1);
    Settings.SumDeci = sqlite3_column_int(info, 2);
    Settings.TaxInPrice = sqlite3_column_int(info, 3) != 0;
    // Stored as a percentage and kept as a fraction: 13 becomes 0.13.
    Settings.TaxRate = sqlite3_column_double(info, 4) / 100;
    Settings.Billfmt = sqlite3_column_int(info, 5);
    // A text that does not parse leaves an invalid date, for which WriteBaseData falls back to the
    // first day.
    Settings.StartDate = QDate::fromString(ColumnText(info, 6), QStringLiteral("yyyy-MM-dd"));
    sqlite3_reset(info);
    sqlite3_stmt* user = raw.prepare("SELECT UseName FROM SystemUser WHERE UseCode = 'Admin'");
    if (sqlite3_step(user) != SQLITE_ROW) throw std::runtime_error("the account set has no user Admin");
    Settings.UserName = ColumnText(user, 0);
    sqlite3_reset(user);
    // LineMath has its own copy of these settings, so it must be brought up to date with them.
    LineMath.TaxInPrice = Settings.TaxInPrice;
    LineMath.QuantDeci = Settings.QuantDeci;
    LineMath.PriceDeci = Settings.PriceDeci;
    LineMath.SumDeci = Settings.SumDeci;
    sqlite3_stmt* prefixes = raw.prepare("SELECT BillCode, BillType FROM BillType");
    // Codes are stored in lower case, so a lookup has to lower its key too.
    while (sqlite3_step(prefixes) == SQLITE_ROW)
        m_prefixes.insert(ColumnText(prefixes, 0).toLower(), ColumnText(prefixes, 1).trimmed());
    sqlite3_reset(prefixes);
    // The day stays the same, but its date part was built with the former number format.
    SetDay(Day);
}

// ------------------------------------------------------------------------------- writing

void WriteBaseData(sqlite3* db, const Books& b)
{
    // Declared before the inserts that use it, so it is destroyed after them.
    RawSqlite raw(db);
    Insert sort(raw, "GoodsSort", {"sKey", "SortName", "ParentKey"});
    // The list holds the top categories first, so a parent's row is written before its children's.
    for (const Category& c : b.Categories) sort.row({c.Key, c.Name, c.Parent});
    Insert clientSort(raw, "ClientSort", {"sKey", "SortName", "ParentKey"});
    for (int k = 0; k < b.PartnerSorts.size(); ++k) clientSort.row({Books::PartnerSortKey(k), b.PartnerSorts[k], "00"});

    Insert storage(raw, "Storage", {"Id", "Name"});
    for (const StorageItem& s : b.Storages) storage.row({s.Id, s.Name});
    Insert department(raw, "Department", {"Id"});
    for (const QString& d : b.Departments) department.row({d});
    Insert staff(raw, "Operationer", {"Id", "Name", "Sax", "Department", "Posi", "Type", "InDate"});
    for (int e = 0; e < b.Staff.size(); ++e) {
        const StaffItem& s = b.Staff[e];
        // Entry dates lie one to five years before the first day: index 0 gives one year, index 4
        // five.
        staff.row({s.Id, s.Name, e % 3 ? QStringLiteral("男") : QStringLiteral("女"), s.Department,
                   e % 5 ? QStringLiteral("业务员") : QStringLiteral("主管"), QStringLiteral("业务"),
                   b.Size.FirstDay.addYears(-1 - e % 5).toString(QStringLiteral("yyyy-MM-dd"))});
    }

    Insert goods(raw, "Goods", {"Id", "Name", "Barcode", "Model", "Standard", "Brand", "Factory", "Unit", "GsProp",
                                "SortCode", "SortName", "Supplier", "SupplierName", "InPrice", "LastInPrice",
                                "SinglePrice", "BatchPrice", "SalePrice1"});
    // Goods without a supplier, services among them, have a negative index and get empty values
    // instead of a lookup. The last purchase price is written from InPrice, the starting value.
    for (const GoodsItem& g : b.Goods)
        goods.row({g.Id, g.Name, g.Barcode, g.Model, g.Standard, g.Brand, g.Factory, g.Unit,
                   g.Service ? QStringLiteral("服务/劳务") : QStringLiteral("库存商品"), b.Categories[g.Category].Key,
                   b.Categories[g.Category].Name, g.Supplier >= 0 ? Value(b.Partners[g.Supplier].Id) : Value(),
                   g.Supplier >= 0 ? Value(b.Partners[g.Supplier].Name) : Value(), g.InPrice, g.InPrice, g.SinglePrice,
                   g.BatchPrice, g.SalePrice1});

    Insert client(raw, "Client", {"Id", "Name", "SortCode", "SortName", "Contact", "Tel", "Addr", "IsClient",
                                  "IsSupplier", "FirstOwe", "SFirstOwe", "Firstdate"});
    const QString start = b.Settings.StartDate.isValid() ? b.Settings.StartDate.toString(QStringLiteral("yyyy-MM-dd"))
                                                         : b.Size.FirstDay.toString(QStringLiteral("yyyy-MM-dd"));
    for (const Partner& p : b.Partners)
        client.row({p.Id, p.Name, p.SortCode, p.SortName, p.Contact, p.Tel, p.Addr, p.IsClient ? 1 : 0,
                    p.IsSupplier ? 1 : 0, p.FirstOwe, p.SFirstOwe, start});

    Insert firstAccount(raw, "FirstAccount", {"Id", "BalanceSum"});
    Insert accountSet(raw, "AccountSet", {"Id", "BalanceSum", "FirstSum"});
    // Writes the opening sum as the balance too, not the running Balance, so these rows show the
    // state before any bill.
    for (const AccountItem& a : b.Accounts) {
        firstAccount.row({a.Id, a.Opening});
        accountSet.row({a.Id, a.Opening, a.Opening});
    }
    Insert fare(raw, "Fare", {"Id", "Type"});
    for (const QString& f : b.ExpenseItems) fare.row({f, QStringLiteral("支出")});
    Insert otherType(raw, "OtherType", {"Id", "Type"});
    // Income and expenditure items share this table and are told apart by Type.
    for (const QString& f : b.IncomeItems) otherType.row({f, QStringLiteral("收入")});
    for (const QString& f : b.OutcomeItems) otherType.row({f, QStringLiteral("支出")});
    Insert brief(raw, "BriefSet", {"Id"});
    for (const QString& s : b.Summaries) brief.row({s});
}

} // namespace bench::books
