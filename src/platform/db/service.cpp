#include "platform/db/service.h"

#include "platform/db/database.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <chrono>
#include <thread>
#include <vector>

using namespace Firebird;

namespace db {

namespace {

IMaster *serviceMaster() { return fb_get_master_interface(); }

struct ServiceStatus : ThrowStatusWrapper {
    ServiceStatus() : ThrowStatusWrapper(serviceMaster()->getStatus()) {}
    ~ServiceStatus() { dispose(); }
};

DbError serviceError(const FbException &e)
{
    IStatus *status = e.getStatus();
    std::vector<char> buffer(8192, '\0');
    serviceMaster()->getUtilInterface()->formatStatus(buffer.data(), unsigned(buffer.size() - 1), status);
    buffer.back() = '\0';
    QList<int> codes;
    const intptr_t *v = status->getErrors();
    for (int i = 0; v && v[i] != isc_arg_end && i < 60;) {
        if (v[i] == isc_arg_gds) {
            codes << int(v[i + 1]);
            i += 2;
        } else if (v[i] == isc_arg_cstring) {
            i += 3;
        } else {
            i += 2;
        }
    }
    return DbError(QString::fromUtf8(buffer.data()).trimmed(), codes);
}

// Runs one service action and reads its output to the end, so that its errors surface here.
void runAction(IService *svc, ServiceStatus &st, IXpbBuilder *start)
{
    svc->start(&st, start->getBufferLength(&st), start->getBuffer(&st));
    const unsigned char items[] = {isc_info_svc_line};
    std::vector<unsigned char> out(4096);
    for (int guard = 0; guard < 1000; ++guard) {
        svc->query(&st, 0, nullptr, sizeof items, items, unsigned(out.size()), out.data());
        // The answer is isc_info_svc_line, a two-byte length and the text; an empty line ends it.
        if (out[0] != isc_info_svc_line)
            break;
        unsigned len = unsigned(out[1]) | (unsigned(out[2]) << 8);
        if (len == 0)
            break;
    }
}

}  // namespace

QString serverOf(const QString &location)
{
    int colon = location.indexOf(u':');
    return colon <= 0 ? QString() : location.left(colon);
}

namespace {

void setServerUserPasswordOnce(const QString &server, const QString &admin, const QString &adminPassword, const QString &user,
                               const QString &password)
{
    try {
        ServiceStatus st;
        IUtil *util = serviceMaster()->getUtilInterface();
        IXpbBuilder *attach = util->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        IService *svc = nullptr;
        try {
            attach->insertString(&st, isc_spb_user_name, admin.toUtf8().constData());
            attach->insertString(&st, isc_spb_password, adminPassword.toUtf8().constData());
            QByteArray name = (server + QStringLiteral(":service_mgr")).toLocal8Bit();
            svc = serviceMaster()->getDispatcher()->attachServiceManager(&st, name.constData(), attach->getBufferLength(&st),
                                                                 attach->getBuffer(&st));
        } catch (...) {
            attach->dispose();
            throw;
        }
        attach->dispose();

        auto action = [&](unsigned char tag) {
            IXpbBuilder *start = util->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
            try {
                start->insertTag(&st, tag);
                start->insertString(&st, isc_spb_sec_username, user.toUpper().toUtf8().constData());
                start->insertString(&st, isc_spb_sec_password, password.toUtf8().constData());
                runAction(svc, st, start);
            } catch (...) {
                start->dispose();
                throw;
            }
            start->dispose();
        };
        try {
            try {
                action(isc_action_svc_modify_user);
            } catch (const FbException &) {
                // No such account yet. Another program may add the same account between the two
                // requests: then the account is there and changing it is what was asked.
                try {
                    action(isc_action_svc_add_user);
                } catch (const FbException &) {
                    action(isc_action_svc_modify_user);
                }
            }
        } catch (...) {
            svc->release();
            throw;
        }
        svc->detach(&st);
    } catch (const FbException &e) {
        throw serviceError(e);
    }
}

}  // namespace

void setServerUserPassword(const QString &location, const QString &admin, const QString &adminPassword,
                           const QString &user, const QString &password)
{
    const QString server = serverOf(location);
    if (server.isEmpty())
        throw DbError(QStringLiteral("not a server location: ") + location, {});
    // The server's security database takes one account change at a time: another one under way at the
    // same moment answers "Service is currently busy", or, when both change the same account, an update
    // conflict, a duplicate key (both added it) or an account not found (the other's addition not yet
    // committed when this one turned to changing it). It is asked again a few times before giving up.
    const auto passing = [](const DbError &e) {
        const QString text = QString::fromUtf8(e.what());
        for (const char *word : {"busy", "deadlock", "concurrent update", "PRIMARY or UNIQUE KEY", "not found in the security database"})
            if (text.contains(QLatin1String(word), Qt::CaseInsensitive))
                return true;
        return false;
    };
    for (int attempt = 1;; ++attempt) {
        try {
            setServerUserPasswordOnce(server, admin, adminPassword, user, password);
            return;
        } catch (const DbError &e) {
            if (attempt >= 8 || !passing(e))
                throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
    }
}

}  // namespace db
