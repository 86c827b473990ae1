#pragma once

// A small SMTP client over libcurl: one MIME message (a plain-text body and any number of attached
// files) to several recipients and copies.
//
// The server is "host", "host:port" or a URL: "smtp://host[:port]" talks plain SMTP and switches to
// TLS when the server offers STARTTLS; "smtps://host[:port]" talks TLS from the start (port 465 by
// default). Without a port the account's port is used (25).
//
// While it works, the client reports what it is doing and what the server answers, one line at a
// time, through the status callback. What the client sends is never reported, so the login and the
// password never reach a status line; a line that still holds the password is masked.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace mail {

struct Account {
    QString server;        // host, host:port, smtp://… or smtps://…
    int port = 25;         // when the server names none
    QString user;          // the login; empty: no login
    QString password;
    QString sender;        // the sender's address
    QString senderName;    // shown beside the address; may be empty
    int connectTimeoutSeconds = 20;
    int timeoutSeconds = 300;
};

struct Message {
    QStringList to;
    QStringList cc;
    QString subject;
    QString body;              // plain text; line ends of any kind
    QDateTime date;            // invalid: now
    QStringList attachments;   // file paths
};

struct Result {
    bool ok = false;
    QString error;   // in Spanish, for the user; empty when sent
    bool loginDenied = false;   // the server refused the user or the password
};

using StatusCallback = std::function<void(const QString &line)>;

// Sends the message; blocks until the server took it or the exchange failed.
Result send(const Account &account, const Message &message, const StatusCallback &status = {});

// The URL libcurl is given for a server value ("smtp://host:25", "smtps://host:465").
QString serverUrl(const QString &server, int defaultPort);

// A header value as RFC 2047 asks: unchanged when it is plain ASCII, else "=?UTF-8?B?…?=" words.
QByteArray encodeHeader(const QString &value);

// Whether a text is one plain address ("name@host"): no blank, line break, bracket, quote or separator
// that could end it or start a header of its own.
bool validAddress(const QString &address);

// The addresses of a text that may hold several, separated by ";" or ",".
QStringList splitAddresses(const QString &text);

// The date as a mail header writes it ("Sun, 13 Dec 2026 09:30:00 -0500").
QByteArray headerDate(const QDateTime &date);

}  // namespace mail
