#pragma once
// The FTP client of the program-file update: one control connection to one server, logged in with
// a user name and password, passive mode, binary transfers, no proxy. Transfers run on the calling
// thread and block it. The FTP library (libcurl) is loaded on the first use, not at the program's
// start.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

// A failed listing or download; what() is the reason, without the password.
class EFtpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TFtpClient {
 public:
  TFtpClient();
  ~TFtpClient();
  TFtpClient(const TFtpClient&) = delete;
  TFtpClient& operator=(const TFtpClient&) = delete;

  // Set before Connect.
  QString Host;
  int Port = 21;
  QString Username;
  QString Password;
  // How long the client waits for the server: for a connection, for each answer, and for data that
  // stalls during a transfer.
  int ReadTimeout = 10000;
  // The largest file Get accepts.
  qint64 MaxDownload = 16 * 1024 * 1024;

  // The shared library of the FTP client, loaded on the first Connect (or Load).
  static QByteArray Library;
  // Loads the library now; false and the reason when it cannot be loaded or lacks a function.
  static bool Load(QString* error);

  // Connects and logs in; false when that fails.
  bool Connect();

  // The directory that listings and downloads use: an absolute path on the server.
  void ChangeDir(const QString& directory);
  // The plain names the server lists in the directory (NLST), in its order.
  QStringList ListNames();
  // The sizes of the plain files of the directory as its detailed listing (LIST) gives them, by
  // name; lines the client cannot read are left out.
  QHash<QString, qint64> ListSizes();
  // The bytes of a file of the directory, transferred in binary. *announcedSize: the size the
  // server gave before the transfer (its answer to SIZE or to RETR), -1 when it gave none; when it
  // gave one, a transfer that ends before that size is an error.
  QByteArray Get(const QString& name, qint64* announcedSize = nullptr);
  // Ends the connection (QUIT); safe to call when not connected.
  void Disconnect();

  struct Handle;  // the libcurl state of the connection

 private:
  enum class TListing { None, Names, Details };
  QByteArray UrlOf(const QString& name) const;
  // Runs one transfer on the connection; throws EFtpError when it fails.
  QByteArray Perform(const QByteArray& url, TListing listing, bool noBody);

  std::unique_ptr<Handle> handle_;
  QString directory_ = QStringLiteral("/");
};
