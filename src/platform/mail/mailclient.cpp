/*
 * Checks a message, builds it as MIME and sends it over SMTP with libcurl. send() first turns the
 * server into a URL and validates addresses and attachments, so bad input is reported before a
 * connection is tried. It then sets the envelope, the headers and the parts on one curl handle and
 * blocks in curl_easy_perform(). During the transfer debugCallback() passes curl's notes and the
 * server's answers through an Exchange to the status callback, and describe() turns a failure into
 * a text for the user.
 */
#include "platform/mail/mailclient.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace mail {

namespace {

void initialiseCurl()
{
    // libcurl's global setup must come before its first handle, and call_once() keeps two threads
    // from running it together.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Text without line breaks, for a header.
QString oneLine(const QString &text)
{
    QString s = text;
    // The pair is replaced first, so that CR LF becomes one blank and not two.
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

QByteArray crlf(const QString &text)
{
    QString s = text;
    // Everything is brought to LF first; otherwise an existing CR LF would end up as CR CR LF. For
    // example "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return s.toUtf8();
}

QByteArray mimeType(const QString &path)
{
    // The type comes from the suffix alone, in any case of letters; the file is not opened. An
    // unknown suffix is sent as plain bytes.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        return "application/pdf";
    if (ext == QLatin1String("txt"))
        return "text/plain";
    if (ext == QLatin1String("csv"))
        return "text/csv";
    if (ext == QLatin1String("xlsx"))
        return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    if (ext == QLatin1String("png"))
        return "image/png";
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return "image/jpeg";
    return "application/octet-stream";
}

// Gathers the bytes of the conversation and hands them on line by line, with the password masked.
struct Exchange {
    const StatusCallback *status = nullptr;
    QString password;
    QByteArray pending;

    void report(const QByteArray &bytes)
    {
        if (!status || !*status)
            return;
        // Bytes without a line feed stay here until one arrives, so a line is decoded from UTF-8
        // whole.
        pending += bytes;
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (line.isEmpty())
                continue;
            // Replacing an empty text would put the mask between all the characters, so a missing
            // password is left out.
            if (!password.isEmpty())
                line.replace(password, QStringLiteral("****"));
            (*status)(line);
        }
    }
};

int debugCallback(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    auto *exchange = static_cast<Exchange *>(user);
    // Only what curl tells and what the server answers: what is sent carries the login.
    if (type == CURLINFO_TEXT || type == CURLINFO_HEADER_IN) {
        QByteArray bytes(data, qsizetype(size));
        // curl may hand over a note without a line end; adding one makes report() pass it on now
        // instead of holding it.
        if (!bytes.endsWith('\n'))
            bytes += '\n';
        exchange->report(bytes);
    }
    // libcurl expects zero from this callback.
    return 0;
}

QString describe(CURLcode code, const QString &host, const QString &detail)
{
    QString text;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        text = QStringLiteral("No se encontró el servidor de correo %1.").arg(host);
        break;
    case CURLE_COULDNT_CONNECT:
        text = QStringLiteral("No se pudo conectar con el servidor de correo %1.").arg(host);
        break;
    case CURLE_OPERATION_TIMEDOUT:
        text = QStringLiteral("El servidor de correo %1 no respondió a tiempo.").arg(host);
        break;
    case CURLE_LOGIN_DENIED:
        text = QStringLiteral("El servidor de correo %1 no aceptó el usuario o la clave.").arg(host);
        break;
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
        text = QStringLiteral("No se pudo establecer una conexión segura con el servidor de correo %1.").arg(host);
        break;
    case CURLE_READ_ERROR:
        text = QStringLiteral("No se pudo leer un archivo adjunto.");
        break;
    case CURLE_URL_MALFORMAT:
        text = QStringLiteral("El servidor de correo \"%1\" no es válido.").arg(host);
        break;
    // Codes without a text of their own, such as a refused recipient, end here; the detail in
    // brackets then tells them apart.
    default:
        text = QStringLiteral("El servidor de correo %1 no aceptó el mensaje.").arg(host);
        break;
    }
    if (!detail.isEmpty())
        text += QStringLiteral(" (") + detail + u')';
    return text;
}

// These deleters let unique_ptr free curl's objects on every way out of send().
struct CurlDeleter {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};
struct MimeDeleter {
    void operator()(curl_mime *m) const { curl_mime_free(m); }
};

}  // namespace

bool validAddress(const QString &address)
{
    static const QRegularExpression re(QStringLiteral("^[^\\s<>@,;:\"()\\[\\]\\\\]+@[^\\s<>@,;:\"()\\[\\]\\\\]+$"));
    return re.match(address).hasMatch();
}

QString serverUrl(const QString &server, int defaultPort)
{
    QString s = server.trimmed();
    // Without a scheme QUrl would take the host in "host:25" for one, so smtp is put in front
    // before parsing.
    if (!s.contains(QLatin1String("://")))
        s = QStringLiteral("smtp://") + s;
    QUrl url(s, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("smtp") && scheme != QLatin1String("smtps"))
        return {};
    int port = url.port(-1);
    if (port < 0)
        port = scheme == QLatin1String("smtps") ? 465 : defaultPort;
    QString host = url.host(QUrl::FullyEncoded);
    // QUrl gives an IPv6 host without its brackets. They are put back, so that "::1" with port 25
    // reads "[::1]:25".
    if (host.contains(u':'))
        host = u'[' + host + u']';
    return scheme + QStringLiteral("://") + host + u':' + QString::number(port);
}

QByteArray encodeHeader(const QString &value)
{
    // Line breaks become blanks before anything else, so a value cannot start a header of its own.
    const QString text = oneLine(value);
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32) {
            ascii = false;
            break;
        }
    if (ascii)
        return text.toLatin1();
    // Words of at most 45 bytes of text each, never cutting a character.
    QByteArray out;
    // Holds the UTF-8 bytes of the word being filled. 45 bytes make 60 characters of base64, and
    // with the 12 characters around them the word has 72, within the 75 that RFC 2047 allows.
    QByteArray chunk;
    for (int i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two QChars; they are converted together,
        // because half a pair has no valid UTF-8 form.
        const int len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray piece = text.mid(i, len).toUtf8();
        i += len - 1;
        if (chunk.size() + piece.size() > 45) {
            // Further words go on folded lines. Mail readers drop the blank between neighbouring
            // encoded words, so the text joins up again.
            if (!out.isEmpty())
                out += "\r\n ";
            out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += piece;
    }
    if (!chunk.isEmpty()) {
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
    }
    return out;
}

QStringList splitAddresses(const QString &text)
{
    QStringList out;
    // Separators may be mixed or repeated: "a@x; b@y,,c@z" gives three addresses.
    for (const QString &piece : text.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        const QString a = piece.trimmed();
        if (!a.isEmpty())
            out << a;
    }
    return out;
}

QByteArray headerDate(const QDateTime &date)
{
    const QDateTime d = date.isValid() ? date : QDateTime::currentDateTime();
    // Minutes east of UTC. The sign is written apart from the digits, so -18000 seconds become
    // -300 minutes and then "-0500".
    const int offset = d.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? u'-' : u'+')
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    // The C locale keeps the day and month names in English, as mail headers need, whatever the
    // user's language.
    return (QLocale::c().toString(d, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

Result send(const Account &account, const Message &message, const StatusCallback &status)
{
    Result result;
    // The checks below stop at the first problem and report just that one.
    const QString url = serverUrl(account.server, account.port);
    if (url.isEmpty()) {
        result.error = QStringLiteral("El servidor de correo \"%1\" no es válido.").arg(account.server);
        return result;
    }
    if (!validAddress(account.sender)) {
        result.error = QStringLiteral("La dirección del remitente \"%1\" no es válida.").arg(account.sender);
        return result;
    }
    QStringList to, cc;
    // One entry of the list may itself hold several addresses, so each is split before it is
    // validated.
    for (const QString &a : message.to)
        to << splitAddresses(a);
    for (const QString &a : message.cc)
        cc << splitAddresses(a);
    // Copies alone are not enough: at least one main recipient is needed.
    if (to.isEmpty()) {
        result.error = QStringLiteral("El correo no tiene destinatario.");
        return result;
    }
    for (const QString &a : to + cc)
        if (!validAddress(a)) {
            result.error = QStringLiteral("La dirección \"%1\" no es válida.").arg(a);
            return result;
        }
    for (const QString &file : message.attachments)
        if (!QFileInfo(file).isFile() || !QFileInfo(file).isReadable()) {
            result.error = QStringLiteral("No se pudo leer el archivo adjunto %1.").arg(file);
            return result;
        }

    initialiseCurl();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.error = QStringLiteral("No se pudo preparar el envío del correo.");
        return result;
    }
    CURL *c = curl.get();
    const QString host = QUrl(url).host();

    const QByteArray urlBytes = url.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(account.connectTimeoutSeconds));
    // This limit covers the whole transfer, connecting and attachments included.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(account.timeoutSeconds));
    // smtps:// is TLS from the start; on smtp:// STARTTLS whenever the server offers it.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    const QByteArray user = account.user.toUtf8();
    const QByteArray password = account.password.toUtf8();
    if (!account.user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    const QByteArray from = ('<' + account.sender + '>').toUtf8();
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());

    // The server delivers by this envelope list, not by the To and Cc headers, so the copies must
    // be in it as well. libcurl does not copy the list, which must outlive the transfer.
    std::unique_ptr<curl_slist, SlistDeleter> rcpt;
    {
        curl_slist *list = nullptr;
        // curl_slist_append() copies the text, so the temporary may go at once, and it returns the
        // head of the list to continue with.
        for (const QString &a : to + cc)
            list = curl_slist_append(list, ('<' + a + '>').toUtf8().constData());
        rcpt.reset(list);
    }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    std::unique_ptr<curl_slist, SlistDeleter> headers;
    {
        curl_slist *list = nullptr;
        QByteArray fromHeader = "From: ";
        if (!account.senderName.trimmed().isEmpty())
            fromHeader += encodeHeader(account.senderName.trimmed()) + ' ';
        fromHeader += '<' + account.sender.toUtf8() + '>';
        list = curl_slist_append(list, ("Date: " + headerDate(message.date)).constData());
        list = curl_slist_append(list, fromHeader.constData());
        list = curl_slist_append(list, ("To: " + to.join(QStringLiteral(", ")).toUtf8()).constData());
        if (!cc.isEmpty())
            list = curl_slist_append(list, ("Cc: " + cc.join(QStringLiteral(", ")).toUtf8()).constData());
        list = curl_slist_append(list, ("Subject: " + encodeHeader(message.subject)).constData());
        headers.reset(list);
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    // The parts are sent in the order they are added, so the body comes before the attachments.
    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
    const QByteArray body = crlf(message.body);
    {
        curl_mimepart *part = curl_mime_addpart(mime.get());
        curl_mime_data(part, body.constData(), size_t(body.size()));
        curl_mime_type(part, "text/plain; charset=UTF-8");
        // Quoted-printable keeps accented text in ASCII and the lines short.
        curl_mime_encoder(part, "quoted-printable");
    }
    QList<QByteArray> keep;
    for (const QString &file : message.attachments) {
        curl_mimepart *part = curl_mime_addpart(mime.get());
        // Three entries for each file: path, type and shown name. They are read back from the end,
        // so the second file uses entries 3, 4 and 5.
        keep << QFile::encodeName(file) << mimeType(file) << QFileInfo(file).fileName().toUtf8();
        // libcurl opens the file during the transfer, so a file that vanishes after the check
        // above still fails there.
        curl_mime_filedata(part, keep.at(keep.size() - 3).constData());
        curl_mime_type(part, keep.at(keep.size() - 2).constData());
        curl_mime_filename(part, keep.at(keep.size() - 1).constData());
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    Exchange exchange;
    exchange.status = &status;
    exchange.password = account.password;
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, debugCallback);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &exchange);
    // libcurl calls the debug function just when verbose output is on.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);

    // Starts empty, so that a failure for which curl writes no detail can be told below and gets
    // the general text of its code.
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode code = curl_easy_perform(c);
    // Closes a line that may still be waiting in pending; blank lines are not reported.
    exchange.report("\n");
    if (code != CURLE_OK) {
        QString detail = QString::fromUtf8(errorBuffer).trimmed();
        if (detail.isEmpty())
            detail = QString::fromUtf8(curl_easy_strerror(code));
        if (!account.password.isEmpty())
            detail.replace(account.password, QStringLiteral("****"));
        result.error = describe(code, host, detail);
        result.loginDenied = code == CURLE_LOGIN_DENIED;
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace mail
