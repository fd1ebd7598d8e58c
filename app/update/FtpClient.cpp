// The FTP client on libcurl. One easy handle keeps the control connection between transfers, so
// the login, the listing and the downloads share it until Disconnect.
#include "update/FtpClient.h"

#include <curl/curl.h>

#include <QUrl>
#include <algorithm>
#include <utility>

struct TFtpClient::Handle {
  CURL* curl = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  QByteArray received;
  qint64 limit = 0;
  bool tooLarge = false;
};

namespace {
size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto* h = static_cast<TFtpClient::Handle*>(user);
  const size_t bytes = size * count;
  if (h->received.size() + qint64(bytes) > h->limit) {
    h->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  h->received.append(data, qsizetype(bytes));
  return bytes;
}

// The reason of a failed transfer: libcurl's own words, then its detail when it gives one.
QString Reason(CURLcode code, const char* detail) {
  QString text = QString::fromUtf8(curl_easy_strerror(code));
  const QString more = QString::fromUtf8(detail).trimmed();
  if (!more.isEmpty() && more != text) text += QStringLiteral(" (") + more + u')';
  return text;
}
}  // namespace

TFtpClient::TFtpClient() = default;

TFtpClient::~TFtpClient() { Disconnect(); }

QByteArray TFtpClient::UrlOf(const QString& name) const {
  // The directory is absolute on the server: "%2F" makes the first change of directory start at
  // its root, whatever folder the login starts in.
  QUrl server;
  server.setScheme(QStringLiteral("ftp"));
  server.setHost(Host, QUrl::StrictMode);
  server.setPort(Port);
  QByteArray url = server.toEncoded() + "/%2F";
  for (const QString& segment : directory_.split(u'/', Qt::SkipEmptyParts)) url += QUrl::toPercentEncoding(segment) + '/';
  if (!url.endsWith('/')) url += '/';
  return url + QUrl::toPercentEncoding(name);
}

bool TFtpClient::Connect() {
  Disconnect();
  error_.clear();
  QUrl server;
  server.setHost(Host, QUrl::StrictMode);
  if (Host.isEmpty() || !server.isValid() || Port <= 0 || Port > 65535) {
    error_ = QStringLiteral("Ungültiger Server: ") + Host + u':' + QString::number(Port);
    return false;
  }
  handle_ = std::make_unique<Handle>();
  handle_->curl = curl_easy_init();
  if (!handle_->curl) {
    error_ = QStringLiteral("Der FTP-Client kann nicht angelegt werden");
    handle_.reset();
    return false;
  }
  CURL* c = handle_->curl;
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(c, CURLOPT_PROXY, "");  // no proxy, whatever the environment says
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, handle_->error);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Receive);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, handle_.get());
  // The user name and password travel as options, never inside a URL that an error could quote.
  const QByteArray user = Username.toUtf8();
  const QByteArray password = Password.toUtf8();
  curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
  curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
  // Passive mode (the server's address in its answer is not trusted: the control connection's is
  // used), binary transfers, one change of directory per path.
  curl_easy_setopt(c, CURLOPT_FTPPORT, nullptr);
  curl_easy_setopt(c, CURLOPT_FTP_SKIP_PASV_IP, 1L);
  curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
  curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
  // The read time-out: for the connection, for every answer of the server, and for a transfer that
  // moves no byte for that long.
  const long seconds = std::max(1L, long((ReadTimeout + 999) / 1000));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(ReadTimeout));
  curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, seconds);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(MaxDownload));
  try {
    // Connecting and logging in: the login directory, nothing transferred.
    QUrl root;
    root.setScheme(QStringLiteral("ftp"));
    root.setHost(Host, QUrl::StrictMode);
    root.setPort(Port);
    Perform(root.toEncoded() + '/', false, true);
  } catch (const EFtpError& e) {
    error_ = QString::fromUtf8(e.what());
    Disconnect();
    return false;
  }
  connected_ = true;
  return true;
}

void TFtpClient::ChangeDir(const QString& directory) { directory_ = directory; }

QStringList TFtpClient::ListNames() {
  const QString text = QString::fromUtf8(Perform(UrlOf(QString()), true, false));
  QStringList names;
  for (QString line : text.split(u'\n', Qt::SkipEmptyParts)) {
    if (line.endsWith(u'\r')) line.chop(1);
    if (!line.isEmpty()) names << line;
  }
  return names;
}

QByteArray TFtpClient::Get(const QString& name) { return Perform(UrlOf(name), false, false); }

QByteArray TFtpClient::Perform(const QByteArray& url, bool listOnly, bool noBody) {
  if (!handle_) throw EFtpError("Nicht verbunden");
  CURL* c = handle_->curl;
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_DIRLISTONLY, listOnly ? 1L : 0L);
  curl_easy_setopt(c, CURLOPT_NOBODY, noBody ? 1L : 0L);
  handle_->received.clear();
  handle_->limit = MaxDownload;
  handle_->tooLarge = false;
  handle_->error[0] = '\0';
  const CURLcode code = curl_easy_perform(c);
  if (handle_->tooLarge) throw EFtpError(QStringLiteral("Datei größer als %1 Bytes").arg(MaxDownload).toStdString());
  if (code != CURLE_OK) throw EFtpError(Reason(code, handle_->error).toStdString());
  return std::exchange(handle_->received, QByteArray());
}

void TFtpClient::Disconnect() {
  connected_ = false;
  if (!handle_) return;
  curl_easy_cleanup(handle_->curl);  // says QUIT on a connection that is still open
  handle_.reset();
}
