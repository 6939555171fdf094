#pragma once
// A logged-in session with the 【短信】 menu wired into a shown main window and two local services
// standing in for the SMS service and its password service (their addresses in "ConSQL.ini"),
// every box and dialog answered by the test's script.

#include "core/uMain.h"
#include "platform/db/FaultInjection.h"
#include "platform/sys/IniFile.h"
#include "sms/SmsAccountStore.h"
#include "sms/SmsMenu.h"
#include "sms/SmsService.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FakeHttpService.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace test
{

class SmsFixture : public ::testing::Test, public SessionFixture
{
protected:
    void SetUp() override
    {
        sys::IniFile ini(installation.folder() + QStringLiteral("ConSQL.ini"));
        ini.writeString(QStringLiteral("Sms"), QStringLiteral("SmsServiceUrl"), service.baseUrl());
        ini.writeString(QStringLiteral("Sms"), QStringLiteral("SmsPasswordServiceUrl"),
                        passwordService.baseUrl());
        main.MarkSessionStarted();
        main.show();
        sms::WireMainWindow(main);
    }
    void TearDown() override
    {
        db::faults::reset();
        sms::SetSmsRequestTimeout(30000);
        main.MdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sms::SmsAccount() = {};
    }

    // The account row as the account dialog writes it.
    void setAccount(const QString& corp, const QString& user, const QString& password)
    {
        db().execute(QStringLiteral("DELETE FROM NtAcct"));
        db().execute(
            QStringLiteral("INSERT INTO NtAcct (CorpCode, UserName, Password) VALUES (:c, :u, :p)"),
            {{QStringLiteral(":c"), corp},
             {QStringLiteral(":u"), user},
             {QStringLiteral(":p"), sms::ProtectSmsPassword(password)}});
    }
    QString storedPassword()
    {
        return db()
            .scalar(QStringLiteral("SELECT Password FROM NtAcct ORDER BY Id LIMIT 1"))
            .toString();
    }

    // The MDI child a menu item opened.
    template <typename T> T* openFromMenu(const char* item)
    {
        main.Item(QString::fromLatin1(item))->trigger();
        QCoreApplication::processEvents();
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<T*>(sub->widget()); w && sub->isVisible()) return w;
        return nullptr;
    }
    // A modal dialog a menu item opens, handed to fill.
    template <typename T> void runFromMenu(const char* item, std::function<void(T&)> fill)
    {
        script.dialog<T>(std::move(fill));
        main.Item(QString::fromLatin1(item))->trigger();
    }
    void answerOk(int boxes)
    {
        for (int i = 0; i < boxes; ++i)
            script.answer(QMessageBox::Ok);
    }
    // Refuses one right of the module to the logged-in Admin.
    void refuse(const QString& module, const QString& right)
    {
        db().execute(QStringLiteral("UPDATE UserModule SET ") + right +
                         QStringLiteral(" = 'ㄨ' WHERE UseCode = 'Admin' AND ModuleId = :m"),
                     {{QStringLiteral(":m"), module}});
    }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
    // The message boxes shown (not the dialogs), their texts or their captions.
    QStringList boxes(bool captions = false) const
    {
        QStringList out;
        for (const ui::ShownBox& b : script.shown())
            if (b.kind == ui::ShownBox::MessageBox) out << (captions ? b.caption : b.text);
        return out;
    }

    FakeHttpService service;
    FakeHttpService passwordService;
    core::TFrmMain main;
    DialogScript script;
};

} // namespace test
