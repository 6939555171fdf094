#include "bills/base/LinePickers.h"

namespace bills {

GoodsPick PickLineGoods(QWidget*, const QString&, const QString&, const QString&, bool)
{
    return GoodsPick();
}

CodePick PickStorage(QWidget*, const QString&)
{
    return CodePick();
}

CodePick PickGoods(QWidget*)
{
    return CodePick();
}

CodePick PickSupplier(QWidget*, const QString&)
{
    return CodePick();
}

CodePick PickClient(QWidget*, const QString&)
{
    return CodePick();
}

CodePick PickDepartment(QWidget*)
{
    return CodePick();
}

CodePick PickStaff(QWidget*)
{
    return CodePick();
}

} // namespace bills
