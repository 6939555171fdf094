/*
 * Checks that, once Qt's Chinese catalogues are installed, standard message box buttons and a line
 * edit's context menu carry Chinese texts.
 */
#include "platform/ui/Translations.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(QtTranslations, StandardButtonsAndTheEditMenuSpeakChinese)
{
    ASSERT_TRUE(ui::installQtTranslations()) << "Qt's Chinese catalogues are installed";
    QMessageBox box(QMessageBox::Question, QStringLiteral("提示！"), QStringLiteral("确定退出？"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    struct Case {
        QMessageBox::StandardButton button;
        const char* text;
    } cases[] = {{QMessageBox::Yes, "是"}, {QMessageBox::No, "否"}, {QMessageBox::Ok, "确定"},
                 {QMessageBox::Cancel, "取消"}};
    for (const Case& c : cases)
        EXPECT_TRUE(box.button(c.button)->text().contains(QString::fromUtf8(c.text)))
            << box.button(c.button)->text().toStdString();

    QLineEdit edit(QStringLiteral("abc"));
    // The caller owns this menu; declared after edit, it is deleted before it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) items << a->text();
    // Labels may also carry a mnemonic or a shortcut, so a part of the text is matched, and it
    // must occur in exactly one entry.
    for (const char* text : {"撤", "复制", "粘贴", "全选"})
        EXPECT_TRUE(items.filter(QString::fromUtf8(text)).size() == 1) << items.join(u' ').toStdString();
}
